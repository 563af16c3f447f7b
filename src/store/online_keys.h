// The saved values of the account, the server clock and the live services.
#pragma once

#include "store/family.h"

namespace torimel {

inline constexpr int kDailyMissions = 5, kPasses = 3, kDiamondPacks = 4;
inline constexpr int kAttendanceDays = 7, kPackageEventTiers = 6, kUpgradeEventTiers = 10;

struct AccountKeys {
  AccountKeys();

  Saved<std::string> insideid, mynickname, myprivateindata, mypublicindata, myrankindata;
  Saved<int> banindex, pushindex, internetindex, chatindex;

  Saved<std::string> nowdate, nowmonth;
  Saved<float> lastplaytime;
  Saved<int> ongameindex, tokenindex, rankupdatetime;

  Saved<int> myrank;
  Saved<float> myrankper, rankaddgold, rankaddsoulstone;
};

struct MissionKeys {
  explicit MissionKeys(const std::string& start);

  Saved<float> mycount, goalcount;
};

struct DailyMissionKeys : MissionKeys {
  explicit DailyMissionKeys(const std::string& start);

  // 1 once today's reward is claimed.
  Saved<int> index;
};

struct PassKeys {
  PassKeys(const std::string& start, int n);

  Saved<int> count;
  // 1 once the premium track is owned.
  Saved<int> priindex;
  // Which tiers are claimed: "pass0freeindex3" and "pass0priindex3".
  Family<Saved<int>> freeindex, pritierindex;
};

struct LiveKeys {
  LiveKeys();

  Saved<int> adskipindex, adindex, adcnfcprindex, buffadcount, diaadcount;
  Saved<float> buffpower, adbuffcooltime, addiacooltime;

  Family<DailyMissionKeys> dailymission;
  Family<MissionKeys> againmission;
  Family<PassKeys> pass;

  Saved<float> mycash;
  Family<Saved<int>> diapackcount;
  Saved<int> package1index;
  // Numbered from 2 to 5.
  Family<Saved<int>> packagecount, mypackagecount;

  Family<Saved<int>> eventupgradepointindex;
  Saved<int> eventcnfcprcount;
  Family<Saved<int>> eventcnfcprindex, eventcnfcpradindex;
  Saved<int> eventsoulstoneshopindex, eventsoulstonedeongeonkeycount, eventtreasuretotalcount;
  Family<Saved<int>> eventtreasureindex;
};

}  // namespace torimel
