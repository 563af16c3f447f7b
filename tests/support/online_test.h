// What the tests of online play share: a game whose service other players can reach too, and ways to look at
// the service and to make it misbehave.
#pragma once

#include <list>

#include "online/cloud_save.h"
#include "online/service.h"
#include "support/game_test.h"

namespace torimel {

// Has its own folder before the game opens in it.
struct GameFolder {
  TemporaryFolder folder;

  PlaytestOptions optionsAt(const std::string& clock) const {
    return {.dataFolder = folder.path(), .clock = parseLocalTime(clock)};
  }
};

// Makes `reply` the answer to each call of `path`, after the service has dealt with it.
inline void spoilReplies(std::string_view path, wire::Reply reply) {
  clients().connection.interfere([path, reply](const wire::Request& request, wire::Reply& given) {
    if (request.path == path) given = reply;
  });
}

inline void mendReplies() { clients().connection.interfere({}); }

// Plays `first` to hero level 30 and saves, copies its folder to `second`, and lets the copy play to 60 and
// save: `first` is then a device of the account that another saved over since.
inline void copyAndSaveOver(const PlaytestOptions& first, const PlaytestOptions& second) {
  {
    Playtest game(first);
    game.enter();
    data.herolevel = 30;
    ASSERT_TRUE(cloud().saveall());
  }
  std::filesystem::copy(
      first.dataFolder, second.dataFolder,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Playtest game(second);
  game.enter();
  data.herolevel = 60;
  ASSERT_TRUE(cloud().saveall());
}

// The account's rows, newest first.
inline std::vector<JsonView> cloudRows(std::string_view table) {
  return backend()
      .ownRows(table, table == "rankdata" ? "insideid" : "stringData", 99)
      .body["rows"]
      .elements();
}

class OnlineTest : protected GameFolder, public GameTest {
 protected:
  explicit OnlineTest(const std::string& clock = "2026-03-10T09:00:00") : GameTest(optionsAt(clock)) {}

  // Another account on the game's service, with a combat power if one is given.
  ServiceClients& otherPlayer(const std::string& nickname, std::optional<float> power = {}) {
    ServiceClients& link = signedInElsewhere(folder.path() / nickname);
    Backend& other = link.backend;
    EXPECT_TRUE(other.createNickname(nickname).success);
    if (power)
      other.updateScore("power", "rankdata", other.insertRow("rankdata", {}).inDate, "mytotalpower", *power);
    return link;
  }

  // The game's own account, signed in on another device: one that has the same identity file.
  ServiceClients& thisAccountElsewhere() { return signedInElsewhere(folder.path() / "identity"); }

  // The other players' time since they opened the game, which is also the time of their service.
  double othersSeconds_ = 0;

  bool mentions(const std::string& words) {
    return std::ranges::any_of(texts(),
                               [&](const std::string& text) { return text.find(words) != text.npos; });
  }

 private:
  // The account of the identity file, on a device of its own.
  ServiceClients& signedInElsewhere(const std::filesystem::path& identity) {
    const LocalTime opened = parseLocalTime("2026-03-10T09:00:00");
    auto& link = others_.emplace_back(
        folder.path(), Settings(), [this] { return othersSeconds_; }, opened);
    GameServices account(identity, [&] {
      return std::chrono::sys_seconds(std::chrono::floor<std::chrono::seconds>(opened.time_since_epoch()));
    });
    account.signIn();
    link.clients().backend.signInWithIdToken(account.idToken(), "");
    return link.clients();
  }

  std::list<ServiceLink> others_;
};

}  // namespace torimel
