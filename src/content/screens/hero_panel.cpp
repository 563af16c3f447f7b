// The hero panel's frame, which its four tabs fill.

#include "content/screens/builders.h"
#include "content/screens/hero_tabs.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

using namespace theme;

// These follow the order of the names given to frame.tabs and of the addPage calls in
// buildHeroPanel; move a tab and they must move too.
constexpr int kCostumeTab = 2, kClassBookTab = 3;
constexpr float kTabHeight = 84;
// The showcase's width against that of the details.
constexpr float kShowcaseShare = 0.72f;

HeroPage addPage(const MenuFrame& frame) {
  auto& root = frame.page(*frame.body, {}, {.flow = Flow::Row, .gap = kGap});
  // The top margin keeps the details clear of the tab buttons, which lie over the page in the
  // frame's body.
  return {frame, root, showcase(root, {.grow = kShowcaseShare}),
          root.stack({.margin = {0, kTabHeight + kGap, 0, 0}})};
}

}  // namespace

Dialog HeroPage::addDialog(std::string title, Vec2 size) const {
  const Dialog made = dialog(*frame.root, std::move(title), size);
  // The dialog hangs on the panel's root and not on the tab's page, so hiding the page would not
  // take it along; the closing list does.
  hub().panel(frame.code).closing.push_back(action({}, *made.root, &Object::hide));
  return made;
}

Text& levelStat(Widget& parent, Icon meaning, std::string name, const std::string& gain) {
  auto& row = well(parent, {.flow = Flow::Row, .padding = {22, 8, 32, 8}, .gap = kGap});
  image(row, iconOf(meaning), {.w = 76});
  auto& words = row.column({.justify = 0.5f});
  label(words, std::move(name), {.h = 46}, {.size = 36, .align = Align::Left});
  label(words, "레벨마다 +" + gain, {.h = 32}, {.size = 24, .color = kGood, .align = Align::Left});
  return label(row, "", {.w = 300}, {.size = 48, .color = kGold, .align = Align::Right});
}

Widget& tabPadlock(const Tabs& tabs, int tab) {
  // Hung on the parent of the tab's selected face, so the lock does not vanish with that face. The
  // tabs must exist by now.
  return image(*tabs.selected.at(tab)->parentWidget(), iconOf(Icon::Lock),
               {.w = 44, .h = 44, .anchor = anchor::kTopRight, .offset = {6, -12}});
}

void buildHeroPanel(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(
      layers.panels, Panel::Hero, {Currency::Gold, Currency::MagicStone, Currency::Dice, Currency::Diamond});
  auto& top = frame.body->row({.h = kTabHeight, .anchor = anchor::kTop, .gap = kGap});
  // An empty spacer with the showcase's share, which lines the buttons up over the details.
  top.stack({.grow = kShowcaseShare});
  frame.tabs(top, {"영웅 강화", "문양", "코스튬", "전직의 서"});

  MenuPanel& panel = hub().panel(Panel::Hero);
  // Pages carry no index, so the builders must run in the order of the tab names.
  buildHeroLevelTab(addPage(frame), tabPadlock(panel.tabs, kClassBookTab));
  buildPatternTab(addPage(frame));
  const auto openCostumes = buildCostumeTab(addPage(frame));
  panel.refreshTab[kCostumeTab] = openCostumes;
  buildClassBookTab(addPage(frame));
}

}  // namespace torimel
