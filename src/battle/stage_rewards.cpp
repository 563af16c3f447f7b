/*
 * Pays for kills on the stage and sets the odds of equipment drops. A wave kill pays gold and then
 * makes a separate roll for each kind of drop, so one kill can bring several or none; report puts
 * each gain in the feed and, under the power-saving screen, in a tally. A boss kill pays fixed
 * kinds of reward and then unlocks the next stage.
 */
#include "battle/stage_rewards.h"

#include "battle/field.h"
#include "battle/spawner.h"
#include "platform/random.h"
#include "store/mission_progress.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr float kUpgradeStoneChance = 0.03f, kTreasureKeyChance = 0.01f, kSoulStoneChance = 0.001f;
constexpr int kBestDropGrade = 2;

// Reports a drop in the feed, and in its tally while the power-saving screen is open.
void report(std::string line, Loot loot, Saved<float>& tally, float amount) {
  notices().sendsystmenotice(std::move(line), loot);
  if (openPanel() == Panel::PowerSaving) tally += amount;
}

void dropEquipment() {
  const int tier = rulesRandom.below(kTiers), grade = equipmentDropGrade(data.mystage());
  const EquipmentKind kind = kEquipmentKinds[rulesRandom.below(std::size(kEquipmentKinds))];
  report(fmt::format("{}{}차{} 획득", hud().randomstatgradelist[grade], tier + 1, nameOf(kind)), kind,
         data.wjfwjsmodegettotaleq, 1);
  // Items are stored grade by grade, with the tiers in order inside each: grade 1, tier 2 is entry
  // kTiers + 2. Both count from 0, though the notice shows the tier from 1.
  data.eq(kind).item[kTiers * grade + tier].count += 1;
  spawner().equipmentDropped(kind);
}

}  // namespace

void payWaveKill() {
  const float gold = data.stagegold() * data.mytotaladdgold();
  data.gold += gold;
  report("골드 " + changefloat(gold) + " 획득", Currency::Gold, data.wjfwjsmodegettotalgold, gold);
  hud().changemoneyinstage();

  if (rulesRandom.happens(kUpgradeStoneChance)) {
    // Widened to 64 bits before multiplying, so that a high stage cannot overflow an int. Stage 9
    // pays 50.
    const std::int64_t stones = 5 * (data.mystage() + std::int64_t{1});
    data.upgradestone += static_cast<float>(stones);
    report(fmt::format("강화석 {} 획득", stones), Currency::UpgradeStone, data.wjfwjsahemgettotalupgradestone,
           static_cast<float>(stones));
  }
  if (rulesRandom.happens(kTreasureKeyChance)) {
    data.treasurekey += 1;
    report("보물열쇠 1개 획득", Currency::TreasureKey, data.wjfwjsmodegettotaltreasurekey, 1);
  }
  if (rulesRandom.happens(data.rankaddsoulstone() + kSoulStoneChance)) {
    data.soulstone += 1;
    report("영혼석 1개 획득", Currency::SoulStone, data.wjfwjsmodegettotalsoulstone, 1);
  }
  if (rulesRandom.happens(equipmentDropChance(data.mystage()))) dropEquipment();
  countStageKill();
}

void payBossKill() {
  const float gold = data.stagegold() * data.mytotaladdgold() * 10;
  // Worked out before maxstage rises below, so the pay is for the boss just beaten: 1000 stones at
  // maxstage 9.
  const std::int64_t stones = data.maxstage() * std::int64_t{100} + 100;
  data.gold += gold;
  data.upgradestone += static_cast<float>(stones);
  data.treasurekey += 10;
  data.magicstone += 1;
  hud().changemoneyinstage();
  notices().sendsystmenotice("골드" + changefloat(gold) + " 획득", Currency::Gold);
  notices().sendsystmenotice("보물열쇠조각 10개 획득", Currency::TreasureKey);
  notices().sendsystmenotice("신비의 돌 1개 획득", Currency::MagicStone);
  notices().sendsystmenotice(fmt::format("강화석 {} 획득", stones), Currency::UpgradeStone);

  // Compared before maxstage is raised. A hero on an earlier stage stays there, while the unlocked
  // limit still goes up by one.
  if (data.mystage() == data.maxstage()) data.mystage += 1;
  data.maxstage += 1;
  hud().completeQuest(QuestStep::BeatBoss);
  toast("Boss Clear !");
}

float equipmentDropChance(int stage) {
  // The inner division is between integers, so the chance rises once per world, not per stage:
  // stage 69 gives 6 * 0.0005 + 0.002 = 0.005. Stage 70 wraps back to 0.002, but its drops are a
  // grade higher.
  return static_cast<float>(wrapped(stage, kStagesPerCycle) / kStagesPerWorld) * 0.0005f + 0.002f;
}

int equipmentDropGrade(int stage) { return std::clamp(stage / kStagesPerCycle, 0, kBestDropGrade); }

}  // namespace torimel
