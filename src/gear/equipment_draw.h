// The draw panel's first tab. Buttons 0 to 3 are the small draws of the four kinds, and 4 to 7 the large
// ones.
#pragma once

#include <optional>

#include "ui/draw_box.h"

namespace torimel {

class EqRandomboxpanel final : public DrawBox {
 public:
  // A level reward is one copy of this item of every kind.
  static constexpr int itemOfReward(int reward) { return 8 + 4 * reward; }

  EqRandomboxpanel();

  // The chance of each tier, the same at every level.
  std::array<float, kTiers> eqboxgradeper{};
  std::function<Picture(EquipmentKind, int item)> itemPicture;

  void nodia() const override;
  void showperpanel() override;

 private:
  // The four kinds take turns along the offers.
  static EquipmentKind kindOf(int offer);
  std::vector<Card> roll(int index) override;
  bool roomFor(int index) const override;
  Card rollCell(EquipmentKind kind) const;
  void revealed() override;
  void grantReward(int index) override;
  void showProgress(const BarView& bar) const override;

  // The kind of which the draw being revealed has put on a better item.
  std::optional<EquipmentKind> newlyWorn_;
};

}  // namespace torimel
