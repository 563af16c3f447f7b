/*
 * Rerolls the rune slots of a costume for dice, locks slots against rerolls, and switches the worn
 * costume and the pages of the tab. A reroll enters through checkcan2, which either opens the
 * question or goes straight to get; get pays once and calls change for the unlocked slots. Results
 * live in the saved slots, and the drawing methods read them back from there, so a slot is stored
 * before it is shown.
 */
#include "growth/costumes.h"

#include "battle/character.h"
#include "platform/random.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// This costume's page sounds when a lock is pressed, and the others' when the question is declined.
constexpr int kCostumeWithLockSound = 1;

// Pairs a label with a pointer to the saved field that holds this kind's value, so that one table
// serves both for reading and for writing a slot.
struct RuneKind {
  std::string_view label;
  Saved<float> RuneSlotKeys::*value;
};
// The position in this table is the kind number inside a saved slot index, and it also selects the
// emblem. Reordering the rows would change the meaning of runes already saved.
constexpr RuneKind kKinds[kRuneKinds] = {{"마력 ", &RuneSlotKeys::magicpower},
                                         {"체력 ", &RuneSlotKeys::hp},
                                         {"골드획득량 ", &RuneSlotKeys::addgold},
                                         {"스킬데미지 ", &RuneSlotKeys::skilldamage}};

// A slot's index counts from 1 through the kinds of each grade in turn.
bool isRolled(const RuneSlotKeys& slot) { return slot.index() > 0 && slot.index() <= kGrades * kRuneKinds; }
// Subtracting 1 undoes the offset that keeps 0 free for an unrolled slot. Index 7 gives grade 6 /
// 4 = 1 and kind 6 % 4 = 2, gold gain. Test isRolled first: index 0 would give kind -1, which is
// outside the tables.
int gradeOf(const RuneSlotKeys& slot) { return (slot.index() - 1) / kRuneKinds; }
int kindOf(const RuneSlotKeys& slot) { return (slot.index() - 1) % kRuneKinds; }

std::string statText(const RuneSlotKeys& slot) {
  const RuneKind& kind = kKinds[kindOf(slot)];
  return fmt::format("{}{}", kind.label, changeper((slot.*kind.value)()));
}

// Costume 0 counts as owned whatever its saved index says.
bool isOwned(int costume) { return costume == 0 || data.costume[costume].index() != 0; }

}  // namespace

CostumeKeys& Costume::keys() const { return data.costume[number_]; }

// Then a reroll would change nothing.
bool Costume::allLocked() const {
  return std::ranges::all_of(keys().rs, [](const RuneSlotKeys& slot) { return slot.lock() != 0; });
}

void Costume::onCreate() {
  hub().follow(*this, [this] { checkcan(); });
}

// The overlay covers a costume that is not owned, but its slots and cost are still filled in
// beneath.
void Costume::onEnable() {
  overlay->show(!isOwned(number_));
  checkcan();
  for (int index = 0; index < keys().rs.size(); ++index) changeui(index);
  checkcanuse();
}

// Toggles the lock of one slot. A slot that was never rolled cannot be locked, while an existing
// lock can be taken off whatever the slot holds.
void Costume::lockrs(int index) {
  RuneSlotKeys& slot = keys().rs[index];
  if (slot.lock() != 0) {
    slot.lock = 0;
  } else if (isRolled(slot)) {
    slot.lock = 1;
  }
  checklock(index);
  checkcan();
  if (number_ == kCostumeWithLockSound) sound.starttouch();
}

// Stops at the first unlocked top-grade slot and asks about that one. Nothing is spent until get
// runs.
void Costume::checkcan2() {
  for (int index = 0; index < keys().rs.size(); ++index) {
    const RuneSlotKeys& slot = keys().rs[index];
    if (isRolled(slot) && gradeOf(slot) == kTopGrade && slot.lock() == 0) return askAbout(index);
  }
  get();
}

void Costume::get() {
  // Also closes the question when the reroll was confirmed there; hiding it is harmless when get
  // was called directly.
  sure->hide();
  // Checked before spend, so that no dice go on a reroll without an open slot. The repeat is
  // stopped as well, or a held button would bring the refusal again.
  if (allLocked()) {
    repeat->stop();
    return refuse("잠금되지 않은 능력이 없습니다");
  }
  if (!spend(Currency::Dice, keys().rscost())) {
    nodice();
    return checkcan();
  }
  sound.starttouch();
  hud().changemoneyheropanel();
  checkcan();
  for (int index = 0; index < keys().rs.size(); ++index) {
    if (keys().rs[index].lock() == 0) change(index);
  }
}

