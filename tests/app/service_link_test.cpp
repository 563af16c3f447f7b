#include <fstream>
#include <thread>

#include <sqlite3.h>

#include "platform/assets.h"
#include "playtest/commands.h"
#include "support/game_test.h"
#include "support/lock_holder.h"

namespace torimel {
namespace {

std::string page(std::string_view path) {
  PendingReply reply = platform().clients.connection.getPage(path);
  return reply.poll() && reply.ok() ? reply.reply().body : "(failed)";
}

TEST(ServiceLink, TheEmbeddedClockFollowsGameTimeAndTimeAway) {
  Playtest playtest({.clock = parseLocalTime("2026-02-28T23:59:00")});
  playtest.wait(30.5f);
  EXPECT_THAT(page(wire::kClockPage), HasSubstr(">2-28/23:59:30<"));
  playtest.restart(29.5f);
  EXPECT_THAT(page(wire::kClockPage), HasSubstr(">3-1/00:00:00<"));

  ServiceClients& clients = platform().clients;
  ASSERT_TRUE(clients.gameServices.signIn().success);
  EXPECT_TRUE(clients.backend.signInWithIdToken(clients.gameServices.idToken(), "").success);

  for (const char* bad : {"2026-02-30T09:00:00", "2026-03-10", "2026-03-10T24:00:00", "2026-03-10T09:00:00Z"})
    EXPECT_ANY_THROW(parseLocalTime(bad)) << bad;
}

TEST(ServiceLink, TheOperatorAndTheNetworkSwitchOutlastARestart) {
  Playtest playtest;
  for (const char* line :
       {"operator status 0", R"(operator add-account dev < "a b")", "network off", "restart"})
    EXPECT_TRUE(runCommand(playtest, line).ok) << line;
  EXPECT_THAT(runCommand(playtest, "operator ban nobody").json,
              HasSubstr("no player has the nickname nobody"));
  EXPECT_EQ(page(wire::kStatusPage), "(failed)");
  runCommand(playtest, "network on");
  EXPECT_EQ(page(wire::kStatusPage), "0");
  EXPECT_TRUE(platform().clients.backend.signInWithPassword("dev", "a b").success);
}

TEST(ServiceLink, TheGamesSettingsFileReachesTheService) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "settings.toml";
  const auto write = [&](const std::string& dungeonColumn) {
    std::ofstream(file)
        << "[rankings]\npower = 'own'\ndungeon3 = 'deep'\n"
        << "[[service.ranking]]\nid = 'own'\ncolumn = 'mytotalpower'\npost_title = 't'\nrewards = []\n"
        << "[[service.ranking]]\nid = 'deep'\ncolumn = '" << dungeonColumn
        << "'\npost_title = 't'\nrewards = []\n";
  };
  // The game's scores would all be refused by a service without the rankings that it posts them to.
  write("mytotalpower");
  EXPECT_THAT([&] { Playtest({.settings = loadSettings({}, folder.path())}); },
              testing::ThrowsMessage<std::runtime_error>(
                  HasSubstr(file.string() + ": rankings.dungeon3 names the ranking \"deep\"")));
  write("deongeon3mydamage");
  const Playtest playtest({.settings = loadSettings({}, folder.path())});
  ServiceClients& clients = platform().clients;
  clients.gameServices.signIn();
  clients.backend.signInWithIdToken(clients.gameServices.idToken(), "");
  EXPECT_TRUE(clients.backend.topRanks("own", 1).success);
}

TEST(ServiceLink, ADamagedServiceFileIsKeptWithItsJournalsAndServesNothingUntilAFreshOneIsChosen) {
  const TemporaryFolder folder;
  const auto service = folder.path() / "service.db";
  std::ofstream(service) << "damaged";
  Playtest playtest({.dataFolder = folder.path()});
  for (const char* part : {"-wal", "-shm"}) std::ofstream(service.string() + part) << "damaged" << part;
  ServiceClients& clients = platform().clients;
  const auto problem = clients.serviceFileProblem();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ServiceFileProblem::Kind::Damaged);
  EXPECT_THAT(problem->detail, HasSubstr("not a database"));
  EXPECT_EQ(page(wire::kClockPage), "(failed)");
  EXPECT_THAT(runCommand(playtest, "operator status 0").json, HasSubstr("cannot be used"));
  EXPECT_EQ(std::filesystem::file_size(service), 7u);

