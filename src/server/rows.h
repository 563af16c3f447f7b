// The game's tables and its log. An account reaches only its own rows, of which the newest few are kept.
#pragma once

#include "server/call.h"

namespace torimel::server {

Json insertRow(const Call& call);
Json ownRows(const Call& call);
Json insertLog(const Call& call);

// Changes one column of one of the caller's rows in wire::kRankTable, within the caller's transaction.
void writeRankColumn(const Call& call, std::int64_t row, const std::string& column, const Json& value);

}  // namespace torimel::server
