#include "battle/hero_figure.h"

#include "battle/field.h"

namespace torimel {
namespace {

// How far into the swing's clip the orb leaves.
constexpr float kFramesToRelease = 12;
// Any faster and the legs only flicker.
constexpr float kFastestWalk = 2.5f;

}  // namespace

void HeroFigure::swing(int frames) {
  state = State::Attacking;
  skeleton->speed = std::max(kFramesToRelease / static_cast<float>(frames), attackspeed);
  skeleton->play("Attack", false);
}

void HeroFigure::animate() {
  if (state == State::Dead) return keepPlaying("Death", false);
  if (state == State::Cleared) return keepPlaying("Clear", false);
  if (state == State::Attacking && !skeleton->finished()) return;
  if (data.charactermoveindex() == kStand && !worldScrolls()) return keepPlaying("Idle", true);
  keepPlaying("Walk", true, std::min(kFastestWalk, data.mytotalmovespeed()));
}

void HeroFigure::keepPlaying(std::string_view clip, bool loop, float speed) {
  if (skeleton->clip() != clip) skeleton->play(clip, loop);
  skeleton->speed = speed;
}

}  // namespace torimel
