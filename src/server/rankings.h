// The rankings: one entry for each account, highest score first, equal scores sharing a rank.
#pragma once

#include "server/call.h"

namespace torimel::server {

Json updateScore(const Call& call);
Json rankOfPlayer(const Call& call);
Json topRanks(const Call& call);

// Sends the ranking posts of the days that have finished since the last time. Nothing runs at midnight:
// whichever request first changes a score or lists the posts on a new day does it, once for all processes.
void rewardFinishedDays(Database& database, const ServiceSettings& settings, Moment now);

// A ban also takes the account out of every ranking.
void setBanned(Database& database, std::int64_t account, bool banned);

}  // namespace torimel::server
