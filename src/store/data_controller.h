// The player's whole saved state. There is one, `data`, for as long as the program runs; the game loads it
// from the preferences file when it opens and commits its changes at the end of every step.
//
//   data.gold -= data.heroupgradecost();
//   data.skill[3].level += 1;
#pragma once

#include <vector>

#include "store/battle_keys.h"
#include "store/gear_keys.h"
#include "store/growth_keys.h"
#include "store/online_keys.h"

namespace torimel {

struct Camera;

struct WalletKeys {
  WalletKeys();

  Saved<float> gold, diamond, magicstone, upgradestone, soulstone, dice, specialpoint;
  Saved<float> aceupgradestone, acesafestone, acechdnjfstone, guildstone, pvpstone;
  Saved<int> treasurekey, deongeonkey;
};

// The loudest that the options allow, and how a new game sounds.
inline constexpr float kFullVolume = 0.5f;

struct InterfaceKeys {
  InterfaceKeys();

  // The three volumes always move together.
  void setVolumes(float volume);

  Saved<int> uiindex, questindex, questcount;
  Family<Saved<int>> couponindex;
  Saved<float> changescreenrate, bgmsound, uisound, effectsound;
  // The combat power that the banner last showed.
  Saved<float> mytotalpower2;
};

class DataController final : public WalletKeys,
                             public InterfaceKeys,
                             public StageKeys,
                             public DungeonKeys,
                             public GrowthKeys,
                             public GearKeys,
                             public AccountKeys,
                             public LiveKeys {
 public:
  DataController();

  // The hero's totals. Each read of randomdamage or damage draws a random factor.
  Formula<float> mytotalmagicpower, thrtjdtotalpower, mytotaldamage, randomdamage, damage;
  Family<Formula<float>> thrtjdpower;
  Formula<float> mytotalcridamage, mytotalcriper, mytotalattackspeed, mytotalmovespeed;
  Formula<float> mytotalhp, mytotaladdgold, mytotalskilldamage, bosstotaldamage, bossarmorbreak;
  Formula<float> mytotalpower;

  // The points of the upgrade event.
  Formula<float> eventevolupgradepointcount, eventeleupgradepointcount;
  Family<Formula<float>> eventequipmentupgradepointcount;  // By kind: "eventorbupgradepointcount" and so on.
  Formula<float> eventskillupgradepointcount, eventlegacyupgradepointcount, eventaceupgradepointcount;
  Formula<float> eventtotalupgradepointcount;

  // Half the view in world units. These are not saved.
  float high = 0, width = 0;

  // One name for every ten stages.
  std::vector<std::string> worldnamelist;

  // Runs before anything of the main scene is made: closes the panels and measures the screen.
  void enterMainScene(Camera& camera);

 private:
  float combatPower() const;
  float totalUpgradePoints() const;
};

extern DataController data;

}  // namespace torimel
