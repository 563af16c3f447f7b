/*
 * Fills the widgets of a run from the saved data, picking the dungeon's own view by number. show()
 * sets up the place, the full countdown and the totals; showTime() and showTotals() refresh them,
 * and showEnd() opens the closing panel. Running totals and closing amounts share writeTotals()
 * where they show the same figures. No figures are kept here, so what is drawn is only as current
 * as the values saved at that moment.
 */
#include "battle/dungeons/run_display.h"

#include "ui/formats.h"

namespace torimel {
namespace {

std::string endTitle(Dungeon dungeon, bool won) {
  const std::string_view name = nameOf(dungeon);
  if (dungeon == Dungeon::Sanctuary) return fmt::format("{} 결과 !", name);
  if (hasFloors(dungeon))
    return fmt::format("{} 던전 {}층 클리어 {} !", name, levelOf(dungeon), won ? "성공" : "실패");
  const char* outcome = dungeon == Dungeon::DragonNest ? "결과" : won ? "클리어 !" : "클리어 실패";
  return fmt::format("{} {} 단계 {}", name, levelOf(dungeon), outcome);
}

// The sanctuary needs one text per element, the floor dungeons and the dragon's nest one in all.
// For the slime land and the raid nothing is written, so their list may be empty.
void writeTotals(Dungeon dungeon, const std::vector<Ref<Text>>& texts) {
  if (hasFloors(dungeon)) texts[0]->set(changefloat(floorsOf(dungeon).keys.nowtotalreward()));
  if (dungeon == Dungeon::DragonNest) texts[0]->set(changefloat(data.deongeon3nowdamage()));
  if (dungeon != Dungeon::Sanctuary) return;
  for (int element = 0; element < kElements; ++element)
    texts[element]->set(fmt::format("X {}", data.deongeon1elereward[element]()));
}

}  // namespace

void RunDisplay::show(Dungeon dungeon) const {
  const RunView& view = views[numberOf(dungeon)];
  view.deongeonbg->show();
  view.deongeonui->show();
  view.level->set(dungeon == Dungeon::Sanctuary ? std::string(nameOf(dungeon))
                                                : fmt::format("{} {} {}", nameOf(dungeon), levelOf(dungeon),
                                                              hasFloors(dungeon) ? "층" : "단계"));
  showTime(dungeon, runSeconds(dungeon));
  showTotals(dungeon);
}

void RunDisplay::hide() const {
  for (const RunView& view : views) {
    view.deongeonbg->hide();
    view.deongeonui->hide();
    view.deongeonend.root->hide();
    if (view.deongeondie.root) view.deongeondie.root->hide();
  }
}

void RunDisplay::showTime(Dungeon dungeon, int secondsLeft) const {
  const RunView& view = views[numberOf(dungeon)];
  view.resttime->set(fmt::format("{} 초", secondsLeft));
  // The casts keep the fraction: 15 of 60 seconds gives 0.25, where whole numbers would give 0.
  view.timeBar->set(static_cast<float>(secondsLeft) / static_cast<float>(runSeconds(dungeon)));
}

void RunDisplay::showTotals(Dungeon dungeon) const { writeTotals(dungeon, views[numberOf(dungeon)].totals); }

void RunDisplay::showEnd(Dungeon dungeon, bool won) const {
  const RunView& view = views[numberOf(dungeon)];
  // A lost run without a failure panel falls back on the result panel, where the fall picture, if
  // there is one, replaces the triumph.
  const EndPanel& panel = won || !view.deongeondie.root ? view.deongeonend : view.deongeondie;
  panel.root->show();
  if (panel.fall) {
    panel.triumph->show(won);
    panel.fall->show(!won);
  }
  panel.title->set(endTitle(dungeon, won));
  switch (dungeon) {
    case Dungeon::SlimeLand:
      if (won) showSlimeLandReward(deongeon2reward);
      break;
    case Dungeon::DragonNest:
      panel.amounts[0]->set(changefloat(kGoldPerScore * data.deongeon3nowdamage()));
      deongeon3myscore->set(changefloat(data.deongeon3nowdamage()));
      break;
    case Dungeon::Raid:
      // This reads the saved level, which settleAccount() raises after a win, so the order of the
      // two calls decides which level's diamonds appear.
      if (won) panel.amounts[0]->set(fmt::format("{:.0f}", raidDiamonds(data.deongeon5level())));
      break;
    default: writeTotals(dungeon, panel.amounts);
  }
}

void RunDisplay::showSlimeLandReward(const PrizeView& prize) const {
  const Reward reward = slimeLandReward();
  prize.name->set(std::string(nameOf(reward.currency)));
  prize.picture->picture = reward.currency == Currency::Diamond ? diaimg : deongeonkeyimg;
  prize.amount->set(changefloat(reward.amount));
}

}  // namespace torimel
