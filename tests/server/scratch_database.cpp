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
      database.run("DROP SCHEMA public CASCADE");
      database.run("CREATE SCHEMA public");
    });
  }
  std::string pattern = std::filesystem::temp_directory_path() / "torimel-service.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
  // A data folder may be called anything.
  if (engine == Engine::Sqlite) location_ = folder_ / "토리멜 a=b.db";
}

ScratchDatabase::~ScratchDatabase() { std::filesystem::remove_all(folder_); }

}  // namespace torimel
