/*
 * Turns a score written as text into one looping track. Each bar names a chord and spells out a
 * melody; its section adds the lead instrument, the harp and chime patterns and the loudness of
 * the strings. playMusic walks through the sections bar by bar and mixes these layers at the bar's
 * start, then lays the reverberation over the whole. A misspelt note, an unknown chord or a bar of
 * the wrong length throws.
 */
#include "music.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace torimel {
namespace {

// 88 quarter notes a minute: an eighth lasts about 0.341 s and a bar about 2.73 s.
constexpr float kEighth = 60.0f / 88 / 2;
constexpr int kEighthsInBar = 8;
constexpr float kBar = kEighthsInBar * kEighth;

// The voices lie close from one chord to the next, so that the strings hardly move.
struct Chord {
  const char* bass;
  std::array<const char*, 3> voices;
};

// A name after the slash changes only the bass, so the three D chords share their voices. B flat
// is written A#, since pitchOf knows only sharps.
const std::map<std::string_view, Chord> kChords{
    {"D", {"D2", {"A3", "D4", "F#4"}}},     {"D/F#", {"F#2", {"A3", "D4", "F#4"}}},
    {"D/A", {"A2", {"A3", "D4", "F#4"}}},   {"Em7", {"E2", {"G3", "B3", "D4"}}},
    {"F#m", {"F#2", {"A3", "C#4", "F#4"}}}, {"G", {"G2", {"G3", "B3", "D4"}}},
    {"Gmaj7", {"G2", {"B3", "D4", "F#4"}}}, {"Gm", {"G2", {"G3", "A#3", "D4"}}},
    {"A", {"A2", {"A3", "C#4", "E4"}}},     {"A/C#", {"C#3", {"A3", "C#4", "E4"}}},
    {"Bm", {"B2", {"B3", "D4", "F#4"}}},
};

// A melody is notes with their lengths in eighths, and "-" is a rest.
struct Bar {
  const char* chord;
  const char* melody;
};
using Phrase = std::array<Bar, 8>;

// The lengths in each bar must add up to 8, as 3 + 1 + 2 + 2 do in the first. The phrase ends on
// A, which pulls towards the D that opens the next one.
constexpr Phrase kQuestion{{
    {"D", "F#5 3  E5 1  D5 2  A4 2"},
    {"A/C#", "E5 3  F#5 1  E5 4"},
    {"Bm", "D5 3  C#5 1  B4 2  D5 2"},
    {"F#m", "C#5 2  A4 5  - 1"},
    {"G", "B4 2  D5 2  G5 3  F#5 1"},
    {"D/F#", "F#5 2  E5 1  D5 1  A4 4"},
    {"Em7", "B4 2  D5 1  E5 1  G5 2  F#5 2"},
    {"A", "E5 6  - 2"},
}};

constexpr Phrase kAnswer{{
    {"D", "F#5 3  E5 1  D5 2  A5 2"},
    {"A/C#", "A5 3  F#5 1  E5 4"},
    {"Bm", "D5 2  F#5 2  B5 3  A5 1"},
    {"F#m", "A5 2  F#5 5  - 1"},
    {"G", "G5 2  B5 2  A5 2  G5 2"},
    {"D/A", "F#5 3  E5 1  D5 2  F#5 2"},
    {"A", "E5 3  D5 1  C#5 2  E5 2"},
    {"D", "D5 6  - 2"},
}};

constexpr Phrase kHills{{
    {"G", "- 1  B4 1  D5 1  G5 1  B5 4"},
    {"A", "A5 3  G5 1  E5 4"},
    {"F#m", "- 1  A4 1  C#5 1  F#5 1  A5 4"},
    {"Bm", "F#5 3  E5 1  D5 3  - 1"},
    {"Em7", "E5 2  G5 2  B5 2  G5 2"},
    {"F#m", "A5 3  F#5 1  C#5 4"},
    {"G", "D5 2  E5 1  F#5 1  G5 2  B5 2"},
    {"A", "A5 5  - 1  E5 1  G5 1"},
}};

constexpr Phrase kDusk{{
    {"Bm", "F#5 4  D5 2  B4 2"},
    {"Gmaj7", "F#5 6  - 2"},
    {"D", "A5 4  F#5 2  D5 2"},
    {"A", "E5 6  - 2"},
    {"Bm", "F#5 2  B5 2  A5 2  F#5 2"},
    {"G", "G5 4  D5 4"},
    {"Gm", "G5 2  D5 2  A#4 4"},
    {"A", "A4 2  C#5 2  E5 3  - 1"},
}};

// A pattern has one sign for each eighth: a dot is silence, and a digit picks a voice of the chord, going
// on into the octaves above.
struct Section {
  const Phrase& phrase;
  // Stays a reference, because playMelody recognises the bell by its address and a copy would not
  // match.
  const Instrument& lead;
  float octave;
  // Both patterns need eight signs, since playPattern reads that many without looking at the
  // length.
  std::string_view harp;
  std::string_view chimes;
  float strings;
  bool walking;  // The bass steps on and a shaker joins it.
};

const Section kSections[] = {
    {kQuestion, kBell, 1, "0.1.2.1.", "........", 0.5f, false},
    {kAnswer, kFlute, 1, "0121321.", "........", 0.7f, false},
    {kHills, kFlute, 1, "01232121", ".....456", 1, true},
    {kAnswer, kBell, 1, "02130213", "........", 1, true},
    {kDusk, kFlute, 0.5f, "0..2..1.", "..6..5.4", 0.8f, false},
};

void playMelody(Track& track, float start, const Section& section, const char* melody) {
  std::istringstream words(melody);
  std::string name;
  int eighth = 0;
  for (int length = 0; words >> name >> length; eighth += length) {
    if (name == "-") continue;
    const float accent = eighth % 4 == 0 ? 1 : 0.85f;
    // A bell dies away by itself, so it is struck harder than a flute is blown.
    const float gain = &section.lead == &kBell ? 0.1f : 0.062f;
    // The note is let go 0.05 s before its time is up, but its release still rings into the next
    // one.
    track.add(start + eighth * kEighth,
              note(section.lead, pitchOf(name) * section.octave, length * kEighth - 0.05f), gain * accent,
              0.1f);
  }
  // Text that stops being readable ends the loop early, so it is caught here too if the bar is
  // still short.
  if (eighth != kEighthsInBar) throw std::runtime_error(fmt::format("\"{}\" does not fill a bar", melody));
}

void playPattern(Track& track, float start, const Chord& chord, std::string_view pattern,
                 const Instrument& instrument, float gain, float pan) {
  for (int eighth = 0; eighth < kEighthsInBar; ++eighth) {
    if (pattern[eighth] == '.') continue;
    const int voice = pattern[eighth] - '0';
    // The division comes before the shift. In a D chord, 3 is A3 raised one octave to 440 Hz, and
    // 6 is A3 raised two octaves to 880 Hz.
    const float pitch = pitchOf(chord.voices[voice % 3]) * (1 << voice / 3);
    // Notes off the beat come a little softer and later, as a hand plays them.
    const int offBeat = eighth % 2;
    track.add(start + eighth * kEighth + offBeat * 0.012f, note(instrument, pitch, 2 * kEighth),
              gain * (1 - 0.25f * offBeat), pan);
  }
}

void playRhythm(Track& track, float start, const Chord& chord, bool walking) {
  const float root = pitchOf(chord.bass);
  if (!walking) return track.add(start, note(kBass, root, 7.5f * kEighth), 0.066f);
  track.add(start, note(kBass, root, 2.6f * kEighth), 0.066f);
  track.add(start + 3 * kEighth, note(kBass, root, 2.6f * kEighth), 0.05f);
  // The lowest voice, an octave down: over D this is A2, the fifth, while over Bm it is the root
  // again.
  track.add(start + 6 * kEighth, note(kBass, pitchOf(chord.voices[0]) / 2, 1.6f * kEighth), 0.044f);
  for (int eighth = 0; eighth < kEighthsInBar; ++eighth) {
    // noise() seeds itself from the starting pitch, so one extra hertz per eighth gives each
    // stroke its own grain instead of the same sample eight times.
    track.add(start + eighth * kEighth, noise({5200.0f + eighth, 4400, 0.11f, 0.015f}, 1.5f),
              eighth % 4 == 2 ? 0.014f : 0.006f, 0.4f);
  }
}

}  // namespace