  EXPECT_EQ(clients.startFreshServiceFile(), folder.path() / "service.db.damaged-1");
  EXPECT_EQ(clients.serviceFileProblem(), std::nullopt);
  for (const char* part : {"", "-wal", "-shm"})
    EXPECT_EQ(readFile(folder.path() / fmt::format("service.db.damaged-1{}", part)),
              fmt::format("damaged{}", part));
  EXPECT_THAT(page(wire::kClockPage), HasSubstr("<body>"));
}

// A service file whose schema is not the service's is damaged, and nothing that it holds runs.
TEST(ServiceLink, AServiceFileThatHoldsWhatTheServiceDoesNotMakeIsDamaged) {
  for (const char* sql :
       {"CREATE TRIGGER each AFTER INSERT ON game_rows BEGIN DELETE FROM accounts; END",
        "CREATE VIEW slow AS SELECT 1 FROM game_rows a, game_rows b, game_rows c, game_rows d",
        "CREATE TABLE others (what TEXT)",
        // Under the service's own name, an index whose every entry costs 100 MB.
        "DROP INDEX sessions_by_account;"
        "CREATE INDEX sessions_by_account ON sessions (length(printf('%.*c', 100000000, 'x')) + account)",
        // A table of SQLite's own that runs as much on every new account.
        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE sqlite_sequence(name,seq,"
        " CHECK (length(printf(''%.*c'', 100000000, ''x''))))' WHERE name = 'sqlite_sequence'",
        // Statistics whose column SQLite computes as it first reads the schema, before any check.
        "ANALYZE; INSERT INTO sqlite_stat1 VALUES ('accounts', 'a', '1'), ('accounts', 'b', '1');"
        "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE sqlite_stat1(tbl,idx,"
        " stat AS (printf(''%.*c'', 100000000, ''x'')))' WHERE name = 'sqlite_stat1'"}) {
    SCOPED_TRACE(sql);
    const TemporaryFolder folder;
    const auto service = folder.path() / "service.db";
    Playtest({.dataFolder = folder.path()}).enter();
    sqlite3* connection = nullptr;
    sqlite3_open(service.c_str(), &connection);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);

    sqlite3_memory_highwater(1);
    Playtest playtest({.dataFolder = folder.path()});
    const auto problem = platform().clients.serviceFileProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ServiceFileProblem::Kind::Damaged);
    EXPECT_THAT(problem->detail, HasSubstr("does not make"));
    // Nothing in the file was computed on the way: the file costs no more than its few pages.
    EXPECT_LT(sqlite3_memory_highwater(0), 64 << 20);
  }
}

// A file held for longer than the start's patience is busy, and trying it again is one short try, not a wait
// that would hold the game's frame; once it is free, it opens.
TEST(ServiceLink, AServiceFileHeldPastThePatienceIsBusyAndEachTryAgainIsShort) {
  const TemporaryFolder folder;
  { const Playtest first({.dataFolder = folder.path()}); }
  LockHolder backup(folder.path() / "service.db");
  std::jthread finishes([&] {
    std::this_thread::sleep_for(std::chrono::seconds(8));
    backup.release();
  });
  const Playtest playtest({.dataFolder = folder.path()});
  ServiceClients& clients = platform().clients;
  const auto busy = [&] {
    const auto problem = clients.serviceFileProblem();
    return problem && problem->kind == ServiceFileProblem::Kind::Busy;
  };
  EXPECT_TRUE(busy());
  clients.reopenServiceFile();
  EXPECT_TRUE(busy());
  finishes.join();
  clients.reopenServiceFile();
  EXPECT_EQ(clients.serviceFileProblem(), std::nullopt);
  EXPECT_THAT(page(wire::kClockPage), HasSubstr("<body>"));
}

// A backup or a sync tool may hold the file's lock for a moment as the game opens.
TEST(ServiceLink, ABusyServiceFileIsWaitedFor) {
  const TemporaryFolder folder;
  { const Playtest first({.dataFolder = folder.path()}); }
  LockHolder backup(folder.path() / "service.db");
  const std::jthread finishes([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    backup.release();
  });
  const Playtest playtest({.dataFolder = folder.path()});
  EXPECT_EQ(platform().clients.serviceFileProblem(), std::nullopt);
  EXPECT_THAT(page(wire::kClockPage), HasSubstr("<body>"));
}

}  // namespace
}  // namespace torimel
