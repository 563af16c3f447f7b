// Three channels of sound. Until a device is opened, and if none can be, everything here is silent but still
// keeps its volumes.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace torimel {

enum class Channel { Music, Interface, Effects };

class Audio final {
 public:
  Audio();
  ~Audio();

  // Throws if there is a device and a clip cannot be loaded.
  void openDevice();

  // Clips are named after the files that the build makes.
  void loopMusic(std::string_view clip);
  // Plays over whatever the channel is playing.
  void playOnce(Channel channel, std::string_view clip);

  void setVolume(Channel channel, float volume);
  float volume(Channel channel) const { return volumes_[static_cast<int>(channel)]; }

 private:
  struct Mixer;

  std::unique_ptr<Mixer> mixer_;
  std::array<float, 3> volumes_{1, 1, 1};
};

}  // namespace torimel
