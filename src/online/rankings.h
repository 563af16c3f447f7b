// The two rankings: posting the player's scores, the bonuses that the combat-power rank earns, and the panel.
#pragma once

#include <array>

#include "platform/singleton.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace torimel {

// What a player gets whose rank lies within the top `share` of all.
struct RankBonus {
  float share, gold, soulstone;
};

inline constexpr std::array<RankBonus, 6> kRankBonuses{{{0.01f, 2, 0.001f},
                                                        {0.05f, 1, 0.0007f},
                                                        {0.15f, 0.7f, 0.0005f},
                                                        {0.3f, 0.5f, 0.0003f},
                                                        {0.5f, 0.3f, 0.0002f},
                                                        {0.8f, 0.1f, 0.0001f}}};

RankBonus rankBonusFor(float share);

// The texts of one player's entry.
struct rankprf {
  Ref<Text> myrank, mynickname, myscore;
};

class BackEndRankingpanel final : public Singleton<BackEndRankingpanel> {
 public:
  // Adds a row to a list; `own` marks the player's.
  std::function<rankprf(Widget& list, int rank, bool own)> mytotalpowerrankprf;
  Ref<ScrollView> mytotalpowerrankprfposition, mydeongeon3damagerankprfposition;
  // Shared by both tabs.
  rankprf ownEntry;
  Ref<Text> goldBonus, soulStoneBonus;
  Ref<Widget> rankingloadingpanel, rankrewardpanel;
  // One for each of kRankBonuses; the player's own is shown.
  std::vector<Ref<Widget>> bonusMarks;

  // The scores are posted once in each ten minutes of the server's day.
  static int slotNow();
  void updateranking() const;
  // Posts again, in a later step, each score whose call had no time left in the step of updateranking.
  void postOwed() const;

  void showmypowerrankingpanel() const;
  void showmydeongeon3rankingpanel() const;
  void enterrewardpanel() const;

 private:
  void onStart() override { updateranking(); }
  static void updatemypowerranking();
  static void updatemydeongeon3ranking();
  void showRanking(const std::string& ranking, ScrollView& list, const std::string& afterOwnRank) const;

  mutable bool powerOwed_ = false, dungeon3Owed_ = false;
};

}  // namespace torimel
