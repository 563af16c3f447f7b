/*
 * Works out what accessories cost and are worth, and rolls their enhancements and random stats,
 * directly on the saved data. An accessory's number decides its group, and the group decides which
 * material a price takes. The powers, costs and chances are stored values, so they are only as
 * fresh as the last setacestat: a change of level or ownership has to be followed by it, as
 * enhance does.
 */
#include "gear/accessories.h"

#include "platform/random.h"
#include "ui/formats.h"

namespace torimel {
namespace {

// Equipment accessories take the last item of their kind, and accessories 4 to 8 take the shards
// of elements 0 to 4.
Stock materialOf(int accessory) {
  if (accessory < kFirstElementAccessory) return data.equipment[accessory].item[kItemsPerKind - 1].count;
  if (accessory < kBossAccessory) return data.ele[accessory - kFirstElementAccessory].count;
  return accessory == kBossAccessory ? data.guildstone : data.pvpstone;
}

// `items`, `shards` or the fixed number of guild or duel stones, whichever the accessory's group takes.
AccessoryPrice priceOf(int accessory, float items, float shards, float stones) {
  constexpr float kRareStones = 200;
  const float need = accessory < kFirstElementAccessory ? items
                     : accessory < kBossAccessory       ? shards
                                                        : kRareStones;
  return {materialOf(accessory), need, stones};
}

// The two speeds grow more slowly than the other effects.
float effectPerLevel(int accessory) { return accessory == 0 || accessory == 3 ? 0.05f : 0.3f; }

// Protection matters only once the raise has failed. At a chance of 0.6, an unprotected try above
// level 0 raises in 60% of cases and keeps or drops in 20% each. Level 0 cannot drop, so the level
// never goes negative. The coin is drawn even then, so swapping the two conditions would shift the
// later draws.
Enhancement rollEnhancement(const AccessoryKeys& ace, bool protect) {
  if (rulesRandom.happens(ace.upgradeper.stored())) return Enhancement::Raised;
  if (protect) return Enhancement::Protected;
  return rulesRandom.below(2) == 1 || ace.level.stored() <= 0 ? Enhancement::Kept : Enhancement::Dropped;
}

}  // namespace

// A cloud copy lists the keys in the order of their first writes, so these go one value at a time.
void setacestat() {
  const auto level = [](const AccessoryKeys& ace) { return static_cast<float>(ace.level()); };
  const auto owned = [](const AccessoryKeys& ace) { return static_cast<float>(ace.index()); };
  // An unowned accessory has an index of 0, which zeroes its powers and costs but not its chance.
  // With an index of 1 and level 10, the stored values are an effect of 3 (0.5 for the two
  // speeds), a magic power of 12000, costs of 910 and 91, and a chance of 0.4.
  for (int n = 0; auto& ace : data.ace) ace.effectpower = level(ace) * effectPerLevel(n++) * owned(ace);
  for (auto& ace : data.ace) ace.magicpower = (static_cast<float>(900LL * ace.level()) + 3000) * owned(ace);
  for (auto& ace : data.ace) ace.upgradecost = (90 * level(ace) + 10) * owned(ace);
  for (auto& ace : data.ace) ace.safecost = (9 * level(ace) + 1) * owned(ace);
  for (auto& ace : data.ace) ace.upgradeper = level(ace) * -0.02f + 0.6f;
}

std::string heldAndNeeded(const Stock& stock, float need) {
  const std::string held = stock.counted() ? std::to_string(static_cast<int>(stock.held()))
                                           : floatText(static_cast<float>(stock.held()));
  return held + " / " + floatText(need);
}

bool AccessoryPrice::affordable() const {
  return material.covers(need) && canAfford(Currency::AceChdnjfStone, stones);
}

bool AccessoryPrice::pay() const {
  if (!affordable()) return false;
  data.acechdnjfstone -= stones;
  material.add(-need);
  return true;
}

AccessoryPrice craftingPrice(int accessory) { return priceOf(accessory, 2, 50, 1); }

AccessoryPrice transcendencePrice(int accessory) {
  const int done = data.ace[accessory].chdnjflevel();
  // The first three transcendences take 3, 4 and 5 items or 100, 200 and 400 shards, with 1, 2 and
  // 3 transcendence stones. The fixed number of rare stones does not rise.
  return priceOf(accessory, static_cast<float>(done) + 3, std::ldexp(100.0f, done),
                 static_cast<float>(done) + 1);
}

bool awaitsTranscendence(int accessory) {
  const AccessoryKeys& ace = data.ace[accessory];
  // The division drops the remainder. Below level 5 the left side is -1 and never matches; at
  // level 5 it is 0, which holds an accessory that has not been transcended. After one
  // transcendence the next halt is at level 10.
  return ace.level.stored() / kLevelsPerTranscendence - 1 == ace.chdnjflevel();
}

Enhancement enhance(int accessory, bool protect) {
  AccessoryKeys& ace = data.ace[accessory];
  const Enhancement outcome = rollEnhancement(ace, protect);
  // The try starts from the level that the panel shows, which is 0 until one has been stored.
  ace.level = ace.level.stored();
  if (outcome == Enhancement::Raised) ace.level += 1;
  if (outcome == Enhancement::Dropped) ace.level -= 1;
  setacestat();
  return outcome;
}

// Neighbouring grades leave a gap between their ranges, so a value belongs to one grade only.
StatRange randomStatRange(int slot, int grade) {
  constexpr std::array<StatRange, kGrades> kFractions{
      {{0.5f, 1}, {1.01f, 2}, {2.01f, 3}, {3.01f, 4}, {4.01f, 5}}},
      kWholes{{{0, 999}, {1001, 2999}, {3001, 4999}, {5001, 6999}, {7001, 9999}}};
  return (kRandomStatSlots.at(slot).whole ? kWholes : kFractions).at(grade);
}

std::string randomStatValueText(int slot, float value) {
  return kRandomStatSlots.at(slot).whole ? floatText(value) : changeper(value);
}

void rollRandomStat(int accessory, int slot) {
  RandomStatKeys& stat = data.ace[accessory].randomstat[slot];
  // The grade is stored first, because the range of the value is read from it.
  stat.grade = rulesRandom.pick(kRandomStatOdds);
  const auto [low, high] = randomStatRange(slot, stat.grade());
  stat.power = kRandomStatSlots[slot].whole
                   ? low + static_cast<float>(rulesRandom.below(toInt(high - low) + 1))
                   : rulesRandom.between(low, high);
}

}  // namespace torimel
