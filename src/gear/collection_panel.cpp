/*
 * Draws one kind's tab and carries out the upgrading, merging and wearing of the item shown in
 * detail. The actions all work on shownIndex(), the saved infopanelindex brought into range. Each
 * tests its condition again at the tap and, when it does not hold, only redraws through
 * checkcaninfo. After a change to the saved items, showinfo redraws the detail and changeuiall the
 * list.
 */
#include "gear/collection_panel.h"

#include "battle/character.h"
#include "gear/equipment.h"
#include "store/mission_progress.h"
#include "store/stock.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

std::string levelText(const ItemKeys& item) { return fmt::format("Lv. {}", item.level()); }

void showCopies(const CopiesView& view, int count, std::string_view countText) {
  view.bar.set(static_cast<float>(count), kCopiesPerMerge,
               fmt::format("{} / {}", countText, kCopiesPerMerge));
  view.enough->show(count >= kCopiesPerMerge);
}

std::string shortEnoughForACell(int count) {
  // 99,999,999 copies still show every digit; from 100,000,000 on, changefloat2 writes the count.
  constexpr int kTooLong = 100'000'000;
  return count < kTooLong ? std::to_string(count) : changefloat2(static_cast<float>(count));
}

}  // namespace

// Stones and copies drop while the tab is open. Showing them must not end a held upgrade.
void CollectionPanel::onCreate() {
  hub().follow(*this, [this] {
    const int copies = keys_.item[shownIndex()].count();
    showCopies(infocopies, copies, std::to_string(copies));
    changeuiall();
    // checkcaninfo would call off() here whenever the stones are short, so only the buttons are
    // redrawn.
    showOffers();
  });
}

void CollectionPanel::open() {
  showinfo(std::clamp(keys_.myindex(), 0, kItemsPerKind - 1));
  changeuiall();
}

// The index is not clamped here, so it must be one of the kind's items. It is saved before the
// rest because checkcaninfo, at the end, finds the item through shownIndex().
void CollectionPanel::showinfo(int index) {
  sound.starttouch();
  keys_.infopanelindex = index;
  showOnly(infoeqlist, index);
  for (int n = 0; n < kItemsPerKind; ++n) cells[n].cell.selected->show(n == index);

  const ItemKeys& item = keys_.item[index];
  const int grade = index / kTiers, tier = index % kTiers;
  name->set(std::string(namelist[index]));
  infograde->set(hud().randomstatgradelist[grade]);
  showOnly(gradeBackdrops, grade);
  infolevel->set(levelText(item));
  infotear->set(fmt::format("{} 차", tier + 1));
  if (orbthrtjd) orbthrtjd->set(hud().orbthrtjdlist[tier]);
  showCopies(infocopies, item.count(), std::to_string(item.count()));
  infoupgradecost->set(item.level() >= kMaxItemLevel ? "Max" : changefloat(item.upgradecost()));
  infowearpower->set("마력 " + changeper(item.wearpower()));
  infoweareffect->set(fmt::format("{} {}", wornStatOf(kind_), changeper(item.weareffect())));
  infohavepower->set("마력 " + changeper(item.havepower()));
  checkcaninfo();
}

void CollectionPanel::upgrade() {
  const int index = shownIndex();
  ItemKeys& item = keys_.item[index];
  // canUpgrade stands before spend, so nothing is paid for an item that is not owned or is at its
  // last level.
  if (!canUpgrade(index) || !spend(Currency::UpgradeStone, item.upgradecost())) return checkcaninfo();
  sound.startupgradesuc();
  countEquipmentUpgrade();
  item.level += 1;
  // This needs the new level, and showinfo needs its results: the powers and the price of the next
  // step.
  setstatindex(kind_, index);
  showinfo(index);
  changeuiall();
  bump({infolevel});
  // checkcaninfo does not end the hold for an item at the last level, so reaching level 100 ends
  // it here.
  if (item.level() == kMaxItemLevel) off();
}

