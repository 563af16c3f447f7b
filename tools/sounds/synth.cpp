#include "synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace torimel {

const Instrument kBass{{{1, 1, 1.6f}, {2, 0.4f, 0.9f}, {3, 0.14f, 0.5f}, {4, 0.05f, 0.25f}}, 0.015f, 0.25f};
const Instrument kBell{
    {{1, 1, 0.7f}, {2, 0.22f, 0.4f}, {4, 0.1f, 0.14f}, {6.27f, 0.025f, 0.05f}}, 0.004f, 0.6f};
const Instrument kFlute{{{1, 1, 3}, {2, 0.22f, 2}, {3, 0.09f, 1.5f}, {4, 0.02f, 1}}, 0.07f, 0.2f, 0.004f};
const Instrument kHarp{
    {{1, 1, 0.6f}, {2, 0.42f, 0.35f}, {3, 0.2f, 0.2f}, {4, 0.09f, 0.12f}, {5, 0.04f, 0.08f}}, 0.005f, 0.5f};
const Instrument kHorn{
    {{1, 1, 2}, {2, 0.7f, 1.5f}, {3, 0.45f, 1}, {4, 0.25f, 0.7f}, {5, 0.12f, 0.5f}, {6, 0.05f, 0.4f}},
    0.04f,
    0.14f,
    0.003f};
const Instrument kMarimba{{{1, 1, 0.09f}, {2, 0.12f, 0.05f}, {3.93f, 0.14f, 0.018f}}, 0.003f, 0.06f};
const Instrument kMetal{
    {{1, 1, 0.13f}, {1.51f, 0.4f, 0.09f}, {2.76f, 0.3f, 0.05f}, {4.1f, 0.1f, 0.025f}}, 0.002f, 0.15f};
const Instrument kStrings{
    {{0.998f, 0.6f, 9}, {1.002f, 0.4f, 9}, {2.003f, 0.25f, 7}, {2.996f, 0.1f, 5}}, 0.7f, 0.9f, 0.0015f};

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTick = 1.0f / kSampleRate;
constexpr float kInaudible = 1e-4f;

size_t samplesIn(float seconds) { return std::lround(seconds * kSampleRate); }

// The sine of a phase that is counted in whole turns.
float sine(double turns) { return std::sin(2 * kPi * static_cast<float>(turns - static_cast<long>(turns))); }

// Goes from 0 to 1 with no corner, since a corner in an envelope is heard as a click.
float ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// Shapes a source, which gives the next sample for the pitch of the moment.
Samples render(Glide glide, auto source) {
  Samples sound(samplesIn(glide.length));
  for (size_t i = 0; i < sound.size(); ++i) {
    const float time = i * kTick;
    const float fall = 1 - std::max(0.0f, time - glide.attack) / (glide.length - glide.attack);
    const float pitch = glide.from * std::pow(glide.to / glide.from, time / glide.length);
    sound[i] = source(pitch) * ease(time / glide.attack) * fall * fall * fall;
  }
  return sound;
}

// Returns what went in a fixed number of samples ago.
struct Delay {
  Samples line;
  size_t position = 0;

  float out() const { return line[position]; }
  void push(float sample) {
    line[position] = sample;
    if (++position == line.size()) position = 0;
  }
};

// Damped echoes side by side, then all-pass stages that smear them. Rooms of different `size` sound wide
// when one is heard in each ear.
class Room final {
 public:
  Room(float tail, size_t size) {
    for (const size_t length : {1301, 1451, 1607, 1753, 1913, 2069}) {
      echoes_.push_back({{Samples(length + size)}, std::pow(0.001f, (length + size) * kTick / tail)});
    }
    for (const size_t length : {577, 383, 211}) diffusers_.push_back({Samples(length + size)});
  }

  float hear(float sample) {
    float sum = 0;
    for (Echo& echo : echoes_) {
      echo.dulled += 0.55f * (echo.delay.out() - echo.dulled);
      echo.delay.push(sample + echo.dulled * echo.feedback);
      sum += echo.dulled / echoes_.size();
    }
    for (Delay& diffuser : diffusers_) {
      const float fed = sum + 0.6f * diffuser.out();
      sum = diffuser.out() - 0.6f * fed;
      diffuser.push(fed);
    }
    return sum;
  }

 private:
  struct Echo {
    Delay delay;
    float feedback;
    float dulled = 0;
  };

  std::vector<Echo> echoes_;
  std::vector<Delay> diffusers_;
};

}  // namespace

float pitchOf(std::string_view name) {
  const bool sharp = name.size() == 3 && name[1] == '#';
  const size_t step = std::string_view("C D EF G A B").find(name.substr(0, 1));
  if (name.size() != 2u + sharp || step == std::string_view::npos || !std::isdigit(name.back())) {
    throw std::runtime_error(fmt::format("\"{}\" is not a note", name));
  }
  const int aboveA4 = static_cast<int>(step) + sharp - 9 + 12 * (name.back() - '4');
  return 440 * std::exp2(aboveA4 / 12.0f);
}

