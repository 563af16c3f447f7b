// One tab of the equipment panel: a kind's 25 items as a list, and one of them in detail, where it is
// upgraded, merged and put on. The canvas owns the widgets.
#pragma once

#include <array>

#include "store/data_controller.h"
#include "ui/hold_to_repeat.h"
#include "ui/views.h"

namespace torimel {

// The copies held, out of those that a merge takes.
struct CopiesView {
  BarView bar;
  Ref<Widget> enough;
};

struct CollectionCell {
  ItemCellView cell;
  CopiesView copies;
  Ref<Widget> tapcanupgradeicon, worn;
};

class CollectionPanel final : public Component {
 public:
  explicit CollectionPanel(EquipmentKind kind) : kind_(kind), keys_(data.eq(kind)) {}

  std::array<std::string_view, kItemsPerKind> namelist;
  std::array<CollectionCell, kItemsPerKind> cells;

  std::array<Ref<Widget>, kItemsPerKind> infoeqlist;
  std::array<Ref<Widget>, kGrades> gradeBackdrops;
  Ref<Text> name, infograde, infolevel, infotear, infoupgradecost;
  Ref<Text> infowearpower, infoweareffect, infohavepower;
  // Only orbs have an element.
  Ref<Text> orbthrtjd;
  CopiesView infocopies;
  Ref<Widget> canupgrade, canupgradeimg, max, canwear, usewear, cancompose, canallcompose;
  Ref<HoldToRepeat> repeat;

  // Opens the tab on the worn item.
  void open();
  void showinfo(int index);
  void upgrade();
  // Ends a held upgrade.
  void off() const;
  void compose();
  void allcompose();
  void wear();

  int shownIndex() const { return std::clamp(keys_.infopanelindex(), 0, kItemsPerKind - 1); }

 private:
  void onCreate() override;
  void changeuiall() const;
  void checkcaninfo() const;
  void showOffers() const;
  void showWorn() const;
  bool canUpgrade(int item) const;
  int mergesThatFit(int item) const;
  bool canMerge(int item) const;
  bool canMergeAny() const;
  void merge(int item);
  void finishMerging();

  EquipmentKind kind_;
  EquipmentKeys& keys_;
};

}  // namespace torimel
