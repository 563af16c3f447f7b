#include "platform/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

namespace torimel {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path path) : path_(std::move(path)) {
  std::error_code ignored;  // Opening the lock says what is wrong.
  fs::create_directories(path_, ignored);
  lock_ = open((path_ / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lock_ < 0)
    throw std::runtime_error(
        fmt::format("cannot use the data folder {}: {}", path_.string(), std::strerror(errno)));
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    close(lock_);
    throw std::runtime_error("another game is already running on the data folder " + path_.string());
  }
}

DataFolder::~DataFolder() { close(lock_); }

fs::path DataFolder::standardPath() {
  if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder)
    return fs::path(folder) / "torimel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/torimel";
  throw std::runtime_error("there is no home folder; name a data folder with --data");
}

fs::path DataFolder::preferencesFile(std::string_view serverAddress) const {
  while (serverAddress.ends_with('/')) serverAddress.remove_suffix(1);
  if (serverAddress.empty()) return path_ / "preferences.db";
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(serverAddress.data()),
                     serverAddress.size());
  return path_ / fmt::format("preferences-{:02x}.db", fmt::join(hash.begin(), hash.begin() + 8, ""));
}

fs::path unusedName(const fs::path& file, std::string_view reason) {
  fs::path kept;
  for (int number = 1; kept.empty() || fs::exists(kept); ++number)
    kept = fmt::format("{}.{}-{}", file.string(), reason, number);
  return kept;
}

fs::path moveAside(const fs::path& file, std::string_view reason) {
  const fs::path kept = unusedName(file, reason);
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, kept.string() + suffix);
  }
  return kept;
}

}  // namespace torimel
