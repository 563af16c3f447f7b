#include "one_shots.h"

#include <initializer_list>

namespace torimel {
namespace {

struct Run {
  float start = 0;
  float gap = 0;  // With no gap the notes are a chord.
  float hold = 0.1f;
  float gain;
};

void play(Track& track, const Instrument& instrument, std::initializer_list<const char*> notes, Run run) {
  for (const char* name : notes) {
    track.add(run.start, note(instrument, pitchOf(name), run.hold), run.gain);
    run.start += run.gap;
  }
}

// A fingertip on wood.
void touch(Track& track) {
  track.add(0, sweep({520, 760, 0.07f}), 0.2f);
  track.add(0, noise({1800, 1200, 0.025f, 0.002f}, 2), 0.03f);
}

// Three bells going up.
void get(Track& track) {
  play(track, kBell, {"A5", "D6", "F#6"}, {.gap = 0.065f, .hold = 0, .gain = 0.11f});
  track.reverberate(0.7f, 0.3f);
}

// Two blows on an anvil, and the finished thing gleams.
void make(Track& track) {
  play(track, kMetal, {"A5", "B5"}, {.gap = 0.14f, .gain = 0.11f});
  for (const float time : {0.0f, 0.14f}) track.add(time, sweep({230, 120, 0.09f}), 0.14f);
  play(track, kBell, {"D5", "A5", "D6"}, {.start = 0.3f, .gap = 0.03f, .hold = 0, .gain = 0.075f});
  track.reverberate(0.7f, 0.3f);
}

// Coins drop into a purse.
void sell(Track& track) {
  play(track, kMetal, {"B6", "F#6", "A6", "E6"}, {.gap = 0.048f, .hold = 0.05f, .gain = 0.075f});
  track.add(0.17f, sweep({260, 150, 0.1f}), 0.12f);
}

// A harp run into a small fanfare.
void aceupgradesuc(Track& track) {
  play(track, kHarp, {"D4", "A4", "D5", "F#5"}, {.gap = 0.06f, .gain = 0.09f});
  play(track, kHorn, {"D4", "F#4", "A4"}, {.start = 0.24f, .hold = 0.35f, .gain = 0.04f});
  play(track, kBell, {"A5", "D6", "F#6", "A6"}, {.start = 0.24f, .gap = 0.07f, .gain = 0.065f});
  track.reverberate(1, 0.35f);
}

// A quick step up, light enough for a held button.
void upgradesuc(Track& track) {
  play(track, kMarimba, {"D5", "A5"}, {.gap = 0.05f, .hold = 0.08f, .gain = 0.12f});
}

// A shrug, not a scolding.
void upgradefail(Track& track) {
  play(track, kMarimba, {"F4", "C#4"}, {.gap = 0.11f, .hold = 0.14f, .gain = 0.17f});
  track.add(0.11f, sweep({277, 160, 0.3f, 0.02f}), 0.08f);
}

// Drums and low horns announce the boss.
void warning(Track& track) {
  for (const float time : {0.0f, 0.42f, 0.84f}) {
    track.add(time, sweep({125, 52, 0.45f}), 0.2f);
    track.add(time, noise({420, 140, 0.2f}, 1), 0.06f);
  }
  play(track, kHorn, {"B2", "F#3"}, {.hold = 0.24f, .gain = 0.07f});
  play(track, kHorn, {"B2", "F#3"}, {.start = 0.42f, .hold = 0.24f, .gain = 0.07f});
  play(track, kHorn, {"C3", "G3", "C4"}, {.start = 0.84f, .hold = 0.55f, .gain = 0.06f});
  track.reverberate(1.1f, 0.35f);
}

// The staff cuts the air.
void skillsound(Track& track) {
  track.add(0, noise({500, 2600, 0.32f, 0.09f}, 3), 0.09f);
  track.add(0.02f, sweep({330, 990, 0.3f, 0.06f}), 0.05f);
}

// A dull knock on a robe.
void chahit(Track& track) {
  track.add(0, sweep({210, 75, 0.16f}), 0.19f);
  track.add(0, noise({650, 260, 0.1f}, 1.2f), 0.08f);
}

// A soft pat, the most often heard sound of all.
void monsterhit(Track& track) {
  track.add(0, sweep({420, 150, 0.075f, 0.003f}), 0.1f);
  track.add(0, noise({1500, 600, 0.055f, 0.003f}, 1.4f), 0.04f);
}

// A roar with crackles in it.
void fire(Track& track) {
  track.add(0, noise({750, 150, 0.65f, 0.06f}, 1), 0.1f);
  track.add(0.04f, sweep({115, 50, 0.4f, 0.02f}), 0.08f);
  for (const float time : {0.09f, 0.16f, 0.27f, 0.33f, 0.45f}) {
    track.add(time, noise({2800 - 2000 * time, 1500, 0.025f, 0.002f}, 3), 0.035f, 2 * time - 0.5f);
  }
}

// A splash, and bubbles after it.
void water(Track& track) {
  track.add(0, noise({2400, 800, 0.4f, 0.04f}, 1.5f), 0.04f);
  float time = 0;
  for (const float pitch : {380.0f, 560.0f, 450.0f, 720.0f, 610.0f}) {
    track.add(time, sweep({pitch, 2.2f * pitch, 0.09f, 0.008f}), 0.1f - 0.15f * time, 3 * time - 0.4f);
    time += 0.065f;
  }
  track.reverberate(0.5f, 0.3f);
}

// Three cracks, and thunder far off.
void lightning(Track& track) {
  for (const float time : {0.0f, 0.05f, 0.12f}) {
    track.add(time, noise({3600 - 5000 * time, 900, 0.08f, 0.002f}, 1.2f), 0.055f);
    track.add(time, sweep({1700, 220, 0.07f, 0.002f}), 0.035f);
  }
  track.add(0.08f, noise({220, 70, 0.6f, 0.05f}, 1.5f), 0.09f);
}

// Two low tones that beat against each other as they sink.
void dark(Track& track) {
  for (const float pitch : {220.0f, 233.0f}) track.add(0, sweep({pitch, pitch * 0.4f, 0.7f, 0.14f}), 0.055f);
  track.add(0, noise({1000, 240, 0.6f, 0.18f}, 7), 0.04f);
  track.reverberate(0.8f, 0.4f);
}

// A breath of high chimes.
void light(Track& track) {
  play(track, kBell, {"D6", "E6", "A6", "B6"}, {.gap = 0.04f, .hold = 0, .gain = 0.026f});
  play(track, kFlute, {"D5", "A5"}, {.hold = 0.18f, .gain = 0.025f});
  track.reverberate(0.9f, 0.5f);
}

constexpr OneShot kOneShots[] = {
    {"touch", 0.09f, 20, touch},
    {"get", 0.9f, 6, get},
    {"make", 1.1f, 4, make},
    {"sell", 0.4f, 10, sell},
    {"aceupgradesuc", 1.4f, 4, aceupgradesuc},
    {"upgradesuc", 0.21f, 60, upgradesuc},
    {"upgradefail", 0.43f, 10, upgradefail},
    {"warning", 2, 1, warning},
    {"skillsound", 0.35f, 10, skillsound},
    {"chahit", 0.18f, 20, chahit},
    {"monsterhit", 0.09f, 60, monsterhit},
    {"fire", 0.65f, 10, fire},
    {"water", 0.6f, 10, water},
    {"lightning", 0.68f, 10, lightning},
    {"dark", 0.85f, 10, dark},
    {"light", 0.9f, 10, light},
};

}  // namespace

std::span<const OneShot> oneShots() { return kOneShots; }

}  // namespace torimel
