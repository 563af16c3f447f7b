/*
 * Rolls the cards of an equipment draw and saves them at once, then puts on the best new item if
 * it beats the worn one. The restart for a new orb, the toast and the total power wait for
 * revealed(). newlyWorn_ carries the kind from one step to the other.
 */
#include "gear/equipment_draw.h"

#include "battle/character.h"
#include "gear/equipment.h"
#include "platform/log.h"
#include "platform/random.h"
#include "store/stock.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"

namespace torimel {
namespace {

// Both sizes come to 100 a card.
constexpr DrawOffer kSmall{.price = 300, .cards = 3, .missionCount = 5};
constexpr DrawOffer kLarge{.price = 3000, .cards = 30, .missionCount = 30};

}  // namespace

// The order of the offers is tied to kindOf: with four kinds, offers 1 and 5 are the small and the
// large draw of the same kind.
EqRandomboxpanel::EqRandomboxpanel()
    : DrawBox({.name = "장비뽑기",
               .offers = {kSmall, kSmall, kSmall, kSmall, kLarge, kLarge, kLarge, kLarge},
               .quest = QuestStep::DrawEquipment,
               .cardsToTopLevel = 4500,
               .level = data.eqboxlevel,
               .mycount = data.eqboxmycount,
               .goalcount = data.eqboxgoalcount,
               .againindex = data.boxagainindex,
               .rewardindex = data.eqlevelrewardindex}) {}

void EqRandomboxpanel::nodia() const { toast("뽑기에 필요한 '다이아'가 부족합니다"); }

void EqRandomboxpanel::showperpanel() {
  perpanel->show();
  refresh();
  logging::info("eqboxmycount {} eqboxgoalcount {}", floatText(data.eqboxmycount()),
                floatText(data.eqboxgoalcount()));
}

EquipmentKind EqRandomboxpanel::kindOf(int offer) {
  return kEquipmentKinds[offer % std::ssize(kEquipmentKinds)];
}

bool EqRandomboxpanel::roomFor(int index) const {
  const int cards = terms.offers[index].cards;
  // Every card of a draw may turn out to be the same item, so each item of the kind must have room
  // for all of them.
  return std::ranges::all_of(data.eq(kindOf(index)).item,
                             [&](ItemKeys& item) { return Stock(item.count).fits(1, cards) == cards; });
}

std::vector<Card> EqRandomboxpanel::roll(int index) {
  const EquipmentKind kind = kindOf(index);
  EquipmentKeys& keys = data.eq(kind);
  // Starting from the worn item means that only a higher one can replace it.
  data.geteqindex = keys.myindex();
  std::vector<Card> drawn;
  for (int i = 0; i < terms.offers[index].cards; ++i) drawn.push_back(rollCell(kind));
  // wearItem below copies the stored values, which for a newly owned item are worked out only
  // here.
  setstat(kind);

  if (data.geteqindex() > keys.myindex()) {
    keys.infopanelindex = data.geteqindex();
    wearItem(kind, data.geteqindex());
    newlyWorn_ = kind;
  }
  return drawn;
}

// Only an item that was not owned before can become the draw's best one.
Card EqRandomboxpanel::rollCell(EquipmentKind kind) const {
  const int grade = rollGrade();
  const int tier = rulesRandom.pick(eqboxgradeper);
  const int item = grade * kTiers + tier;
  ItemKeys& keys = data.eq(kind).item[item];
  keys.count += 1;
  if (item != 0 && keys.index() == 0) {
    keys.index = 1;
    // With item 3 worn, new items 12, 7 and 2 leave 12 here, in whatever order they come. Item 0
    // is left out because setstat makes it owned anyway.
    data.geteqindex = std::max(data.geteqindex(), item);
  }
  return {itemPicture(kind, item), grade, hud().randomstatgradelist[grade], fmt::format("{}차", tier + 1)};
}

void EqRandomboxpanel::revealed() {
  // The exchange empties newlyWorn_, so one change of equipment is announced once.
  if (const auto kind = std::exchange(newlyWorn_, {})) {
    if (kind == EquipmentKind::Orb) character().restartForNewOrb();
    toast("상위 등급의 장비를 획득하여 자동장착합니다");
  }
  notices().changemytotalpower();
}

void EqRandomboxpanel::grantReward(int index) {
  // Reward 0 gives item 8 and reward 4 gives item 24, the last of a kind. The items are granted
  // but not put on.
  for (const EquipmentKind kind : kEquipmentKinds) grantItem(kind, itemOfReward(index));
  notices().changemytotalpower();
}

void EqRandomboxpanel::showProgress(const BarView& bar) const { bar.set(levelShare(), 1, countText()); }

}  // namespace torimel
