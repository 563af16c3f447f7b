// The entry panel of the element sanctuary, with its sweep. A sweep is paid in full as it is confirmed; the
// result panel only counts it up.
#pragma once

#include "battle/dungeons/dungeon.h"
#include "battle/dungeons/sweep_dialog.h"

namespace torimel {

class deongeon1panel final : public Component {
 public:
  Ref<Text> myenter, totalkillcount;
  Ref<Widget> canenter, canclear;
  SweepDialog sureclearpanel;

  Ref<Widget> clearpanelreward, getrewardbtn;
  Ref<Text> clealcounttext;
  std::array<Ref<Text>, kElements> rewardelecount;

  void changeui() const;
  void sureenter() const;

  void entersureclear();
  void deongeon0changesld();
  void cleardeongeon();
  void exitsureclearpanel() const;
  void exitrewardpanel() const;

 private:
  struct Batch {
    int element;
    std::int64_t shards;
  };

  void onEnable() override { changeui(); }
  void onDisable() override;
  static std::vector<Batch> payBatches(int sweeps);
  Routine clearpanelgetreward(std::vector<Batch> batches);
};

}  // namespace torimel
