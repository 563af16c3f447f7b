// The service's tables.
#pragma once

#include "server/clock.h"
#include "server/database.h"

namespace torimel::server {

// Makes the tables that are missing. Several processes may do so at the same time.
void createTables(Database& database, Moment now);

}  // namespace torimel::server
