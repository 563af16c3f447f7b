/*
 * Defines the one `data` object and the formulas that join its groups of saved values into the
 * hero's totals and the event's points. The totals build on each other: magic power feeds
 * mytotaldamage, which feeds both damage and combatPower. A change to a lower formula therefore
 * moves the ones above it.
 */
#include "store/data_controller.h"

#include "platform/random.h"
#include "platform/scene.h"
#include "store/key_macros.h"

namespace torimel {
namespace {

// Only the first ten items of a kind, and the first ten accessories, earn upgrade points.
template <class Group>
std::int64_t firstTenLevels(const Family<Group>& family) {
  // The family must have members 0 to 9, or its operator[] throws std::out_of_range. The sum is 64
  // bits wide, so ten large levels fit.
  std::int64_t sum = 0;
  for (int n = 0; n < 10; ++n) sum += family[n].level();
  return sum;
}

}  // namespace

// The formulas capture its address, so it has to stay where it is; Family's deleted copy
// constructor keeps it from being copied.
DataController data;

WalletKeys::WalletKeys()
    : KEY(gold),
      KEY(diamond),
      KEY(magicstone),
      KEY(upgradestone),
      KEY(soulstone),
      KEY(dice),
      KEY(specialpoint),
      KEY(aceupgradestone),
      KEY(acesafestone),
      KEY(acechdnjfstone),
      KEY(guildstone),
      KEY(pvpstone),
      KEY(treasurekey),
      KEY(deongeonkey) {}

// Numbering starts at 0, so the coupon keys are coupon0index and coupon1index.
InterfaceKeys::InterfaceKeys()
    : KEY(uiindex),
      KEY(questindex),
      KEY(questcount),
      couponindex(2, "coupon{}index"),
      KEY(changescreenrate),
      KEY(bgmsound, kFullVolume),
      KEY(uisound, kFullVolume),
      KEY(effectsound, kFullVolume),
      KEY(mytotalpower2, 10) {}

void InterfaceKeys::setVolumes(float volume) {
  for (Saved<float>* channel : {&bgmsound, &uisound, &effectsound}) *channel = volume;
}

// The base classes are built first, so their saved values exist before the formulas that read
// them. Most bonuses are fractions with 1 added, so that a bonus of 0 changes nothing.
DataController::DataController()
    : FORMULA(mytotalmagicpower,
              costumemagicpower() *
                  ((heromagicpower() + evloupgrademagicpower() + legacy[0].power() + acetotalmagicpower()) *
                   (patterun[7].power() + 1)) *
                  (evlorkrtjdmagicpower() + 1)),
      thrtjdtotalpower(
          "thrtjdtotalpower", [this] { return elechdnjfpower() + 1 + ace[10].effectpower(); },
          [this](float read) { return read * acerandomstattotalpower[1](); }),
      mytotaldamage(
          "mytotaldamage",
          [this] {
            // Pattern power 0.2 and equipment power 0.5 multiply by 1.2 * 1.5 = 1.8. The four worn
            // pieces have no 1 added, so a wear power of 0 would make the whole product 0.
            return mytotalmagicpower() * (patterun[0].power() + 1) * (eqtotalpower() + 1) *
                   orb.mywearpower() * glove.mywearpower() * armor.mywearpower() * boot.mywearpower();
          },
          [this](float read) {
            // buffpower also enters attack speed, move speed and added gold, so a change to it
            // moves several totals at once, and combat power through more than one factor.
            return read * thrtjdtotalpower() * acerandomstattotalpower[0]() * buffpower();
          }),
      randomdamage("randomdamage", [] { return rulesRandom.between(0.8f, 1.2f); }),
      FORMULA(damage, mytotaldamage() * randomdamage()),
      thrtjdpower(kElements,
                  [this](int n) {
                    // Element 0 uses ace[4] and element 4 uses ace[8]; ace[9] and ace[10] serve
                    // boss damage and the elements' total. The inner lambda copies n because the
                    // formula outlives this call.
                    return Formula<float>(fmt::format("thrtjd{}power", n), [this, n] {
                      return ele[n].power() + 1 + ace[n + 4].effectpower();
                    });
                  }),
      FORMULA(mytotalcridamage, (herocridamage() + 1.5f + legacy[2].power()) * (patterun[4].power() + 1)),
      FORMULA(mytotalcriper, herocriper() + 0.2f + legacy[3].power()),
      FORMULA(mytotalattackspeed, buffpower() + patterun[2].power() + orb.myweareffect() + legacy[5].power() +
                                      ace[0].effectpower()),
      FORMULA(mytotalmovespeed,
              buffpower() + patterun[3].power() + boot.myweareffect() + ace[3].effectpower()),
      FORMULA(mytotalhp, costumehp() * ((herohp() + legacy[1].power()) * (patterun[6].power() + 1)) *
                             (evlorkrtjdhp() + 1) * (armor.myweareffect() + 1) * (ace[2].effectpower() + 1)),
      FORMULA(mytotaladdgold,
              costumeaddgold() *
                  ((heroaddgold() + 1 + legacy[4].power()) * buffpower() * (patterun[5].power() + 1)) *
                  (rankaddgold() + 1) * (evlorkrtjdaddgold() + 1) * (ace[1].effectpower() + 1) *
                  (glove.myweareffect() + 1)),
      FORMULA(mytotalskilldamage, costumeskilldamagee() * (patterun[1].power() + 1)),
      FORMULA(bosstotaldamage, ace[9].effectpower() + 1),
      FORMULA(bossarmorbreak, acerandomstattotalpower[2]() + 1000),
      FORMULA(mytotalpower, combatPower()),