Track playMusic() {
  // Five sections of eight bars last about 109 s. In a Loop track, whatever rings past the end is
  // added at the start, so the seam is not cut.
  Track track(std::size(kSections) * std::tuple_size_v<Phrase> * kBar, Track::Kind::Loop);
  int bars = 0;
  for (const Section& section : kSections) {
    for (const Bar& bar : section.phrase) {
      const float start = bars++ * kBar;
      const Chord& chord = kChords.at(bar.chord);
      playMelody(track, start, section, bar.melody);
      playPattern(track, start, chord, section.harp, kHarp, 0.034f, -0.45f);
      playPattern(track, start, chord, section.chimes, kBell, 0.018f, 0.6f);
      playRhythm(track, start, chord, section.walking);
      for (int voice = 0; voice < 3; ++voice) {
        // The release of 0.9 s begins 0.3 s before the bar ends, so one chord fades out under the
        // slow attack of the next. The voices sit at -0.6, 0 and 0.6 from left to right.
        track.add(start, note(kStrings, pitchOf(chord.voices[voice]), kBar - 0.3f), 0.017f * section.strings,
                  0.6f * (voice - 1));
      }
    }
  }
  // Must come after the last add, as a sound mixed in later would stay dry.
  track.reverberate(2.2f, 0.45f);
  return track;
}

}  // namespace torimel
