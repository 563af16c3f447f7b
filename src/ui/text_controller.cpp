/*
 * Fills the shared texts from the saved data and moves the beginner quest along. A quest step
 * becomes done either through completeQuest() or because checkquest() finds it in the saved state;
 * getrewardquest() then pays and goes to the next step. Balances are redrawn per panel, from the
 * list that showBalance() built.
 */
#include "ui/text_controller.h"

#include "platform/markup.h"
#include "ui/formats.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

// Whether the saved state shows a step as done, even though its action was not seen.
bool alreadyDone(QuestStep step) {
  switch (step) {
    case QuestStep::RaiseHeroLevel: return data.herolevel() >= 2;
    case QuestStep::BeatBoss: return data.maxstage() >= 2;
    case QuestStep::UpgradePattern: return data.magicstone() < 1;
    case QuestStep::DrawEquipment: return data.eqboxmycount() > 0;
    case QuestStep::DrawSkill: return data.skillboxmycount() > 0;
    case QuestStep::CraftDungeonKey: return data.deongeonkey() >= 1;
    // Nothing saved is consulted for this step, so it waits for completeQuest().
    case QuestStep::DrawLegacy: return false;
    case QuestStep::WatchBuffAd: return data.buffadcount() == 1 || data.adskipindex() == 1;
    case QuestStep::WatchDiamondAd: return data.diaadcount() == 1 || data.adskipindex() == 1;
  }
  return false;
}

}  // namespace

void TextController::onStart() {
  checkquest();
  changemoneyinstage();
  changeinfo();
  // The map is sorted by StatWriter, so the writers run in the enum's order, whatever order they
  // were registered in.
  for (const auto& [turn, write] : writers_) write();
}

void TextController::changemoney(Panel panel) const {
  for (const Balance& shown : balances_) {
    if (shown.panel == panel) shown.text->set(changefloat(balance(shown.currency)));
  }
}

void TextController::changeinfo() const {
  mynickname->set(literal(data.mynickname()));
  mytotalpower->set(changefloat(data.mytotalpower()));
}

void TextController::completeQuest(QuestStep step) const {
  // An action belonging to another step is ignored, so doing it early counts only if alreadyDone()
  // can tell later.
  if (data.questindex() != static_cast<int>(step)) return;
  data.questcount = 1;
  checkquest();
}

void TextController::checkquest() const {
  const int step = data.questindex();
  questpanel->show(step >= 0 && step < kQuestSteps);
  // Past this point the step is a valid index into questinfolist.
  if (!questpanel->shown()) return;
  if (alreadyDone(static_cast<QuestStep>(step))) data.questcount = 1;
  questcount->set(fmt::format("( {} / 1 )", data.questcount()));
  questinfo->set(questinfolist[step]);
  questlevel->set(fmt::format("Quest - {}", step + 1));
  questcanget->show(data.questcount() != 0);
}

void TextController::getrewardquest() const {
  // With nothing earned or no step left, only the box is redrawn.
  if (data.questcount() == 0 || data.questindex() >= kQuestSteps) return checkquest();
  sound.startget();
  data.diamond += kQuestReward;
  changemoneyinstage();
  // Cleared before the step moves on, or the next quest would start out as done.
  data.questcount = 0;
  data.questindex += 1;
  questpanel->reshow();
  checkquest();
}

const std::string& worldName(int stage) {
  return data.worldnamelist.at(
      std::clamp(stage / kStagesPerWorld, 0, static_cast<int>(data.worldnamelist.size()) - 1));
}

std::string stageLabel() {
  // The remainder counts from zero and the label from one: a remainder of 2 shows as 3.
  return fmt::format("{}- {}", worldName(data.maxstage()), data.maxstage() % kStagesPerWorld + 1);
}

}  // namespace torimel
