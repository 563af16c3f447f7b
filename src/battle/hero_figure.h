// Chooses the hero's clip from what he is doing. It sits on the object of his skeleton, ahead of it.
#pragma once

#include "platform/skeleton.h"

namespace torimel {

class HeroFigure final : public Component {
 public:
  enum class State { Idle, Attacking, Cleared, Dead };

  Ref<Skeleton> skeleton;
  State state = State::Idle;
  float attackspeed = 1;

  // Starts a swing, quick enough to let its orb go within so many frames.
  void swing(int frames);

 private:
  void animate() override;
  void keepPlaying(std::string_view clip, bool loop, float speed = 1);
};

}  // namespace torimel
