// The player's game-services account: a key pair whose seed is made at the first sign-in and kept in a file
// that only its owner can read. The same file in another data folder is the same account on another device.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "wire/id_token.h"

namespace torimel {

class GameServices final {
 public:
  // The time of day that the service goes by: the real one, unless the service runs on a clock of its own.
  using WallClock = std::function<std::chrono::sys_seconds()>;

  struct SignIn {
    bool success = false;
    std::string message;  // Why it failed.
  };

  GameServices(std::filesystem::path identityFile, WallClock clock)
      : identityFile_(std::move(identityFile)), clock_(std::move(clock)) {}

  // Needs no network and answers at once. A damaged file fails the sign-in and is never replaced.
  SignIn signIn();

  bool signedIn() const { return seed_.has_value(); }

  // The key of the account that the identity file holds; nothing while there is no file, or no sound one.
  std::optional<std::string> accountKey() const;

  // A fresh, short-lived token for Backend::signInWithIdToken; empty when not signed in.
  std::string idToken() const { return seed_ ? wire::makeIdToken(*seed_, clock_()) : ""; }

 private:
  std::filesystem::path identityFile_;
  WallClock clock_;
  std::optional<wire::IdentitySeed> seed_;
};

}  // namespace torimel