// upgrade() leaves the total power alone; for kinds other than orbs it is brought up to date here,
// once a hold ends. This also runs with nothing held, as when showinfo opens an item whose price
// is out of reach.
void CollectionPanel::off() const {
  repeat->stop();
  if (kind_ != EquipmentKind::Orb) notices().changemytotalpower();
}

void CollectionPanel::compose() {
  if (!canMerge(shownIndex())) return checkcaninfo();
  merge(shownIndex());
  finishMerging();
}

// Going upwards lets the copies that one merge yields merge again.
void CollectionPanel::allcompose() {
  if (!canMergeAny()) return checkcaninfo();
  // With 16 copies of item 0 and 3 of item 1, the first step makes 4 of item 1, which then has 7;
  // the next step turns 4 of those into one of item 2 and leaves 3.
  for (int n = 0; n < kItemsPerKind; ++n) {
    if (canMerge(n)) merge(n);
  }
  finishMerging();
}

void CollectionPanel::wear() {
  if (keys_.item[shownIndex()].index() == 0) return checkcaninfo();
  sound.starttouch();
  wearItem(kind_, shownIndex());
  if (kind_ == EquipmentKind::Orb) character().restartForNewOrb();
  showWorn();
  notices().changemytotalpower();
}

void CollectionPanel::changeuiall() const {
  for (int n = 0; n < kItemsPerKind; ++n) {
    const ItemKeys& item = keys_.item[n];
    cells[n].cell.lock->show(item.index() == 0);
    cells[n].cell.corner->set(levelText(item));
    showCopies(cells[n].copies, item.count(), shortEnoughForACell(item.count()));
    cells[n].tapcanupgradeicon->show(canUpgrade(n));
  }
}

void CollectionPanel::checkcaninfo() const {
  const int index = shownIndex();
  if (keys_.item[index].level() < kMaxItemLevel && !canUpgrade(index)) off();
  showOffers();
  hud().changemoneyeqpanel();
}

void CollectionPanel::showOffers() const {
  const int index = shownIndex();
  canupgrade->show(canUpgrade(index));
  canupgradeimg->show(canUpgrade(index));
  max->show(keys_.item[index].level() >= kMaxItemLevel);
  showWorn();
  cancompose->show(canMerge(index));
  canallcompose->show(canMergeAny());
}

void CollectionPanel::showWorn() const {
  const bool worn = keys_.myindex() == shownIndex();
  usewear->show(worn);
  canwear->show(!worn && keys_.item[shownIndex()].index() != 0);
  for (int n = 0; n < kItemsPerKind; ++n) cells[n].worn->show(n == keys_.myindex());
}

// An item that is not owned has a price of 0, which must not make its levels free.
bool CollectionPanel::canUpgrade(int item) const {
  const ItemKeys& keys = keys_.item[item];
  return keys.index() != 0 && keys.level() < kMaxItemLevel &&
         canAfford(Currency::UpgradeStone, keys.upgradecost());
}

// The next item's count takes no more than it can hold, and only the copies of what it takes are used up.
int CollectionPanel::mergesThatFit(int item) const {
  if (item + 1 >= kItemsPerKind) return 0;
  // 13 copies allow 3 merges, or fewer if the next item has less room. The last item has no next
  // one and gives 0 above.
  return Stock(keys_.item[item + 1].count).fits(1, keys_.item[item].count() / kCopiesPerMerge);
}

bool CollectionPanel::canMerge(int item) const { return mergesThatFit(item) > 0; }

bool CollectionPanel::canMergeAny() const {
  for (int n = 0; n < kItemsPerKind; ++n) {
    if (canMerge(n)) return true;
  }
  return false;
}

// Call it only when canMerge(item) holds. With 0 merges grantItem would still make the next item
// owned, and after the last item there is none to grant.
void CollectionPanel::merge(int item) {
  const int merges = mergesThatFit(item);
  grantItem(kind_, item + 1, merges);
  keys_.item[item].count -= merges * kCopiesPerMerge;
}

void CollectionPanel::finishMerging() {
  sound.starttouch();
  showinfo(shownIndex());
  changeuiall();
  notices().changemytotalpower();
}

}  // namespace torimel
