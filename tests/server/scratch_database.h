// An empty database and a folder, for one test or benchmark. The folder is removed with this object.
#pragma once

#include <filesystem>
#include <string>

#include "playtest/temporary_folder.h"

namespace torimel {

enum class Engine { Sqlite, Postgres };

class ScratchDatabase final {
 public:
  // PostgreSQL needs the server that tools/with-postgres starts, and throws without it.
  explicit ScratchDatabase(Engine engine);

  const std::filesystem::path& folder() const { return folder_.path(); }
  const std::string& location() const { return location_; }

 private:
  TemporaryFolder folder_;
  std::string location_;
};

}  // namespace torimel
