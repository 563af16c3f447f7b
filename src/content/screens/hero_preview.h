// The live hero in a shrine, once in each costume. The showcase owns the figures.
#pragma once

#include "content/kit/showcase.h"

namespace torimel {

struct HeroPreview {
  // The caller shows one of these at a time.
  std::array<Ref<Widget>, kCostumes> skins;
  // Makes the one on show jump for joy in a shower of light.
  std::function<void()> cheer;
};

HeroPreview heroPreview(const Showcase& view);

}  // namespace torimel
