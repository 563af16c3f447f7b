// The live hero in a shrine, once in each costume. The showcase owns the figures.
#pragma once

#include "content/kit/showcase.h"

namespace torimel {

inline constexpr std::array kCostumeNames{"견습 마법사", "화염의 대마법사", "별의 현자"};

struct HeroPreview {
  // The caller shows one of these at a time.
  std::array<Ref<Widget>, kCostumes> skins;
  // Makes the one on show jump for joy in a shower of light.
  std::function<void()> cheer;
};

HeroPreview heroPreview(const Showcase& view);

}  // namespace torimel