      FORMULA(eventevolupgradepointcount, evloupgradelevel()),
      FORMULA(eventeleupgradepointcount, real(total<std::int64_t>(ele, &ElementKeys::level) * 2)),
      eventequipmentupgradepointcount(
          equipment.size(),
          [this](int kind) {
            // Ten items whose levels add up to 30 give 120 points. Accessories count differently:
            // ten at level 1 give 10 * 100 - 1000 = 0, so only levels beyond those add points.
            return Formula<float>(fmt::format("event{}upgradepointcount", keyWord(kEquipmentKinds[kind])),
                                  [this, kind] { return real(firstTenLevels(equipment[kind].item) * 4); });
          }),
      FORMULA(eventskillupgradepointcount, real(total<std::int64_t>(skill, &SkillKeys::level) * 50)),
      FORMULA(eventlegacyupgradepointcount, real(total<std::int64_t>(legacy, &LegacyKeys::level) * 15)),
      FORMULA(eventaceupgradepointcount, real(firstTenLevels(ace) * 100 - 1000)),
      FORMULA(eventtotalupgradepointcount, totalUpgradePoints()) {}

float DataController::combatPower() const {
  // The square root means that four times the damage only doubles the power. Reading mytotaldamage
  // and not damage keeps the random factor out, and each added 1 keeps a level of 0 from wiping
  // out the product. The LL widens the sum, so the highest int level does not overflow.
  const float strength = std::sqrt(mytotaldamage()) * mytotalcridamage() * (mytotalcriper() + 1) *
                         (eletotallevel() * 0.001f + 1) * real(herolevel() + 1LL) *
                         real(evlorkrtjdlevel() + 1LL) *
                         real(total<std::int64_t>(patterun, &PatternKeys::level) + 1);
  // Float products round by their grouping, so regrouping the factors can change the last digits.
  return mytotalattackspeed() * (mytotalmovespeed() * strength);
}

float DataController::totalUpgradePoints() const {
  // Added in a fixed order, with one term for each kind of equipment, as float sums also round by
  // order.
  float points = eventevolupgradepointcount() + eventeleupgradepointcount();
  for (const auto& kind : eventequipmentupgradepointcount) points += kind();
  return points + eventskillupgradepointcount() + eventlegacyupgradepointcount() +
         eventaceupgradepointcount();
}

// The battle scales its places and sizes by the screen factor. The view is scaled with them, so figures and
// scenery take the same share of the screen's height on every shape of screen.
void DataController::enterMainScene(Camera& camera) {
  // The steps depend on each other: the factor is stored before the size reads it, and the size is
  // set before high and width are taken from it.
  uiindex = 0;
  changescreenrate = camera.aspect() / Camera::kWideAspect;
  // Starts from a new camera's size and not this one's, so entering the scene again does not scale
  // twice. Half of the wide aspect gives the factor 0.5 and half the default size.
  camera.orthographicSize = Camera().orthographicSize * changescreenrate();
  high = camera.orthographicSize;
  // With a half height of 5 and an aspect of 1.5, the half width is 7.5.
  width = high * camera.aspect();
}

}  // namespace torimel
