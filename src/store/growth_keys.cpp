/*
 * Binds the hero's growth values to their keys and derives powers, chances and costs from the
 * saved levels. The tables at the top hold the amounts that differ by pattern, legacy or skill,
 * and the constructors pick a row by the group's number n. Group formulas feed the totals in
 * GrowthKeys, so a changed level or rune shows at the next read, unless a formula's own key has
 * been written, which then stands in its place.
 */
#include "store/growth_keys.h"

#include "platform/math.h"
#include "store/class_book_terms.h"
#include "store/key_macros.h"

namespace torimel {
namespace {

// Power for one level of each pattern, by its number. An entry missing at the end would be 0
// without any compiler error.
constexpr float kPatternPower[kPatterns] = {0.05f, 0.05f, 0.02f, 0.02f, 0.05f, 0.1f, 0.05f, 0.05f};
// The first two legacies give whole amounts and the rest fractions: at level 10, legacy 0 gives
// 1000 and legacy 2 gives 0.1.
constexpr float kLegacyPower[kLegacies] = {100, 200, 0.01f, 0.005f, 0.02f, 0.02f};

// What a skill reads until its values are first written.
struct SkillDefaults {
  // effectHits and effectPower are multiplied by effect1index and effect2index; the other pairs
  // are a base and what each level adds to it.
  int hits, effectHits;
  float chancePerLevel, chance, powerPerLevel, power, effectPower;
};
// The rows are filled by position, so a reordered field in SkillDefaults would silently change the
// meaning of the numbers.
constexpr SkillDefaults kSkillDefaults[kSkills] = {
    {2, 1, 0.001f, 0.05f, 0.04f, 0.8f, 1},   {2, 1, 0.001f, 0.05f, 0.05f, 1, 1},
    {3, 1, 0.001f, 0.04f, 0.1f, 1.5f, 1.5f}, {3, 1, 0.001f, 0.04f, 0.13f, 2, 1.5f},
    {4, 1, 0.001f, 0.03f, 0.3f, 3, 2},       {4, 1, 0.001f, 0.03f, 0.4f, 4, 2},
    {5, 1, 0.0005f, 0.02f, 0.9f, 6, 3},      {5, 1, 0.0005f, 0.02f, 1.1f, 8, 3},
    {6, 2, 0.0005f, 0.01f, 2, 12, 5},        {6, 2, 0.0005f, 0.01f, 4, 20, 5}};

}  // namespace

PatternKeys::PatternKeys(const std::string& start, int n)
    : KEY_IN(start, level), FORMULA_IN(start, power, level() * kPatternPower[n]) {}

// For skill 2 at level 10 with both effect indices at 1, hitcount is 1 * 1 + 3 = 4, per is 0.01 +
// 0.04 = 0.05, and power is (1 + 1.5) * (1.5 + 1) = 6.25.
SkillKeys::SkillKeys(const std::string& start, int n)
    : KEY_IN(start, index),
      KEY_IN(start, count),
      KEY_IN(start, effect1index),
      KEY_IN(start, effect2index),
      KEY_IN(start, level, n == 0),
      FORMULA_IN(start, hitcount,
                 toInt(real(effect1index()) * kSkillDefaults[n].effectHits + kSkillDefaults[n].hits)),
      FORMULA_IN(start, per, level() * kSkillDefaults[n].chancePerLevel + kSkillDefaults[n].chance),
      FORMULA_IN(start, power,
                 (level() * kSkillDefaults[n].powerPerLevel + kSkillDefaults[n].power) *
                     (effect2index() * kSkillDefaults[n].effectPower + 1)) {}

ElementKeys::ElementKeys(const std::string& start)
    : KEY_IN(start, level), KEY_IN(start, count), FORMULA_IN(start, power, level() * 0.01f) {}

// upgradeper falls by 0.009 a level, from 1 at level 0 to 0.55 at level 50.
LegacyKeys::LegacyKeys(const std::string& start, int n)
    : KEY_IN(start, level),
      KEY_IN(start, count),
      FORMULA_IN(start, power, level() * kLegacyPower[n]),
      FORMULA_IN(start, upgradeper, level() * -0.009f + 1) {}

RuneSlotKeys::RuneSlotKeys(const std::string& start)
    : KEY_IN(start, index),
      KEY_IN(start, lock),
      KEY_IN(start, magicpower),
      KEY_IN(start, hp),
      KEY_IN(start, addgold),
      KEY_IN(start, skilldamage) {}

// Costume 0 has 4 rune slots, costume 1 has 5 and costume 2 has 6, with keys such as
// "costume0rs3lock". The formulas sum over rs, whose slots read 0 until they are written.
CostumeKeys::CostumeKeys(const std::string& start, int n)
    : KEY_IN(start, index, n == 0),
      rs(4 + n, start + "rs{}"),
      FORMULA_IN(start, rscost, total(rs, &RuneSlotKeys::lock, 1.0f)),
      FORMULA_IN(start, rsmagicpower, total(rs, &RuneSlotKeys::magicpower)),
      FORMULA_IN(start, rshp, total(rs, &RuneSlotKeys::hp)),
      FORMULA_IN(start, rsaddgold, total(rs, &RuneSlotKeys::addgold)),
      FORMULA_IN(start, rsskilldamage, total(rs, &RuneSlotKeys::skilldamage)) {}

// heroupgradecost is 100 at level 1 and 102 at level 2; 1LL keeps the subtraction in 64 bits
// whatever level was saved. skillboxgoalcount doubles with each level, from 100 to 800 at level 3,
// and elechdnjfcost rises by 250, from 250 to 1000 at level 3. eletotallevel is summed in 64 bits
// before it becomes an int. costumeskilldamagee is written out because its key has one e fewer
// than its name, and FORMULA would make the key from the name.
GrowthKeys::GrowthKeys()
    : KEY(herolevel, 1),
      FORMULA(heromagicpower, real(herolevel() * kMagicPerLevel)),
      FORMULA(herohp, real(herolevel() * kHpPerLevel)),
      FORMULA(herocriper, herolevel() * kCritChancePerLevel),
      FORMULA(herocridamage, herolevel() * kCritDamagePerLevel),
      FORMULA(heroaddgold, herolevel() * kGoldGainPerLevel),
      FORMULA(heroupgradecost, raised(1.02f, herolevel() - 1LL) * 100),

