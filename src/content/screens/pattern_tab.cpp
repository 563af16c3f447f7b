// The hero panel's pattern tab.

#include "content/screens/hero_tabs.h"
#include "growth/patterns.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

// How a pattern looks and which stat it names. The icon is a name for icon(), and the fill colours
// both its medallions.
struct PatternLook {
  const char *name, *stat, *icon;
  Gradient fill;
};

// Indexed by pattern number, the same one that picks the entry in patterun, so the stat named here
// must match the one that entry raises.
constexpr PatternLook kLooks[kPatterns] = {{"파괴의 문양", "최종 데미지", "crossed-swords", kElementFills[0]},
                                           {"스킬의 문양", "스킬 데미지", "spell-book", kBlue},
                                           {"광속의 문양", "공격속도", "fairy-wand", kCyan},
                                           {"신속의 문양", "이동속도", "wingfoot", kGreen},
                                           {"치명의 문양", "크리데미지", "spiky-explosion", kPink},
                                           {"골드의 문양", "골드획득량", "two-coins", kAmber},
                                           {"체력의 문양", "최종 체력", "hearts", kRed},
                                           {"마력의 문양", "최종 마력", "magic-swirl", kPurple}};

// Builds a pattern's two views: a medallion on the wheel and a row with texts in the grid. Both
// use one emblem, and the changing parts go into the panel's pattern.
void addPattern(PatternUpgrade::Pattern& pattern, int n, Widget& wheel, Widget& grid) {
  const PatternLook& look = kLooks[n];
  const Picture emblem = icon(look.icon, look.fill);
  pattern.name = look.name;
  pattern.stat = look.stat;

  // The ring position is scaled by 264, which keeps the medallion's centre inside the seal's half
  // width of 330.
  auto& onWheel =
      medallion(wheel, emblem, look.fill, {.w = 144, .h = 144, .offset = onRing(n, kPatterns) * 264});
  // Called later, long after this function has returned, so it holds a Ref to the medallion
  // instead of the local reference. The burst is made once here and then replayed at each call.
  pattern.patternupgrade = [onWheel = Ref(onWheel), burst = burstOver(onWheel, "celebrate", 0.5f)] {
    onWheel->play(Motion::Bump);
    burst();
  };

  auto& row = well(grid, {.flow = Flow::Row, .padding = {16, 8}, .gap = 16});
  medallion(row, emblem, look.fill, {.w = 96, .h = 96});
  auto& words = row.column({.gap = 4, .justify = 0.5f});
  // Both texts start empty and are written through the pattern.
  pattern.level = label(words, "", {.h = 44}, {.size = 32, .align = Align::Left});
  pattern.power = label(words, "", {.h = 38}, {.size = 28, .color = kGood, .align = Align::Left});
}

// Builds the question that stands between the reset button and the reset itself. Cancelling only
// hides the dialog; surereset is bound to the confirming button alone.
void buildResetQuestion(const HeroPage& page, PatternUpgrade& patterns) {
  const Dialog sure = page.addDialog("문양 초기화", {900, 560});
  patterns.sureresetpanel = sure.root;
  label(*sure.body, "모든 문양이 Lv. 0으로 돌아가고,\n가지고 있는 신비의 돌은 아래 수량으로 바뀝니다.");
  // Holds the number of stones after the reset, which depends on the player's levels and so is not
  // set here.
  patterns.refund = statRow(*sure.body, iconOf(Currency::MagicStone), "초기화 후 신비의 돌", 88);
  sure.ask(hideAction("PatternUpgrade.cancelreset", *sure.root),
           {.text = "초기화", .fill = kRed, .price = iconOf(Currency::Diamond)},
           action("PatternUpgrade.surereset", patterns, &PatternUpgrade::surereset))
      .price->set(changefloat(kPatternResetPrice));
}

}  // namespace

// Spreads the tab over the page's head, middle and foot, with the details beside them. The
// component is added first, since the patterns, buttons and dialog all store parts in it.
void buildPatternTab(const HeroPage& page) {
  auto& patterns = page.root->add<PatternUpgrade>();

  label(*page.view.head, "신비의 문양", {.h = 70}, {.size = 48, .color = kGold});
  Widget& wheel = *page.view.middle;
  image(wheel, Picture::file("growth/seal"), {.w = 660, .h = 660});
  image(wheel, iconOf(Currency::MagicStone), {.w = 190, .h = 190}).entrance = Motion::Breathe;
  label(*page.view.foot,
        "신비의 돌 하나로 문양 하나가 무작위로 강해집니다\n신비의 돌은 보스를 처치하면 얻습니다", {.h = 76},
        {.size = 26, .color = kSoft});

  auto& details = card(*page.details, {.gap = kGap});
  auto& grid = details.grid({.gap = 12, .columns = 2});
  // One pass fills both the wheel and the grid, so a pattern has the same number in each.
  for (int n = 0; n < kPatterns; ++n) addPattern(patterns.patterun[n], n, wheel, grid);

  auto& buttons = details.row({.h = 112, .gap = kGap});
  const KitButton reset =
      gatedButton(buttons, {.grow = 0.45f},
                  {.text = "초기화", .fill = kRed, .price = iconOf(Currency::Diamond), .stacked = true},
                  action("PatternUpgrade.gosurereset", patterns, &PatternUpgrade::gosurereset));
  // The same constant is shown again in the confirming dialog, so both prices change together.
  reset.price->set(changefloat(kPatternResetPrice));
  patterns.canreset = reset.active;
  // Unlike the reset button, this one has a second action, which answers a tap when the upgrade
  // cannot be paid.
  const KitButton upgrade = gatedButton(
      buttons, {},
      {.text = "문양 강화", .fill = kGreen, .price = iconOf(Currency::MagicStone), .textSize = 42},
      action("PatternUpgrade.upgrade", patterns, &PatternUpgrade::upgrade),
      action("PatternUpgrade.cantupgrade", patterns, &PatternUpgrade::cantupgrade));
  // A fixed text, as each upgrade costs one stone whatever the level. The notice at the foot says
  // the same and must change with it.
  upgrade.price->set("1");
  upgrade.price->layout.grow = 0.7f;
  patterns.canupgradebtn = upgrade.active;

  buildResetQuestion(page, patterns);
}

}  // namespace torimel
