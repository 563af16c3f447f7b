// A small offline synthesiser: voices that render one sound each, and the track that they are mixed onto.
// Times are in seconds, pitches in hertz, and full scale is 1.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace torimel {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// One sine of an instrument's tone, at `ratio` times the pitch. It falls to 1/e every `decay` seconds.
struct Partial {
  float ratio;
  float level;
  float decay;
};

struct Instrument {
  std::vector<Partial> partials;
  float attack;
  float release;
  float vibrato = 0;  // The depth, as a fraction of the pitch.
};

extern const Instrument kBass, kBell, kFlute, kHarp, kHorn, kMarimba, kMetal, kStrings;

// A sound that rises for `attack`, dies away by `length`, and glides between two pitches meanwhile.
struct Glide {
  float from;
  float to;
  float length;
  float attack = 0.004f;
};

// The pitch of a note such as "A4" or "F#5". Throws for anything else.
float pitchOf(std::string_view name);

// A note held for `length` and then released.
Samples note(const Instrument& instrument, float pitch, float length);
// A gliding sine: thumps, bubbles and zaps.
Samples sweep(Glide glide);
// Noise through a gliding band-pass filter, narrower with `resonance`: wind, flames and rattles.
Samples noise(Glide glide, float resonance);

// Two channels of a fixed length. What runs past the end of a loop comes back in at its start.
class Track final {
 public:
  enum class Kind { Once, Loop };

  Track(float length, Kind kind);

  // `pan` runs from -1 at the left to 1 at the right.
  void add(float time, const Samples& sound, float gain, float pan = 0);
  // Adds a room whose echo takes `tail` to fall by 60 dB.
  void reverberate(float tail, float wet);
  void fadeOut(float length);

  // The highest sample when the track is started again every `interval`, over and over.
  float peak(float interval) const;
  // Writes a 16-bit WAV file. Throws if it cannot.
  void save(const std::filesystem::path& path) const;

 private:
  Samples channels_[2];
  Kind kind_;
};

}  // namespace torimel
