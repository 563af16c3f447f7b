// The saved values of the hero's growth. In a family's group, a member's key is the group's own start
// followed by the member's name: skill[3].level is "skill3level".
#pragma once

#include "store/family.h"

namespace torimel {

inline constexpr int kGrades = 5, kTopGrade = kGrades - 1;
// Fire, water, lightning, dark and light.
inline constexpr int kElements = 5;
inline constexpr int kSkills = 10, kPatterns = 8, kLegacies = 6, kCostumes = 3;
inline constexpr int kMaxHeroLevel = 1000;
// What each hero level gives.
inline constexpr std::int64_t kMagicPerLevel = 10, kHpPerLevel = 100;
inline constexpr float kCritChancePerLevel = 0.0003f, kCritDamagePerLevel = 0.0015f,
                       kGoldGainPerLevel = 0.0015f;

// What a rune or an accessory's random stat of one grade can roll, both ends included.
struct StatRange {
  float low, high;
};

struct PatternKeys {
  PatternKeys(const std::string& start, int n);

  Saved<int> level;
  Formula<float> power;
};

struct SkillKeys {
  SkillKeys(const std::string& start, int n);

  Saved<int> index, count, effect1index, effect2index;
  // Skill 0 reads 1 before its first upgrade, though level.stored() is 0.
  Saved<int> level;
  Formula<int> hitcount;
  Formula<float> per, power;
};

struct ElementKeys {
  explicit ElementKeys(const std::string& start);

  Saved<int> level, count;
  Formula<float> power;
};

struct LegacyKeys {
  LegacyKeys(const std::string& start, int n);

  Saved<int> level, count;
  Formula<float> power, upgradeper;
};

struct RuneSlotKeys {
  explicit RuneSlotKeys(const std::string& start);

  Saved<int> index, lock;
  Saved<float> magicpower, hp, addgold, skilldamage;
};

struct CostumeKeys {
  CostumeKeys(const std::string& start, int n);

  Saved<int> index;
  Family<RuneSlotKeys> rs;
  Formula<float> rscost, rsmagicpower, rshp, rsaddgold, rsskilldamage;
};

struct GrowthKeys {
  GrowthKeys();

  // The last level opens the class book, the accessories and the later dungeons.
  bool heroAtLastLevel() const { return herolevel() >= kMaxHeroLevel; }

  Saved<int> herolevel;
  Formula<float> heromagicpower, herohp, herocriper, herocridamage, heroaddgold, heroupgradecost;

  Saved<int> evloupgradelevel, evlorkrtjdlevel;
  Formula<float> evloupgrademagicpower, evloupgradecost;
  Formula<float> evlorkrtjdmagicpower, evlorkrtjdhp, evlorkrtjdaddgold, evlorkrtjdcost;

  Family<PatternKeys> patterun;
  Family<LegacyKeys> legacy;

  Family<SkillKeys> skill;
  Saved<int> skillinfopanelindex, skillboxlevel, skillagainindex;
  Saved<float> skillboxmycount;
  Formula<float> skillboxgoalcount;
  Family<Saved<int>> skillboxrewardindex;

  Family<ElementKeys> ele;
  Saved<int> elechdnjflevel;
  Formula<int> eletotallevel;
  Formula<float> elechdnjfpower, elechdnjfcost, eleupgradeper;

  Family<CostumeKeys> costume;
  Saved<int> mycostumeindex;
  Formula<float> costumemagicpower, costumehp, costumeaddgold, costumeskilldamagee;
};

}  // namespace torimel
