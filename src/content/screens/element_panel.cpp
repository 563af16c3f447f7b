// The element panel: the crystal and the five elements.

#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "growth/elements.h"
#include "ui/hold_to_repeat.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Fills the left side, from the level at the head to the gate for raising the crystal at the foot.
// The widgets that change are stored in the panel.
void buildCrystal(const Showcase& view, elementalpanel& panel) {
  panel.elementallv = label(*view.head, "", {.h = 60}, {.size = 46, .color = kGold});

  auto& ring = view.middle->stack({.offset = {0, 8}});
  image(ring, Picture::file("growth/seal"), {.w = 520, .h = 520});
  hoveringSprite(ring.addChild<Stage>(Layout{}), Picture::file("growth/crystal"), {0, -0.2f});
  // Spaces the orbs evenly, 208 from the middle. Half an orb adds 54, so they reach 262, just past
  // the edge of the 520 wide seal. A change to one size calls for the others.
  for (int n = 0; n < kElements; ++n) {
    auto& orb = medallion(ring, elementIcon(n), kElementFills[n],
                          {.w = 108, .h = 108, .offset = onRing(n, kElements) * 208});
    auto& tag = plate(orb, kTrack, {.w = 150, .h = 38, .anchor = anchor::kBottom, .offset = {0, 26}});
    panel.ele[n].totalpower = label(tag, "", {.margin = {6, 0}}, {.size = 24});
  }
  // Added after the orbs so that the burst plays in front of them.
  panel.celebrate = burstOver(ring, "celebrate", 1.2f);

  panel.eletotalpower = statRow(*view.foot, Icon::Power, "전체 데미지");
  auto& levels = view.foot->row({.h = 48, .gap = 14});
  label(levels, "원소 레벨 합", {.w = 180}, {.size = 28, .color = kSoft});
  panel.eletotallevel = bar(levels, {.h = 48}, kPurple);
  auto& place = view.foot->stack({.h = 100});
  const KitButton rise = gatedButton(place, {}, {.text = "결정체 초월", .fill = kPurple, .textSize = 40},
                                     action("elementalpanel.chdnjf", panel, &elementalpanel::chdnjf));
  panel.canchdnjf = rise.active;
  // Shares the button's place, so that the mark can stand there instead once the crystal is at its
  // maximum.
  panel.maxchdnjf = maxMark(place);
}

// One index selects the icon, colours, name, shard and panel entry, so these tables must list the
// elements in the same order.
void addElement(Widget& parent, int n, elementalpanel& panel) {
  elementalpanel::Element& element = panel.ele[n];
  auto& row = well(parent, {.flow = Flow::Row, .padding = {18, 10}, .gap = 22});
  auto& orb = medallion(row, elementIcon(n), kElementFills[n], {.w = 120, .h = 120});
  element.celebrate = burstOver(orb, "celebrate", 0.4f);
  element.fizzle = burstOver(orb, "fizzle", 0.6f);

  auto& words = row.column({.gap = 4, .justify = 0.5f});
  auto& title = words.row({.h = 42});
  label(title, hud().orbthrtjdlist[n] + "의 원소", {}, {.size = 34, .align = Align::Left});
  element.per = label(title, "", {}, {.size = 26, .color = kSky, .align = Align::Right});
  // The element's own fill is too pale to carry white lettering.
  const Color deep = kElementFills[n].bottom;
  // Darkens the fill's lower colour with ink, 12% at one end and 42% at the other.
  element.level = bar(words, {.h = 38}, {mix(deep, kInk, 0.12f), mix(deep, kInk, 0.42f)});
  element.power = label(words, "", {.h = 36}, {.size = 28, .color = kGood, .align = Align::Left});

  // The action carries n, so one handler serves the five buttons. The price shows the element's
  // own shard.
  const KitButton attempt = gatedButton(
      row, {.w = 260, .h = 116},
      {.text = "강화", .fill = kGreen, .price = iconOf(shardOf(n)), .stacked = true},
      action(fmt::format("elementalpanel.upgradeele{}", n), panel, &elementalpanel::upgradeele, n));
  // Repeating is tied to the active face, so a held press belongs to an upgrade that can be made.
  HoldToRepeat::on(*attempt.active);
  element.canele = attempt.active;
  element.count = attempt.price;
}

}  // namespace

void buildElementPanel(const MainLayers& layers) {
  // Registers the stat writer with the HUD and not with the panel, so it does not depend on the
  // panel being opened.
  hud().runAtStart(StatWriter::Elements, setelestat);
  const MenuFrame frame = menuFrame(layers.panels, Panel::Element, {}, {.flow = Flow::Row});
  auto& panel = frame.root->add<elementalpanel>();
  buildCrystal(showcase(*frame.body, {.grow = 0.72f}), panel);

  auto& elements = card(*frame.body, {.gap = 12});
  // The first text starts empty and is kept as levelCap, while the second is a fixed hint.
  panel.levelCap = heading(elements, "", "다섯 원소가 모두 최대 레벨이 되면 결정체를 초월할 수 있습니다");
  for (int n = 0; n < kElements; ++n) addElement(elements, n, panel);
}

}  // namespace torimel
