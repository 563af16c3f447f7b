// The treasure boxes. Every box is rolled and credited in the step that takes the keys; the result view only
// shows them.
#pragma once

#include <array>

#include "online/live/goods.h"
#include "platform/widgets/text.h"
#include "ui/card_draw.h"

namespace torimel {

struct TreasurePrize {
  // The prize goes to a roll below this that no earlier prize has taken.
  float below;
  CurrencyGood good;
  // Of its frame.
  int grade;
};

inline constexpr std::array<TreasurePrize, 5> kTreasurePrizes{{
    {0.35f, {Currency::Diamond, 100}, 0},
    {0.6f, {Currency::Diamond, 300}, 1},
    {0.75f, {Currency::Diamond, 500}, 3},
    {0.9f, {Currency::DeongeonKey, 1}, 2},
    {1, {Currency::Diamond, 1000}, 4},
}};

// The prize for a roll from 0 to 1.
const TreasurePrize& treasurePrizeFor(float roll);

class treasurepanel final : public Component {
 public:
  // An active button that opens so many boxes.
  struct Opener {
    int boxes;
    Ref<Widget> button;
  };

  // The panel and the result view each show the keys and have their own openers.
  std::vector<Ref<Text>> mytreasurekey;
  std::vector<Opener> openers;
  Ref<Widget> randomboxpanel, exitbtn;
  Ref<CardDraw> boxposition;
  Picture diaimg, deongeonkeyimg;

  void box(int count);
  void exitrandomboxpanel() const;

 private:
  void onCreate() override;
  void onEnable() override;
  void checkcan() const;
  Card openBox() const;
  void finishOpening() const;
};

}  // namespace torimel
