// A player's progress in the face of kills, full disks, damaged files and bad settings.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include <sqlite3.h>

#include "platform/assets.h"
#include "store/smart_security.h"
#include "support/full_disk.h"
#include "support/game_test.h"
#include "support/lock_holder.h"

namespace torimel {
namespace {

using testing::ThrowsMessage;

// Steps for ever; each step moves one coin from one balance to another and is then reported through `report`.
[[noreturn]] void playUntilKilled(const std::filesystem::path& folder, int report) {
  Playtest playtest({.dataFolder = folder});
  while (true) {
    data.treasurekey += 1;
    data.deongeonkey -= 1;
    data.mynickname = std::string(static_cast<std::size_t>(data.treasurekey() % 9000), 'x');
    playtest.frames(1);
    const int finished = data.treasurekey();
    if (write(report, &finished, sizeof finished) < 0) _exit(1);
  }
}

TEST(Safety, AKilledGameKeepsEveryFinishedStepAndNoHalfOne) {
  const TemporaryFolder folder;
  for (int round = 0; round < 12; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    if (child == 0) playUntilKilled(folder.path(), reports[1]);
    close(reports[1]);

    int finished = 0;
    for (int i = 0; i <= round * 97; ++i) ASSERT_EQ(read(reports[0], &finished, sizeof finished), 4);
    usleep(static_cast<useconds_t>(round * 37));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(reports[0], &finished, sizeof finished) > 0) continue;
    close(reports[0]);

    Preferences file(folder.path() / "preferences.db");
    ASSERT_FALSE(file.setAside());
    SmartSecurity::load(file);
    EXPECT_THAT(data.treasurekey() - finished, testing::AnyOf(0, 1));
    EXPECT_EQ(data.deongeonkey(), -data.treasurekey());
    EXPECT_EQ(std::ssize(data.mynickname()), data.treasurekey() % 9000);
  }
}

using SafetyInGame = GameTest;

TEST_F(SafetyInGame, AFailedCommitIsToldOnceAndTriedAgain) {
  std::vector<std::string> shown;
  {
    const FullDisk full;
    data.guildstone = 77;
    wait(3);
    shown = texts();
  }
  EXPECT_THAT(shown, Contains(HasSubstr("저장하지 못했습니다")).Times(1));
  wait(1);
  EXPECT_FALSE(SmartSecurity::hasChanges());
  restart();
  EXPECT_EQ(data.guildstone(), 77);
}

TEST(Safety, AnUnreadableFileIsKeptAndTheGameSaysSo) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "preferences.db";
  Playtest({.dataFolder = folder.path()}).enter();
  std::string torn = readFile(file);
  torn.replace(4096, torn.size() - 4096, torn.size() - 4096, '\x7f');

  int number = 0;
  for (const std::string& damaged :
       {torn, std::string("not a database at all, but long enough to be read as one")}) {
    std::ofstream(file, std::ios::binary) << damaged;
    Playtest playtest({.dataFolder = folder.path()});
    EXPECT_THAT(playtest.texts(), Contains(HasSubstr("저장 파일을 읽을 수 없어")));
    EXPECT_FALSE(data.uiindex.written());
    EXPECT_EQ(readFile(fmt::format("{}.damaged-{}", file.string(), ++number)), damaged);
  }
}

// Runs SQL on a file as another program would, and gives the first column of what it selects.
std::vector<std::string> runSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  std::vector<std::string> rows;
  char* failure = nullptr;
  sqlite3_exec(
      connection, sql.c_str(),
      [](void* found, int, char** columns, char**) {
        static_cast<std::vector<std::string>*>(found)->push_back(columns[0] ? columns[0] : "");
        return 0;
      },
      &rows, &failure);
  EXPECT_EQ(failure, nullptr) << failure << " in " << sql;
  sqlite3_free(failure);
  sqlite3_close(connection);
  return rows;
}

