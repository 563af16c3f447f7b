// The skill panel: it spends copies of a skill on its levels and sells them for upgrade stones. The canvas
// owns the widgets.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "store/growth_keys.h"
#include "ui/views.h"

namespace torimel {

class skillpanel final : public Singleton<skillpanel> {
 public:
  // One skill: what is said of it, and its entry in the list.
  struct Entry {
    std::string name, info, lv10effect, lv20effect;
    Picture picture;
    // Upgrade stones for each copy.
    float sellcost = 0;

    Ref<Text> tapskilllevel;
    BarView tapskillcount;
    Ref<Widget> taplockpanel, tapcanupgradeicon, canupgrade, selected;
  };
  std::array<Entry, kSkills> entries;

  Ref<Image> boxskillimg, boxskillcostimg, boxskillboximg;
  Ref<Text> infoname, infograde, infothrtjd, infoskillinfo, infoskillpower, infoskillhitcount, infoskillper;
  Ref<Text> infolv10effect, infolv20effect, infosellcost, infoskillcount;
  Ref<Widget> cansell;
  // Hears which skill the details are about, each time they are written.
  std::function<void(int skill)> onDetails;

  void showskillinfo(int n) const;
  void upgrade(int n) const;
  void noskill() const;
  void sell() const;

 private:
  void onCreate() override;
  void onEnable() override;
  void changeuiall() const;
  void changeuiindex(int n) const;
};

}  // namespace torimel
