/*
 * Binds the values of the account, missions, passes, shop and events to their keys. Nearly all of
 * them start at 0 or empty, and no formulas are used, so a goal or count holds only what other
 * code writes to it.
 */
#include "store/online_keys.h"

#include "store/key_macros.h"

namespace torimel {

AccountKeys::AccountKeys()
    : KEY(insideid),
      KEY(mynickname),
      KEY(myprivateindata),
      KEY(mypublicindata),
      KEY(myrankindata),
      KEY(banindex),
      KEY(pushindex),
      KEY(internetindex),
      KEY(chatindex),

      KEY(nowdate),
      KEY(nowmonth),
      KEY(lastplaytime),
      KEY(ongameindex),
      KEY(tokenindex),
      KEY(rankupdatetime),

      KEY(myrank),
      KEY(myrankper),
      KEY(rankaddgold),
      KEY(rankaddsoulstone) {}

// goalcount reads 0 until it is written, and until then countPlayTime adds nothing to the daily
// time mission.
MissionKeys::MissionKeys(const std::string& start) : KEY_IN(start, mycount), KEY_IN(start, goalcount) {}

DailyMissionKeys::DailyMissionKeys(const std::string& start) : MissionKeys(start), KEY_IN(start, index) {}

// Pass 2 has 20 tiers and the others 10. pritierindex takes its size from freeindex, so freeindex
// must be declared first. Its keys put the tier after "priindex", which keeps them apart from the
// pass's own priindex.
PassKeys::PassKeys(const std::string& start, int n)
    : KEY_IN(start, count),
      KEY_IN(start, priindex),
      freeindex(n == 2 ? 20 : 10, start + "freeindex{}"),
      pritierindex(freeindex.size(), start + "priindex{}") {}

// The last argument of the two package families is their first number, so their keys run from
// "package2count" to "package5count"; package1index stands alone.
LiveKeys::LiveKeys()
    : KEY(adskipindex),
      KEY(adindex),
      KEY(adcnfcprindex),
      KEY(buffadcount),
      KEY(diaadcount),
      KEY(buffpower, 1),
      KEY(adbuffcooltime),
      KEY(addiacooltime),

      dailymission(kDailyMissions, "dailymission{}"),
      againmission(7, "againmission{}"),
      pass(kPasses, "pass{}"),

      KEY(mycash),
      diapackcount(kDiamondPacks, "diapack{}count"),
      KEY(package1index),
      packagecount(4, "package{}count", 2),
      mypackagecount(4, "mypackage{}count", 2),

      eventupgradepointindex(kUpgradeEventTiers, "eventupgradepoint{}index"),
      KEY(eventcnfcprcount),
      eventcnfcprindex(kAttendanceDays, "eventcnfcpr{}index"),
      eventcnfcpradindex(kAttendanceDays, "eventcnfcprad{}index"),
      KEY(eventsoulstoneshopindex),
      KEY(eventsoulstonedeongeonkeycount),
      KEY(eventtreasuretotalcount),
      eventtreasureindex(kPackageEventTiers, "eventtreasure{}index") {}

}  // namespace torimel
