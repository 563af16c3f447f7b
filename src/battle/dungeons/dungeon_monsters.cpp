/*
 * Works out health and blows from the saved progress, and turns deaths or damage into stones,
 * shards, score or a cleared raid. A boss's setUp() must call checkarmor(), since weakened()
 * multiplies every later hit by the factor it leaves.
 */
#include "battle/dungeons/dungeon_monsters.h"

#include "battle/dungeons/dungeon_run.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"

namespace torimel {
namespace {

constexpr Vec2 kBossNumberHeights{3, 5};

float grown(float first, float factor, int times) { return first * raised(factor, times); }

}  // namespace

BattleMonster::Traits FloorMonster::setUp() { return {.hp = floors_.keys.hp()}; }

float FloorMonster::nextBlow() { return grown(floors_.firstHit, floors_.hitGrowth, floors_.keys.nowlevel()); }

void FloorMonster::onDeath() {
  const float stones = floors_.keys.onereward();
  floors_.keys.nowtotalreward += stones;
  floors_.keys.nowkillcount += 1;
  DungeonRun::Instance().changeuideongeon();
  notices().sendsystmenotice(fmt::format("{} {}개 획득", nameOf(floors_.stones), changefloat(stones)),
                             floors_.stones);
}

BattleMonster::Traits deongeon1monster::setUp() {
  // The round is kept from its arrival, so kills made meanwhile do not strengthen its blows. In
  // round 2 it has 100 × 2.5² = 625 health.
  hitcount = data.deongeon1round();
  return {.hp = grown(100, 2.5f, hitcount)};
}

float deongeon1monster::nextBlow() { return grown(100, 1.3f, hitcount); }

void deongeon1monster::onDeath() {
  data.deongeon1nowkill += 1;
  data.deongeon1round += 1;
  data.deongeon1elereward[monsterindex] += 1;
  DungeonRun::Instance().changeuideongeon();
  notices().sendsystmenotice(fmt::format("{} 획득", nameOf(shardOf(monsterindex))), shardOf(monsterindex));
}

BattleMonster::Traits deongeon2monster::setUp() {
  // In round 2 of level 1 this is (200 + 100) × 5 = 1500.
  return {.hp = grown(100 * static_cast<float>(data.deongeon2round()) + 100, 5, data.deongeon2mylevel())};
}

float deongeon2monster::nextBlow() { return grown(100, 1.3f, data.deongeon2mylevel()); }

void ArmoredBoss::checkarmor(float armor) {
  const float broken = data.bossarmorbreak();
  // Against armour of 5000, a break of 4990 makes the factor 1 / 10; a break of 5000 or more makes
  // it 1.
  armordamage = armor > broken ? 1 / (armor - broken) : 1;
}

// Counts before it multiplies, so the first blow already has 1.2 and the second 1.44.
float ArmoredBoss::rage() { return grown(1, 1.2f, ++hitcount); }

BattleMonster::Traits deongeon3monster::setUp() {
  checkarmor(kDragons[dragonLevel()].armor);
  return {.bar = Bar::None, .skillNumberHeights = kBossNumberHeights};
}

// A skill scores once for all its blows, and each of its numbers shows their sum.
void deongeon3monster::suffer(Hit& hit) {
  hit.damage = weakened(hit.damage) * static_cast<float>(hit.count);
  // The root flattens big hits, so four times the damage only doubles the score: 10000 against the
  // red dragon gives 100 × 10 = 1000.
  if (hit.damage > 0) data.deongeon3nowdamage += std::sqrt(hit.damage) * kDragons[dragonLevel()].scoreFactor;
  DungeonRun::Instance().changeuideongeon();
}

BattleMonster::Traits deongeon5monster::setUp() {
  checkarmor(rademonsterarmor[raidStep()]);
  return {.hp = data.deongeon5hp(), .bar = Bar::Boss, .skillNumberHeights = kBossNumberHeights};
}

float deongeon5monster::nextBlow() { return rage() * (1000 * static_cast<float>(levelOf(Dungeon::Raid))); }

void deongeon5monster::suffer(Hit& hit) {
  hit.damage = weakened(hit.damage);
  BattleMonster::suffer(hit);
}

void deongeon5monster::onDeath() { DungeonRun::Instance().clearRaid(); }

}  // namespace torimel
