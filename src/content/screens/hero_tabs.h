// The builders of the hero panel's four tabs, and what they share.
#pragma once

#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"

namespace torimel {

inline constexpr const char* kHoldHint = "길게 누르면 연속으로 강화합니다";

// What every tab is given: a showcase at the left, and the room beneath the tab buttons at the right.
struct HeroPage {
  MenuFrame frame;
  Ref<Widget> root;
  Showcase view;
  Ref<Widget> details;

  // A dialog over the whole panel, which goes when the panel closes.
  Dialog addDialog(std::string title, Vec2 size) const;
};

void buildHeroLevelTab(const HeroPage& page, Widget& classBookLock);
void buildPatternTab(const HeroPage& page);
// Returns what the hub is to call after selecting the tab.
std::function<void()> buildCostumeTab(const HeroPage& page);
void buildClassBookTab(const HeroPage& page);

// A row for a stat, with what each level adds to it; returns its value.
Text& levelStat(Widget& parent, Icon meaning, std::string name, const std::string& gain);
// A padlock on the corner of a tab's button. It lets taps through.
Widget& tabPadlock(const Tabs& tabs, int tab);

}  // namespace torimel
