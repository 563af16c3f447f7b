// The event that exchanges soul stones for diamonds, dungeon keys, the top equipment and transcendence
// stones.
#pragma once

#include <array>

#include "online/live/goods.h"
#include "ui/views.h"

namespace torimel {

inline constexpr int kSoulStoneItems = 7;
// The one item with a daily limit.
inline constexpr int kSoulStoneKeyItem = 1;

struct SoulStoneItem {
  // The price and the good of one unit.
  int cost;
  Good good;
  std::string_view name, toastLabel;
};

extern const std::array<SoulStoneItem, kSoulStoneItems> kSoulStoneExchanges;

// Sits on its page and refreshes it whenever it is shown.
class eventsoulstoneshoppanel final : public Component {
 public:
  Ref<Text> deongeonkeycount;
  std::array<Ref<Widget>, kSoulStoneItems> canbtn;

  // The view that asks how many, with a picture for each item.
  Ref<Widget> surebuypanel;
  Ref<Slider> suresld;
  Ref<Text> surename, surebuycount, sureneedcount;
  std::array<Ref<Widget>, kSoulStoneItems> itemimg;

  void buy(int item);
  void changesld();
  void surebuy() const;
  void exitbuypanel() const;
  void nosoulstone() const;

 private:
  void onCreate() override;
  void onEnable() override { check(); }
  void onDisable() override;
  void check() const;
  void changesure();

  int buycount = 0;
};

}  // namespace torimel
