// A player's progress in the face of kills, full disks, damaged files and bad settings.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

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
  std::ofstream(file) << "[coupons]\nsecond = \"봄\"\n";
  EXPECT_THAT(Settings::load(file).couponCodes, testing::ElementsAre("TORIMEL", "봄"));
  EXPECT_NO_THROW(Settings::load(assetPath("../docs/settings.example.toml")));
}

}  // namespace
}  // namespace torimel
