/*
 * Plays one streamed piece of music and short clips held in memory, through SDL_mixer. Opening the
 * device creates the mixer that owns the loaded sounds; while that pointer is null, playing does
 * nothing and volumes are only stored. Clips sound on two separate groups of voices, so a burst of
 * effects cannot cut off the interface.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/math.h"

namespace torimel {
namespace {

constexpr int kVoicesPerChannel = 12;
// Copies of one clip that begin closer together than this would only add up to a louder one.
constexpr Uint64 kShortestRepeatMs = 55;
constexpr std::string_view kStreamedClip = "bgm";

struct MixerFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct OpenDevice {
  ~OpenDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

int firstVoice(Channel channel) { return channel == Channel::Interface ? 0 : kVoicesPerChannel; }

template <class T>
T* loaded(T* sound, const std::filesystem::path& file) {
  if (!sound) throw std::runtime_error("cannot load the sound " + file.string());
  return sound;
}

}  // namespace

struct Audio::Mixer {
  struct Clip {
    std::unique_ptr<Mix_Chunk, MixerFree> chunk;
    Uint64 lastPlayed = 0;
  };

  // Declared first so that it is destroyed last: the music and clips must be freed while the
  // device is still open.
  OpenDevice device;
  std::unique_ptr<Mix_Music, MixerFree> music;
  std::map<std::string, Clip, std::less<>> clips;

  Clip& clip(std::string_view name) {
    if (const auto known = clips.find(name); known != clips.end()) return known->second;
    const auto file = generatedPath(fmt::format("sounds/{}.wav", name));
    Clip& clip = clips[std::string(name)];
    clip.chunk.reset(loaded(Mix_LoadWAV(file.c_str()), file));
    return clip;
  }
};

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    return logging::warning("There is no audio device ({}); playing silently", SDL_GetError());
  }
  mixer_ = std::make_unique<Mixer>();
  Mix_AllocateChannels(2 * kVoicesPerChannel);
  // Voices 0 to 11 are tagged 1 for Interface and 12 to 23 are tagged 2 for Effects, the numbers
  // by which playOnce finds a voice.
  for (const Channel channel : {Channel::Interface, Channel::Effects}) {
    Mix_GroupChannels(firstVoice(channel), firstVoice(channel) + kVoicesPerChannel - 1,
                      static_cast<int>(channel));
  }
  for (const auto& file : std::filesystem::directory_iterator(generatedPath("sounds"))) {
    if (file.path().stem() != kStreamedClip) mixer_->clip(file.path().stem().string());
  }
}

void Audio::loopMusic(std::string_view clip) {
  if (!mixer_) return;
  const auto file = generatedPath(fmt::format("sounds/{}.wav", clip));
  // The new piece is loaded before the old one is freed, so a failed load leaves the old one in
  // place.
  mixer_->music.reset(loaded(Mix_LoadMUS(file.c_str()), file));
  Mix_FadeInMusic(mixer_->music.get(), -1, 800);
}

void Audio::playOnce(Channel channel, std::string_view name) {
  if (!mixer_ || volume(channel) <= 0) return;
  Mixer::Clip& clip = mixer_->clip(name);
  const Uint64 now = SDL_GetTicks64();
  // A clip played at 1000 ms is dropped at 1040 and plays again at 1055. Dropped requests leave
  // the time unchanged, so a steady stream of them cannot silence the clip.
  if (now - clip.lastPlayed < kShortestRepeatMs) return;
  clip.lastPlayed = now;
  const int group = static_cast<int>(channel), idle = Mix_GroupAvailable(group);
  // With all twelve voices of the group busy, the one that started longest ago is cut off.
  Mix_PlayChannel(idle >= 0 ? idle : Mix_GroupOldest(group), clip.chunk.get(), 0);
}

void Audio::setVolume(Channel channel, float volume) {
  volumes_[static_cast<int>(channel)] = volume = clamp01(volume);
  if (!mixer_) return;
  const int level = roundToInt(volume * MIX_MAX_VOLUME);
  if (channel == Channel::Music) {
    Mix_VolumeMusic(level);
  } else {
    for (int voice = 0; voice < kVoicesPerChannel; ++voice) Mix_Volume(firstVoice(channel) + voice, level);
  }
}

}  // namespace torimel
