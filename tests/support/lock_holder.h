// A SQLite file's lock, held as a backup or a sync tool in another process would hold it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <utility>

namespace torimel {

class LockHolder final {
 public:
  explicit LockHolder(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &connection_);
    sqlite3_exec(connection_,
                 "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS held (x)",
                 nullptr, nullptr, nullptr);
  }
  LockHolder(const LockHolder&) = delete;
  ~LockHolder() { release(); }

  void release() { sqlite3_close(std::exchange(connection_, nullptr)); }

 private:
  sqlite3* connection_ = nullptr;
};

}  // namespace torimel
