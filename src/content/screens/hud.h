// The HUD around the battle, and the notices over everything.
#pragma once

#include "content/main_scene.h"
#include "ui/views.h"

namespace torimel {

class Skeleton;

// The places in the HUD that other builders fill.
struct HudSlots {
  // Slides away with the currencies.
  Widget& top;
  Widget& buffButton;
  // The column for the feed's lines.
  Widget& feed;
  BarView heroHp;
  Skeleton& heroPortrait;
};

HudSlots buildHud(const MainLayers& layers);
void buildNotices(const MainLayers& layers);

}  // namespace torimel
