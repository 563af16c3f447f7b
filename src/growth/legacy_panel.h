// The legacy panel: six lasting bonuses, each raised by tries that take one of its items, and the draw that
// the items come from. The canvas owns the widgets.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "store/growth_keys.h"
#include "ui/card_draw.h"
#include "ui/views.h"

namespace torimel {

inline constexpr int kMaxLegacyLevel = 100;
// What an item is exchanged for once its legacy is at the cap.
inline constexpr int kLeftoverDiamonds = 125;

struct LegacyDraw {
  int cards;
  float price;
};
inline constexpr std::array kLegacyDraws{LegacyDraw{8, 1000}, LegacyDraw{40, 5000}};

class legacypanel final : public Singleton<legacypanel> {
 public:
  struct Entry {
    // What a draw shows for an item of this legacy.
    Card card;
    BarView level;
    Ref<Text> count, power, per;
    Ref<Widget> canlegacy, maxlegacy;
  };
  std::array<Entry, kLegacies> entries;

  // The active button of each of kLegacyDraws.
  std::array<Ref<Widget>, kLegacyDraws.size()> candraw;
  // Both draw buttons, and the mark that shows in their place once there is nothing left to draw.
  Ref<Widget> boxbtns, maxbox;
  Ref<Widget> randomboxpanel, canagain;
  Ref<CardDraw> boxposition;
  Ref<Text> cost;

  void upgradelegacy(int n) const;
  void nolegacy() const;

  void box(int kind);
  void again() { box(index_); }
  void exitrandomboxpanel() const;
  void nodia() const;

 private:
  void onCreate() override;
  void onEnable() override { changeui(); }
  void changeui() const;
  void changelegacy(int n) const;
  void checkcan() const;
  void checkcanagain() const;
  void finishDraw() const;

  // The kind of the last draw.
  int index_ = 0;
};

}  // namespace torimel
