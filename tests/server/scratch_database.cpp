/*
 * Empties the PostgreSQL database that the environment names, or picks a file name for SQLite in
 * the object's own folder.
 */
#include "server/scratch_database.h"

#include <cstdlib>
#include <stdexcept>

#include "server/database.h"

namespace torimel {

ScratchDatabase::ScratchDatabase(Engine engine) {
  if (engine == Engine::Postgres) {
    const char* address = std::getenv("TORIMEL_POSTGRES");
    if (!address) throw std::runtime_error("there is no PostgreSQL: run this under tools/with-postgres");
    location_ = address;
    server::DatabasePool(location_).use([](server::Database& database) {
      // The database outlives each test, so CASCADE drops the tables that an earlier one left.
      database.run("DROP SCHEMA public CASCADE");
      database.run("CREATE SCHEMA public");
    });
  }
  // A data folder may be called anything.
  if (engine == Engine::Sqlite) location_ = folder() / "토리멜 a=b.db";
}

}  // namespace torimel