      KEY(evloupgradelevel),
      KEY(evlorkrtjdlevel),
      FORMULA(evloupgrademagicpower, evloupgradelevel() * kMagicPerBookLevel),
      FORMULA(evloupgradecost, raised(kBookPriceGrowth, evloupgradelevel()) * kFirstBookPrice),
      FORMULA(evlorkrtjdmagicpower, evlorkrtjdlevel()),
      FORMULA(evlorkrtjdhp, evlorkrtjdlevel()),
      FORMULA(evlorkrtjdaddgold, evlorkrtjdlevel()),
      FORMULA(evlorkrtjdcost, evlorkrtjdlevel() * kAwakeningPrice),

      patterun(kPatterns, "patterun{}"),
      legacy(kLegacies, "legacy{}"),

      skill(kSkills, "skill{}"),
      KEY(skillinfopanelindex),
      KEY(skillboxlevel),
      KEY(skillagainindex),
      KEY(skillboxmycount),
      FORMULA(skillboxgoalcount, std::ldexp(100.0f, skillboxlevel())),
      skillboxrewardindex(8, "skillbox{}rewardindex"),

      ele(kElements, "ele{}"),
      KEY(elechdnjflevel),
      FORMULA(eletotallevel, total<std::int64_t>(ele, &ElementKeys::level)),
      FORMULA(elechdnjfpower, elechdnjflevel()),
      FORMULA(elechdnjfcost, real(elechdnjflevel() * 250LL + 250)),
      FORMULA(eleupgradeper, 1 - 0.05f * elechdnjflevel()),

      costume(kCostumes, "costume{}"),
      KEY(mycostumeindex),
      FORMULA(costumemagicpower, total(costume, &CostumeKeys::rsmagicpower, 1.0f)),
      FORMULA(costumehp, total(costume, &CostumeKeys::rshp, 1.0f)),
      FORMULA(costumeaddgold, total(costume, &CostumeKeys::rsaddgold, 1.0f)),
      costumeskilldamagee("costumeskilldamage",
                          [this] { return total(costume, &CostumeKeys::rsskilldamage, 1.0f); }) {}

}  // namespace torimel
