// An empty database and a folder, for one test or benchmark. The folder is removed with this object.
#pragma once

#include <filesystem>
#include <string>

namespace torimel {

enum class Engine { Sqlite, Postgres };

class ScratchDatabase final {
 public:
  // PostgreSQL needs the server that tools/with-postgres starts, and throws without it.
  explicit ScratchDatabase(Engine engine);
  ScratchDatabase(const ScratchDatabase&) = delete;
  ~ScratchDatabase();

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& location() const { return location_; }

 private:
  std::filesystem::path folder_;
  std::string location_;
};

}  // namespace torimel
