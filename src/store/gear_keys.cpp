/*
 * Binds the equipment and accessory members to their keys and gives the derived ones formulas as
 * defaults. A formula is worked out at the read, so a kind's total follows its items and
 * eqtotalpower follows the four totals, until a formula's own key is written and that value takes
 * over. The formulas point at the objects they read, so those must stay where they were built.
 */
#include "store/gear_keys.h"

#include "store/key_macros.h"

namespace torimel {
namespace {

// The first two totals are factors and so begin at 1; the third is an amount.
Formula<float> randomStatTotal(const Family<AccessoryKeys>& ace, int slot) {
  // The lambda outlives this call, so it copies slot, while ace has to live as long as the formula
  // does.
  return {fmt::format("acerandomstat{}totalpower", slot), [&ace, slot] {
            float sum = slot < 2 ? 1 : 0;
            for (const AccessoryKeys& accessory : ace) {
              const RandomStatKeys& stat = accessory.randomstat[slot];
              // An index of 0 leaves the stat out. In slot 0, a single stat with index 1 and power
              // 0.2 makes the total 1.2.
              sum += stat.power() * stat.index();
            }
            return sum;
          }};
}

}  // namespace

// The kind is the subscript, so the words must stand in the order of the enumerators. Changing a
// word changes the keys, and values saved under the old ones are no longer found.
const char* keyWord(EquipmentKind kind) {
  constexpr const char* kWords[] = {"orb", "glove", "armor", "boot"};
  return kWords[static_cast<int>(kind)];
}

std::string_view nameOf(EquipmentKind kind) {
  constexpr std::string_view kNames[] = {"오브", "장갑", "로브", "신발"};
  return kNames[static_cast<int>(kind)];
}

ItemKeys::ItemKeys(const std::string& start, int n)
    : KEY_IN(start, level),
      KEY_IN(start, count),
      KEY_IN(start, index, n == 0),
      KEY_IN(start, havepower),
      KEY_IN(start, wearpower),
      KEY_IN(start, weareffect),
      KEY_IN(start, upgradecost) {}

EquipmentKeys::EquipmentKeys(const std::string& word)
    : item(kItemsPerKind, word + "{}"),
      myindex("my" + word + "index"),
      mywearpower("my" + word + "wearpower", 1),
      myweareffect("my" + word + "weareffect", 0.02f),
      KEY_IN(word, infopanelindex),
      FORMULA_IN(word, totalpower, total(item, &ItemKeys::havepower)) {}

RandomStatKeys::RandomStatKeys(const std::string& start)
    : KEY_IN(start, index), KEY_IN(start, grade), KEY_IN(start, power) {}

// Four of the formulas are multiplied by index, so they read 0 while it is 0. At level 10 and
// index 1, effectpower is 0.5, magicpower 12000, upgradecost 910, and safecost 91 for accessory 0
// but 31 for the others; upgradeper is 0.7 whatever the index.
AccessoryKeys::AccessoryKeys(const std::string& start, int n)
    : KEY_IN(start, index),
      KEY_IN(start, chdnjflevel),
      KEY_IN(start, level, 1),
      FORMULA_IN(start, effectpower, level() * 0.05f * index()),
      FORMULA_IN(start, magicpower, (real(level() * 900LL) + 3000) * index()),
      FORMULA_IN(start, upgradecost, (level() * 90.0f + 10) * index()),
      FORMULA_IN(start, safecost, (level() * (n == 0 ? 9.0f : 3.0f) + 1) * index()),
      FORMULA_IN(start, upgradeper, level() * -0.03f + 1),
      randomstat(kAccessoryRandomStats, start + "randomstat{}") {}

// The references orb to boot are bound through eq(), so equipment must be declared before them,
// and kEquipmentKinds must list the kinds in enumerator order. The four totals share a single 1:
// at 0.1 each, eqtotalpower is 1.4. eqboxgoalcount doubles with each level, from 300 at level 0 to
// 2400 at level 3.
GearKeys::GearKeys()
    : equipment(std::ssize(kEquipmentKinds),
                [](int kind) { return EquipmentKeys(keyWord(kEquipmentKinds[kind])); }),
      orb(eq(EquipmentKind::Orb)),
      glove(eq(EquipmentKind::Glove)),
      armor(eq(EquipmentKind::Armor)),
      boot(eq(EquipmentKind::Boot)),
      FORMULA(eqtotalpower,
              orb.totalpower() + 1 + glove.totalpower() + boot.totalpower() + armor.totalpower()),

      KEY(eqboxlevel),
      KEY(boxagainindex),
      KEY(geteqindex),
      KEY(eqboxmycount),
      FORMULA(eqboxgoalcount, std::ldexp(300.0f, eqboxlevel())),
      eqlevelrewardindex(4, "eqlevelreward{}index"),

      ace(kAccessories, "ace{}"),
      KEY(aceinfoindex),
      FORMULA(acetotalmagicpower, total(ace, &AccessoryKeys::magicpower)),
      acerandomstattotalpower(kAccessoryRandomStats,
                              [this](int slot) { return randomStatTotal(ace, slot); }) {}

}  // namespace torimel