void Costume::closesrue() const {
  if (number_ != kCostumeWithLockSound) sound.starttouch();
  sure->hide();
}

void Costume::nodice() const { refuse("주사위가 부족합니다."); }

void Costume::useskin() {
  // Leaves the worn costume as it was and brings the overlay back.
  if (!isOwned(number_)) return overlay->show();
  sound.starttouch();
  data.mycostumeindex = number_;
  character().changeskin();
  checkcanuse();
  celebrate();
}

// Hiding the active button also ends its repeat.
void Costume::checkcan() const {
  cost->set(floatText(keys().rscost()));
  can->show(canAfford(Currency::Dice, keys().rscost()));
}

void Costume::checkcanuse() const {
  usebtn->show(data.mycostumeindex() != number_);
  usingbtn->show(data.mycostumeindex() == number_);
}

void Costume::checklock(int index) const { rs[index].lockpanel->show(keys().rs[index].lock() != 0); }

void Costume::askAbout(int index) const {
  const RuneSlotKeys& slot = keys().rs[index];
  sureemblem->picture = emblems[kindOf(slot)];
  surepower->set(statText(slot));
  sure->show();
}

// Rolls grade, kind and value for one slot and overwrites what it held. The caller has already
// paid and checked the lock.
void Costume::change(int index) {
  const int grade = rulesRandom.pick(index == 0 ? kFirstRuneOdds : kRuneOdds);
  const int kind = rulesRandom.below(kRuneKinds);
  const float value = rulesRandom.between(kRuneRanges[grade].low, kRuneRanges[grade].high);
  RuneSlotKeys& slot = keys().rs[index];
  // Packs grade and kind into one number, the reverse of gradeOf and kindOf. Grade 2 with kind 3
  // is stored as 2 * 4 + 3 + 1 = 12.
  slot.index = grade * kRuneKinds + kind + 1;
  // Clears the fields of the other kinds too; otherwise the value of the previous rune would stay
  // behind next to the new one.
  for (int other = 0; other < kRuneKinds; ++other) slot.*kKinds[other].value = other == kind ? value : 0;
  bump({rs[index].grade, rs[index].power});
  sound.starttouch();
  changeui(index);
  if (grade == kTopGrade) {
    // Ends a held reroll so that it doesn't run on over the new rune. get still goes through its
    // remaining slots, so after two top grades in one reroll the question shows the later one.
    repeat->stop();
    askAbout(index);
  }
}

void Costume::changeui(int index) const {
  const RuneSlotKeys& slot = keys().rs[index];
  const Slot& shown = rs[index];
  if (isRolled(slot)) {
    shown.box->picture = hud().randomstatboxlist[gradeOf(slot)];
    shown.emblem->picture = emblems[kindOf(slot)];
    shown.grade->set(hud().randomstatgradelist[gradeOf(slot)]);
    shown.grade->setColor(gradeColors[gradeOf(slot)]);
    shown.power->set(statText(slot));
  } else {
    // The last entry of these lists stands for an unrolled slot, whose grade and kind cannot be
    // computed.
    shown.box->picture = hud().randomstatboxlist.back();
    shown.emblem->picture = emblems.back();
    shown.grade->set("???");
    shown.grade->setColor(gradeColors.back());
    shown.power->set("능력없음");
  }
  checklock(index);
}

// Starts on the first page, then marks the costumes not owned yet, which may have changed since
// the last visit.
void CostumeTab::open() const {
  entercostumesubpanel(0);
  for (int costume = 0; costume < kCostumes; ++costume) locks[costume]->show(!isOwned(costume));
}

void CostumeTab::entercostumesubpanel(int index) const {
  sound.starttouch();
  costumepanellist.show(index);
  showOnly(previews, index);
}

void CostumeTab::entercostumeinfo() const {
  sound.starttouch();
  costumeinfopanel->show();
}

void CostumeTab::offcostumeinfo() const {
  sound.starttouch();
  costumeinfopanel->hide();
}

}  // namespace torimel
