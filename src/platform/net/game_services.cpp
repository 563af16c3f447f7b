/*
 * Keeps the account's seed as a line of hex in a file and loads it into seed_ at sign-in. signIn()
 * creates the file only where none exists, then reads it back, so new and old accounts take one
 * path. Without a loaded seed, accountKey() reads the file itself and leaves seed_ unset.
 */
#include "platform/net/game_services.h"

#include <fmt/core.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace torimel {
namespace {

// The file appears whole or not at all, and mkstemp makes it readable by its owner only.
std::error_code createIdentity(const std::filesystem::path& file) {
  wire::startCryptography();
  wire::IdentitySeed seed;
  randombytes_buf(seed.data(), seed.size());
  const std::string text = wire::toHex(seed) + '\n';

  // The draft lies beside the target because rename cannot cross file systems.
  std::string draft = file.string() + ".XXXXXX";
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0) return {errno, std::generic_category()};
  errno = ENOSPC;  // A short write sets no error of its own.
  // fsync comes before rename, so that the final name never points to text not yet on disk.
  const bool made = write(descriptor, text.data(), text.size()) == std::ssize(text) &&
                    fsync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
  // Taken before close and unlink, which may overwrite errno.
  const std::error_code error(made ? 0 : errno, std::generic_category());
  close(descriptor);
  if (!made) unlink(draft.c_str());
  return error;
}

std::optional<wire::IdentitySeed> readIdentity(const std::filesystem::path& file) {
  std::string text;
  // Extraction stops at whitespace, which drops the trailing newline.
  std::ifstream(file) >> text;
  wire::IdentitySeed seed;
  if (!wire::fromHex(text, seed)) return {};
  return seed;
}

}  // namespace

GameServices::SignIn GameServices::signIn() {
  std::error_code error;
  // If exists() itself fails, error is set and nothing is created.
  if (!std::filesystem::exists(identityFile_, error) && !error) error = createIdentity(identityFile_);
  if (error) return {false, fmt::format("cannot make {}: {}", identityFile_.string(), error.message())};

  seed_ = readIdentity(identityFile_);
  if (!seed_) {
    return {false,
            fmt::format("{} is damaged or unreadable; restore it from a copy", identityFile_.string())};
  }
  return {true};
}

std::optional<std::string> GameServices::accountKey() const {
  const auto seed = seed_ ? seed_ : readIdentity(identityFile_);
  if (!seed) return {};
  return wire::accountKeyOf(*seed);
}

}  // namespace torimel
