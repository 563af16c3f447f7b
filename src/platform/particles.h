// Sparks, spells and auras. An effect keeps no particles: each is worked out from the effect's age while it
// is drawn, so an effect that nobody looks at costs nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/object.h"

namespace torimel {

struct EffectRecipe;

// Plays from the start each time it is enabled. One that does not loop draws nothing once it is over.
class ParticleEffect final : public Visual {
 public:
  // `name` is that of a recipe in assets/effects, such as "heal" or "orb12". Throws if there is none.
  explicit ParticleEffect(std::string_view name);

  void draw(Painter& painter) const override;

 private:
  void onEnable() override;

  const EffectRecipe& recipe_;
  std::int64_t firstFrame_ = 0;
  std::uint32_t seed_ = 0;
};

}  // namespace torimel