// What a copied folder's files hold runs nowhere: a file with a trigger, a view or a table that the game does
// not make is kept aside as damaged, and what was in it never runs.
TEST(Safety, AFileThatHoldsWhatTheGameDoesNotMakeIsKeptAsideUnrun) {
  const std::string ran = "CREATE TABLE ran (what TEXT);";
  const std::string crafted[] = {
      ran + "CREATE TRIGGER each AFTER INSERT ON preferences BEGIN INSERT INTO ran VALUES ('trigger'); END",
      ran + "CREATE TRIGGER each AFTER UPDATE ON preferences BEGIN INSERT INTO ran VALUES ('trigger'); END",
      "CREATE VIEW slow AS SELECT 1 FROM preferences a, preferences b, preferences c, preferences d",
      "CREATE INDEX by_value ON preferences (value)", "ALTER TABLE notes ADD COLUMN what TEXT DEFAULT 'x'",
      // SQLite computes such a column of its statistics as it first reads the schema, before any check.
      "ANALYZE; PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE "
      "sqlite_stat1(tbl,idx,"
      "stat AS (printf(''%.*c'', 100000000, ''x'')))' WHERE name = 'sqlite_stat1'"};
  for (const std::string& sql : crafted) {
    SCOPED_TRACE(sql);
    const TemporaryFolder folder;
    const auto file = folder.path() / "preferences.db";
    Playtest({.dataFolder = folder.path()}).enter();
    runSql(file, sql);
    {
      Playtest playtest({.dataFolder = folder.path()});
      EXPECT_THAT(playtest.texts(), Contains(HasSubstr("저장 파일을 읽을 수 없어")));
      data.herolevel = 9;
    }
    const auto kept = folder.path() / "preferences.db.damaged-1";
    ASSERT_TRUE(std::filesystem::exists(kept));
    if (sql.starts_with(ran)) {
      EXPECT_THAT(runSql(kept, "SELECT what FROM ran"), IsEmpty());
    }
    Playtest again({.dataFolder = folder.path()});
    EXPECT_EQ(data.herolevel(), 9);
  }

  // What a tool of SQLite's own adds is no stranger's.
  const TemporaryFolder folder;
  Playtest({.dataFolder = folder.path()}).enter();
  runSql(folder.path() / "preferences.db", "ANALYZE");
  EXPECT_THAT(runSql(folder.path() / "preferences.db", "SELECT name FROM sqlite_schema"),
              Contains("sqlite_stat1"));
  Playtest playtest({.dataFolder = folder.path()});
  EXPECT_THAT(playtest.texts(), Not(Contains(HasSubstr("저장 파일을 읽을 수 없어"))));
}

// A backup or a sync tool may hold the preferences file for a moment as the game opens: the game waits for
// it, as it does for the service's file, and reads it whole.
TEST(Safety, APreferencesFileHeldForAMomentIsWaitedFor) {
  const TemporaryFolder folder;
  {
    Playtest first({.dataFolder = folder.path()});
    first.enter();
    data.herolevel = 57;
  }
  LockHolder backup(folder.path() / "preferences.db");
  const std::jthread finishes([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    backup.release();
  });
  Playtest playtest({.dataFolder = folder.path()});
  EXPECT_EQ(data.herolevel(), 57);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.db.damaged-1"));
}

TEST(Safety, OneFolderServesOneGameAndKeepsEachServersProgressApart) {
  const TemporaryFolder folder;
  const DataFolder first(folder.path());
  EXPECT_THAT([&] { DataFolder second(folder.path()); },
              ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
  EXPECT_NE(first.preferencesFile("http://a.example"), first.preferencesFile(""));
  EXPECT_NE(first.preferencesFile("http://a.example"), first.preferencesFile("http://b.example"));
  EXPECT_EQ(first.preferencesFile("http://a.example"), first.preferencesFile("http://a.example/"));
}

// Other users of the machine read nothing of the player's: not the folder, not its files, not what an older
// game left open. A link that leads nowhere is replaced, not written through, and a folder whose name begins
// with "file:" is a folder, not a place that SQLite reads as a URI.
TEST(Safety, TheDataFolderIsThePlayersAloneAndItsNamesAreTakenAsTheyAre) {
  namespace fs = std::filesystem;
  const TemporaryFolder scratch;
  const fs::path before = fs::current_path();
  fs::current_path(scratch.path());
  const fs::path folder = "file:data?mode=memory", elsewhere = scratch.path() / "elsewhere";
  { Playtest({.dataFolder = folder}).enter(); }
  fs::permissions(folder, fs::perms::all);
  fs::permissions(folder / "preferences.db", fs::perms::all);
  for (const char* name : {"preferences.db.replaced-1", "service.db-wal"})
    fs::create_symlink(elsewhere / name, folder / name);
  {
    Playtest playtest({.dataFolder = folder});
    playtest.enter();
    SmartSecurity::keepCopy();
    data.herolevel = 3;
    playtest.frames(1);
  }
  fs::current_path(before);

  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(fs::status(scratch.path() / folder).permissions() & fs::perms::all, fs::perms::owner_all);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(scratch.path() / folder)) {
    files.push_back(entry.path().filename());
    EXPECT_TRUE(fs::is_regular_file(entry.symlink_status())) << files.back();
    EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << files.back();
  }
  EXPECT_THAT(
      files, IsSupersetOf({"preferences.db", "preferences.db.replaced-1", "service.db", "identity", "lock"}));
}

