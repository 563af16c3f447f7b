// The clips that move a body's limbs, as read from a file of assets/figures/motions. Plain values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace torimel {

// How one limb departs from the way it is drawn.
struct Pose {
  float x = 0, y = 0, turn = 0, size = 1, wide = 1, tall = 1, alpha = 1;
};

struct PoseChannel {
  std::string_view name;
  float Pose::*value;
};

inline constexpr std::array<PoseChannel, 7> kChannels{{{"x", &Pose::x},
                                                       {"y", &Pose::y},
                                                       {"turn", &Pose::turn},
                                                       {"size", &Pose::size},
                                                       {"wide", &Pose::wide},
                                                       {"tall", &Pose::tall},
                                                       {"alpha", &Pose::alpha}}};

// One channel of one limb over time: a smooth curve through its keys that never overshoots them.
struct Track {
  struct Key {
    float time = 0, value = 0, slope = 0;
  };

  std::string limbName;
  // The limb's place in the rig that holds this track.
  std::size_t limb = 0;
  float Pose::*channel = nullptr;
  std::vector<Key> keys;

  float at(float time) const;
};

struct Clip {
  struct Event {
    float time = 0;
    std::string name;
  };

  std::string name;
  float length = 0;
  std::vector<Event> events;  // The earliest first.
  std::vector<Track> tracks;
};

// Throws an error that says what is wrong with the text.
std::vector<Clip> parseMotion(std::string_view text);

}  // namespace torimel
