#include "platform/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace torimel {

namespace fs = std::filesystem;

namespace {

constexpr auto kOthers = fs::perms::group_all | fs::perms::others_all;

// The files that the game makes in the folder, whose name a dangling link could lead elsewhere.
bool isMadeByTheGame(const std::string& name) {
  return name == "lock" || name.starts_with("preferences") || name.starts_with("service.db");
}

// Progress, the nickname and the device's id are the player's alone, and so is every file that the game makes
// for them: older games left the folder and its files open to other users of the machine. A link that leads
// nowhere goes, so that a file made under its name is made here rather than where it points.
void makePrivate(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, kOthers, fs::perm_options::remove, ignored);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const fs::file_status status = entry.symlink_status(ignored);
    if (fs::is_symlink(status) && isMadeByTheGame(entry.path().filename()) &&
        !fs::exists(entry.status(ignored)))
      fs::remove(entry.path(), ignored);
    else if (fs::is_regular_file(status))
      fs::permissions(entry.path(), kOthers, fs::perm_options::remove, ignored);
  }
}

}  // namespace

DataFolder::DataFolder(fs::path path) : path_(std::move(path)) {
  // Whatever the game makes from here on is the player's alone, SQLite's journals and copies among them.
  umask(S_IRWXG | S_IRWXO);
  std::error_code ignored;  // Opening the lock says what is wrong.
  fs::create_directories(path_, ignored);
  makePrivate(path_);
  // The owner of a folder can rename what the game keeps there and put links in its place, whatever the
  // files' own modes, so the game keeps nothing in a folder that is not the player's.
  struct stat folder {};
  if (stat(path_.c_str(), &folder) == 0 && folder.st_uid != geteuid())
    throw std::runtime_error(
        fmt::format("cannot use the data folder {}: it belongs to another user, who could read or change the "
                    "game's files",
                    path_.string()));
  lock_ = open((path_ / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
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
  for (int number = 1; kept.empty() || fs::exists(fs::symlink_status(kept)); ++number)
    kept = fmt::format("{}.{}-{}", file.string(), reason, number);
  return kept;
}

fs::path moveAside(const fs::path& file, std::string_view reason) {
  const fs::path kept = unusedName(file, reason);
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(fs::symlink_status(file.string() + suffix)))
      fs::rename(file.string() + suffix, kept.string() + suffix);
  }
  return kept;
}

std::string plainFileName(const fs::path& file) {
  return file.is_relative() ? "./" + file.string() : file.string();
}

void keepPrivate(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path part = file.string() + suffix;
    if (fs::is_regular_file(fs::symlink_status(part, ignored)))
      fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ignored);
  }
}

}  // namespace torimel