Samples note(const Instrument& instrument, float pitch, float length) {
  Samples sound(samplesIn(length + instrument.release));
  std::vector<double> phases(sound.size());
  for (size_t i = 1; i < phases.size(); ++i) {
    // A player lets the vibrato in only once the note has settled.
    const float bend =
        instrument.vibrato == 0 ? 0 : instrument.vibrato * ease(i * kTick / 0.6f) * sine(5.0 * i * kTick);
    phases[i] = phases[i - 1] + pitch * (1 + bend) * kTick;
  }
  for (const Partial& partial : instrument.partials) {
    const float keep = std::exp(-kTick / partial.decay);
    float level = partial.level;
    for (size_t i = 0; i < sound.size() && level > kInaudible; ++i, level *= keep) {
      sound[i] += level * sine(phases[i] * partial.ratio);
    }
  }
  for (size_t i = 0; i < sound.size(); ++i) {
    sound[i] *= ease(i * kTick / instrument.attack) * ease((sound.size() - i) * kTick / instrument.release);
  }
  return sound;
}

Samples sweep(Glide glide) {
  return render(glide, [phase = 0.0](float pitch) mutable { return sine(phase += pitch * kTick); });
}

Samples noise(Glide glide, float resonance) {
  // The seed is fixed, so that every build makes the same files.
  std::mt19937 random(static_cast<unsigned>(glide.from));
  float low = 0, band = 0, smooth = 0;
  return render(glide, [&](float pitch) {
    const float white = static_cast<float>(random()) / 0x1p31f - 1;
    const float step = 2 * std::sin(kPi * pitch * kTick);
    low += step * band;
    band += step * (white - low - band / resonance);
    // One more pole takes the hiss off, and the division keeps every band about as loud as a sine.
    smooth += std::min(1.0f, 2 * step) * (band - smooth);
    return smooth / std::sqrt(step * resonance);
  });
}

Track::Track(float length, Kind kind) : kind_(kind) {
  for (Samples& channel : channels_) channel.resize(samplesIn(length));
}

void Track::add(float time, const Samples& sound, float gain, float pan) {
  const std::array gains{gain * std::sqrt(1 - pan), gain * std::sqrt(1 + pan)};
  size_t position = samplesIn(time);
  for (const float sample : sound) {
    if (position >= channels_[0].size()) {
      if (kind_ == Kind::Once) return;
      position -= channels_[0].size();
    }
    for (const int side : {0, 1}) channels_[side][position] += sample * gains[side];
    ++position;
  }
}

void Track::reverberate(float tail, float wet) {
  for (const int side : {0, 1}) {
    Samples& channel = channels_[side];
    Room room(tail, side * 37);
    if (kind_ == Kind::Loop) {
      // The room first hears the end of the loop, which is then still ringing at its start.
      const size_t ringing = std::min(channel.size(), samplesIn(2 * tail));
      for (size_t i = channel.size() - ringing; i < channel.size(); ++i) room.hear(channel[i]);
    }
    for (float& sample : channel) sample += wet * room.hear(sample);
  }
}

void Track::fadeOut(float length) {
  for (Samples& channel : channels_) {
    for (size_t i = 0; i < channel.size(); ++i) channel[i] *= ease((channel.size() - 1 - i) * kTick / length);
  }
}

float Track::peak(float interval) const {
  float highest = 0;
  for (const Samples& channel : channels_) {
    Samples pile(std::min(channel.size(), samplesIn(interval)));
    for (size_t i = 0; i < channel.size(); ++i) {
      const float level = std::abs(pile[i % pile.size()] += channel[i]);
      highest = std::isfinite(level) ? std::max(highest, level) : INFINITY;
    }
  }
  return highest;
}

void Track::save(const std::filesystem::path& path) const {
  std::string bytes;
  const auto put = [&](long value, int width) {
    for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> 8 * i);
  };
  constexpr int kFrameBytes = 4;
  const long dataBytes = std::ssize(channels_[0]) * kFrameBytes;
  bytes += "RIFF";
  put(36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(16, 4);  // The size of the fields that follow.
  put(1, 2);   // Plain PCM.
  put(2, 2);   // Channels.
  put(kSampleRate, 4);
  put(kSampleRate * kFrameBytes, 4);
  put(kFrameBytes, 2);
  put(16, 2);  // Bits in a sample.
  bytes += "data";
  put(dataBytes, 4);
  for (size_t i = 0; i < channels_[0].size(); ++i) {
    for (const Samples& channel : channels_) put(std::lround(channel[i] * 32767), 2);
  }
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace torimel
