// The monsters of the dungeons: how tough each kind is, how hard it hits and what its death brings.
#pragma once

#include "battle/battle_monster.h"
#include "battle/dungeons/dungeon.h"

namespace torimel {

// Of the basement or the pirate ship. Each kill adds the floor's stones to the run.
class FloorMonster final : public BattleMonster {
 public:
  FloorMonster(std::string figure, const FloorDungeon& floors)
      : BattleMonster(std::move(figure)), floors_(floors) {}

 private:
  Traits setUp() override;
  float nextBlow() override;
  void onDeath() override;

  const FloorDungeon& floors_;
};

// A spirit of the sanctuary. Each kill adds a shard of its element, and makes those that follow tougher.
class deongeon1monster final : public BattleMonster {
 public:
  deongeon1monster(std::string figure, int element)
      : BattleMonster(std::move(figure)), monsterindex(element) {}

 private:
  Traits setUp() override;
  float nextBlow() override;
  void onDeath() override;

  int monsterindex;
  // The round in which it came.
  int hitcount = 0;
};

// A slime. Only outlasting them all pays.
class deongeon2monster final : public BattleMonster {
 public:
  using BattleMonster::BattleMonster;

 private:
  Traits setUp() override;
  float nextBlow() override;
  void onDeath() override {}
};

// A boss whose armour weakens every hit, unless the hero can break it, and whose blows grow one after
// another.
class ArmoredBoss : public BattleMonster {
 public:
  using BattleMonster::BattleMonster;

 protected:
  void checkarmor(float armor);
  float weakened(float damage) const { return damage * armordamage * data.bosstotaldamage(); }
  // The factor of the next blow.
  float rage();

 private:
  float armordamage = 1;
  int hitcount = 0;
};

// The dragon cannot be killed: every hit becomes score.
class deongeon3monster final : public ArmoredBoss {
 public:
  using ArmoredBoss::ArmoredBoss;

 private:
  Traits setUp() override;
  float nextBlow() override { return 100 * rage(); }
  void suffer(Hit& hit) override;
  void onDeath() override {}
};

// The raid's boss, whose death clears the level.
class deongeon5monster final : public ArmoredBoss {
 public:
  using ArmoredBoss::ArmoredBoss;

 private:
  Traits setUp() override;
  float nextBlow() override;
  void suffer(Hit& hit) override;
  void onDeath() override;
};

}  // namespace torimel