// Whoever owns the folder can rename the game's files and put links in their place, so a folder that is not
// the player's is refused and nothing is kept there.
TEST(Safety, AFolderThatAnotherUserOwnsIsRefused) {
  namespace fs = std::filesystem;
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
  const TemporaryFolder scratch;
  const fs::path folder = scratch.path() / "shared";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::all);
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  EXPECT_THAT([&] { Playtest({.dataFolder = folder}); },
              ThrowsMessage<std::runtime_error>(HasSubstr("belongs to another user")));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(Safety, BadSettingsNameTheirFileAndLine) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "settings.toml";
  for (const char* secondLine :
       {"width = ", "width = \"wide\"", "width = 3", "depth = 3", "fullscreen = 1"}) {
    std::ofstream(file) << "[window]\n" << secondLine << "\n";
    EXPECT_THAT([&] { Settings::load(file); },
                ThrowsMessage<std::runtime_error>(HasSubstr(file.string() + ":2:")))
        << secondLine;
  }
  // A link opens in the browser, where an address of another kind could run what it says.
  for (const char* text : {"[links]\ncommunity = \"javascript:alert(1)\"", "[links]\nreview = \"https://\"",
                           "[links]\nreview = \"https://a b\"", "[rankings]\npower = \"\""}) {
    std::ofstream(file) << text << "\n";
    EXPECT_THAT([&] { Settings::load(file); },
                ThrowsMessage<std::runtime_error>(HasSubstr(file.string() + ":2:")))
        << text;
  }
  std::ofstream(file) << "[links]\ncommunity = \"https://cafe.example/torimel\"\nreview = \"\"\n";
  EXPECT_EQ(Settings::load(file).communityAddress, "https://cafe.example/torimel");
  EXPECT_THAT([&] { Settings::load(folder.path() / "missing.toml"); },
              ThrowsMessage<std::runtime_error>(
                  testing::StrEq((folder.path() / "missing.toml").string() + ": the file is missing")));
  // A key of thousands of parts is refused before the parser or the reading of the file spends its stack and
  // memory on it, wherever it stands; dots in texts and comments are no parts.
  std::string deep = "window";
  for (int part = 0; part < 50'000; ++part) deep += ".a";
  for (const std::string& secondLine : {deep + " = 1", "x = { " + deep + " = 1 }", "[" + deep + "]"}) {
    std::ofstream(file) << "# a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r\n" << secondLine << "\n";
    EXPECT_THAT(
        [&] { Settings::load(file); },
        ThrowsMessage<std::runtime_error>(HasSubstr(file.string() + ":2: a key has more than 16 parts")));
  }
  std::ofstream(file)
      << "[links] # a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r\n"
      << "community = 'https://a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r' # a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p\n"
      << "[ads]\nunit = \"\"\"\na.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r\\\"\"\"\n"
      << "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r\"\"\"\n";
  EXPECT_EQ(Settings::load(file).communityAddress, "https://a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r");

  std::ofstream(file) << "[coupons]\nsecond = \"봄\"\n";
  EXPECT_THAT(Settings::load(file).couponCodes, testing::ElementsAre("TORIMEL", "봄"));
  EXPECT_NO_THROW(Settings::load(assetPath("../docs/settings.example.toml")));
}

}  // namespace
}  // namespace torimel
