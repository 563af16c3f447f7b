// The treasure panel and the view of the opened boxes.

#include "online/live/treasure.h"

#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "ui/reward_goals.h"

namespace torimel {
namespace {

using namespace theme;

// Called for the panel and again for the row under the drawn prizes. Each call appends its pair to
// the same list, so the entries run 1, 10, 1, 10.
void addOpeners(Widget& row, treasurepanel& treasure) {
  for (const int boxes : {1, 10}) {
    const KitButton open =
        gatedButton(row, {.w = 420},
                    {.text = fmt::format("{}개 열기", boxes),
                     .fill = boxes == 1 ? kBlue : kAmber,
                     .price = iconOf(Currency::TreasureKey)},
                    action(fmt::format("treasurepanel.box{}", boxes), treasure, &treasurepanel::box, boxes));
    open.price->layout.grow = 0.8f;
    // The price shown is the box count times the keys for one box, so opening ten at once brings
    // no discount.
    open.price->set(std::to_string(boxes * kKeysPerTreasureBox));
    // The box count is kept beside the button's active part, so each button can be judged by its
    // own number of boxes.
    treasure.openers.push_back({boxes, open.active});
  }
}

void buildOdds(Widget& parent) {
  auto& odds = card(parent, {.w = 620, .gap = 12});
  heading(odds, "상자에서 나오는 보물");
  float taken = 0;
  for (const TreasurePrize& prize : kTreasurePrizes) {
    auto& row = listRow(odds, 0);
    itemCell(row, 116, prize.grade, pictureOf(prize.good));
    label(row, describe(prize.good), {}, {.size = 34, .align = Align::Left});
    // `below` is a cumulative bound, so a prize's own chance is its bound less the one before it:
    // bounds of 0.5 and 0.8 read as 50% and 30%. The table must therefore be in rising order.
    // Rounding to whole percents makes a chance under half a percent read as 0%.
    label(row, fmt::format("{}%", roundToInt((prize.below - taken) * 100)), {.w = 110},
          {.size = 36, .color = kGold, .align = Align::Right});
    taken = prize.below;
  }
}

}  // namespace

void buildTreasure(const MainLayers& layers) {
  // The boxes are paid for with treasure keys, so the header holds those beside the diamonds that they pay.
  const MenuFrame frame = menuFrame(layers.panels, Panel::Treasure,
                                    {Currency::Diamond, Currency::TreasureKey}, {.flow = Flow::Row});
  auto& treasure = frame.root->add<treasurepanel>();
  treasure.diaimg = iconOf(Currency::Diamond);
  treasure.deongeonkeyimg = iconOf(Currency::DeongeonKey);

  auto& vault = plate(*frame.body, gradeCard(3), {.flow = Flow::Column, .padding = 36, .gap = kGap});
  auto& chest = vault.stack();
  effect(chest, "shine", 2.1f);
  image(chest, goodsArt("treasure_chest"), {.w = 580, .h = 580}).entrance = Motion::Breathe;
  label(vault, "보물열쇠는 몬스터와 휴식 보상에서 얻을 수 있습니다", {.h = 40}, {.size = 28, .color = kSoft});
  addOpeners(vault.row({.h = 112, .gap = 32, .justify = 0.5f}), treasure);
  buildOdds(*frame.body);

  const DrawResult result = drawResult(*frame.root, "보물 획득");
  treasure.randomboxpanel = result.root;
  treasure.boxposition = result.cards;
  treasure.mytreasurekey.push_back(result.cornerPill(Currency::TreasureKey));
  treasure.exitbtn =
      button(result.buttons->stack({.w = 300}), {}, {"확인", kGreen},
             action("treasurepanel.exitrandomboxpanel", treasure, &treasurepanel::exitrandomboxpanel))
          .root;
  // The result view gets the same openers after its confirm button, so that more boxes can be
  // opened without going back to the panel first.
  addOpeners(*result.buttons, treasure);
}

}  // namespace torimel
