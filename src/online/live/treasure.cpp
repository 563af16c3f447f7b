#include "online/live/treasure.h"

#include "platform/random.h"
#include "store/data_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/reward_goals.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

float keysFor(int boxes) { return static_cast<float>(boxes * kKeysPerTreasureBox); }

}  // namespace

int treasurePrizeFor(float roll) {
  int prize = 0;
  while (prize + 1 < std::ssize(kTreasurePrizes) && roll >= kTreasurePrizes[prize].below) ++prize;
  return prize;
}

void treasurepanel::onEnable() {
  randomboxpanel->hide();
  checkcan();
}

void treasurepanel::checkcan() const {
  mytreasurekey->set(std::to_string(data.treasurekey()));
  for (const Opener& opener : openers)
    opener.button->show(canAfford(Currency::TreasureKey, keysFor(opener.boxes)));
}

void treasurepanel::box(int count) {
  if (spend(Currency::TreasureKey, keysFor(count))) {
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
  const int prize = treasurePrizeFor(rulesRandom.unit());
  const CurrencyGood& good = kTreasurePrizes[prize].good;
  give({good});
  return {.picture = good.currency == Currency::Diamond ? diaimg : deongeonkeyimg,
          .grade = prize,
          .caption = "X " + floatText(good.amount)};
}

void treasurepanel::finishOpening() const {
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
