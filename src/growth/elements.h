// The five elements, raised by chance with their shards, and the crystal that caps them. The canvas owns the
// widgets.
#pragma once

#include <array>

#include "store/growth_keys.h"
#include "ui/views.h"

namespace torimel {

// Turns the levels of the elements and the crystal into the stored powers that the battle reads.
void setelestat();

class elementalpanel final : public Component {
 public:
  struct Element {
    // The level fills its bar at the cap.
    BarView level;
    Ref<Text> count, power, per, totalpower;
    Ref<Widget> canele;
    std::function<void()> celebrate, fizzle;
  };

  std::array<Element, kElements> ele;
  Ref<Text> elementallv, eletotalpower, levelCap;
  BarView eletotallevel;
  Ref<Widget> canchdnjf, maxchdnjf;
  std::function<void()> celebrate;

  void upgradeele(int n);
  void chdnjf();

 private:
  void onCreate() override;
  void onEnable() override { refresh(); }
  void refresh() const;
  void changeui() const;
  void changeele(int n) const;
};

}  // namespace torimel
