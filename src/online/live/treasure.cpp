/*
 * Opens treasure boxes for keys: box() tests for room, takes the keys, and rolls and credits each
 * prize before the cards are dealt. The exit button stays hidden until the deal calls
 * finishOpening(), and checkcan() redraws key counts and openers after each step.
 */
#include "online/live/treasure.h"

#include "platform/random.h"
#include "store/data_controller.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/reward_goals.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

float keysFor(int boxes) { return static_cast<float>(boxes * kKeysPerTreasureBox); }

// Boxes are opened only if whatever they might hold can be kept.
bool roomForEveryPrize(int boxes) {
  // Tests the worst case, in which every box holds the same prize: ten boxes need room for 10 x
  // 1000 diamonds and for 10 dungeon keys.
  return std::ranges::all_of(kTreasurePrizes, [&](const TreasurePrize& prize) {
    return timesThatFit({prize.good}, boxes) == boxes;
  });
}

}  // namespace

const TreasurePrize& treasurePrizeFor(float roll) {
  for (const TreasurePrize& prize : kTreasurePrizes) {
    // Relies on `below` rising through the table. A roll of 0.7 passes 0.35 and 0.6 and takes the
    // 500 diamonds under 0.75.
    if (roll < prize.below) return prize;
  }
  // A roll of exactly 1 is below no entry, so it gets the last prize.
  return kTreasurePrizes.back();
}

// Kills drop keys while the panel is open.
void treasurepanel::onCreate() {
  hub().follow(*this, [this] { checkcan(); });
}

void treasurepanel::onEnable() {
  randomboxpanel->hide();
  checkcan();
}

void treasurepanel::checkcan() const {
  for (const auto& text : mytreasurekey) text->set(std::to_string(data.treasurekey()));
  for (const Opener& opener : openers)
    opener.button->show(canAfford(Currency::TreasureKey, keysFor(opener.boxes)));
}

void treasurepanel::box(int count) {
  if (!roomForEveryPrize(count)) {
    refuse("더 이상 보유할 수 없습니다");
  } else if (spend(Currency::TreasureKey, keysFor(count))) {
    sound.starttouch();
    std::vector<Card> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(openBox());
    randomboxpanel->reshow();
    exitbtn->hide();
    boxposition->deal(std::move(boxes), action({}, *this, &treasurepanel::finishOpening));
  } else {
    refuse("보물열쇠가 부족합니다");
  }
  checkcan();
}

Card treasurepanel::openBox() const {
  const auto& [below, good, grade] = treasurePrizeFor(rulesRandom.unit());
  give({good});
  // Whatever is not diamonds gets the key picture, so a prize in a third currency would need a
  // case here.
  return {.picture = good.currency == Currency::Diamond ? diaimg : deongeonkeyimg,
          .grade = grade,
          .caption = "X " + floatText(good.amount)};
}

void treasurepanel::finishOpening() const {
  // The deal may end after the panel was left; onEnable() hides the result view the next time.
  if (!enabled()) return;
  sound.startget();
  exitbtn->show();
  checkcan();
}

void treasurepanel::exitrandomboxpanel() const {
  sound.starttouch();
  randomboxpanel->hide();
  checkcan();
}

}  // namespace torimel
