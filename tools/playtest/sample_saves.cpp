/*
 * Fills the shared `data` with progressively larger saves, each grown from the one before: late()
 * begins with middling(), and huge() begins with late(). A later stage sets only what differs, so
 * its own lines must stay after that call or the earlier values would win. loadSample writes them
 * from inside the main scene, then restarts the game and enters it again.
 */
#include "playtest/sample_saves.h"

#include "growth/skill_power.h"
#include "store/currency.h"
#include "store/data_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

void grantEverything(float amount) {
  for (int currency = 0; currency < kCurrencies; ++currency) grant(static_cast<Currency>(currency), amount);
}

// Fills the first `items` of each kind and leaves later ones as they were. `items` must be at
// least 1, or myindex would become -1. The counts go round in fives: with `copies` at 1 they are
// 1, 2, 3, 4, 5, 1 and so on.
void ownEquipment(int items, int level, int copies) {
  for (EquipmentKeys& kind : data.equipment) {
    for (int n = 0; n < items; ++n) {
      kind.item[n].index = 1;
      kind.item[n].level = level;
      kind.item[n].count = copies + n % 5;
    }
    kind.myindex = items - 1;
  }
}

void learnSkills(int skills, int level, int copies) {
  for (int n = 0; n < skills; ++n) {
    data.skill[n].index = 1;
    data.skill[n].level = level;
    data.skill[n].count = copies + 3 * n;
    // The comparison gives 1 from that level up and 0 below it, so a call with a lower level also
    // clears the effect.
    data.skill[n].effect1index = level >= kMoreHitsLevel;
    data.skill[n].effect2index = level >= kDoublePowerLevel;
  }
}

void middling() {
  grantEverything(40);
  data.gold = 2.5e7f;
  data.diamond = 48000;
  data.upgradestone = 124500;
  data.soulstone = 350;
  data.questindex = kQuestSteps;
  data.herolevel = 420;
  data.mystage = 16;
  data.maxstage = 31;
  ownEquipment(12, 20, 1);
  learnSkills(5, 6, 5);
  for (PatternKeys& pattern : data.patterun) pattern.level = 2;
  for (LegacyKeys& legacy : data.legacy) {
    legacy.level = 12;
    legacy.count = 9;
  }
  data.eqboxlevel = 1;
  data.skillboxlevel = 1;
  data.pass[0].count = 450;
}

void late() {
  middling();
  grantEverything(5000);
  data.gold = 3.2e15f;
  data.diamond = 900000;
  data.upgradestone = 5e8f;
  data.herolevel = kMaxHeroLevel;
  data.evloupgradelevel = 1990;
  data.evlorkrtjdlevel = 1;
  data.mystage = 62;
  data.maxstage = 96;
  ownEquipment(kItemsPerKind, 95, 6);
  for (EquipmentKeys& kind : data.equipment) {
    kind.mywearpower = 40;
    kind.myweareffect = 1;
  }
  learnSkills(kSkills, 25, 60);
  for (PatternKeys& pattern : data.patterun) pattern.level = 20;
  // Has to follow the loop, which would set it back to 20.
  data.patterun[2].level = 151;
  for (LegacyKeys& legacy : data.legacy) legacy.level = 99;
  for (ElementKeys& element : data.ele) element.level = 140;
  data.elechdnjflevel = 2;
  for (int n = 0; n < 8; ++n) {
    data.ace[n].index = 1;
    data.ace[n].level = 30 - 3 * n;
    // Rounds down from one below the level: levels 30 to 21 give 2, 18 to 12 give 1, and 9 gives
    // 0.
    data.ace[n].chdnjflevel = (29 - 3 * n) / 10;
  }
  for (CostumeKeys& costume : data.costume) costume.index = 1;
  data.mycostumeindex = 2;
  data.eqboxlevel = 4;
  data.skillboxlevel = 3;
  for (FloorDungeonKeys* dungeon : {&data.deongeon0, &data.deongeon4}) {
    dungeon->maxlevel = 4;
    dungeon->killcount = 60;
  }
  data.deongeon1totalkill = 40;
  data.eventtreasuretotalcount = 9;
}

void huge() {
  late();
  grantEverything(1.234567e9f);
  for (Saved<float>* amount :
       {&data.gold, &data.diamond, &data.upgradestone, &data.soulstone, &data.deongeon3mydamage}) {
    *amount = 8.888888e35f;
  }
  data.evloupgradelevel = 22222;
  data.evlorkrtjdlevel = 22;
  data.mystage = 208;
  data.maxstage = 215;
  ownEquipment(kItemsPerKind, 99, 888888);
  for (EquipmentKeys& kind : data.equipment) kind.mywearpower = 8888;
  learnSkills(kSkills, 28, 888888);
  for (LegacyKeys& legacy : data.legacy) legacy.count = 888888;
  for (ElementKeys& element : data.ele) element.level = 4444;
  data.elechdnjflevel = 88;
  for (FloorDungeonKeys* dungeon : {&data.deongeon0, &data.deongeon4}) {
    dungeon->nowlevel = 24;
    dungeon->maxlevel = 24;
  }
  data.deongeon2mylevel = 38;
  data.deongeon5level = 28;
  for (MissionKeys& mission : data.againmission) mission.mycount = 88888888;
}

}  // namespace

void loadSample(Playtest& playtest, const std::string& name) {
  static const std::map<std::string, void (*)()> kSamples = {
      {"new", [] {}}, {"middling", middling}, {"late", late}, {"huge", huge}};
  // An unknown name throws before the game is touched, so the present save stays as it is.
  if (!kSamples.contains(name)) throw std::runtime_error("no sample is called " + name);
  playtest.enter();
  kSamples.at(name)();
  playtest.restart();
  playtest.enter();
}

}  // namespace torimel
