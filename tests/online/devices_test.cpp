// One account on many devices, and one server under other addresses or put back to an older backup: no copy
// overwrites newer progress unseen.
#include "online/cloud_save.h"
#include "server/server_process.h"
#include "store/smart_security.h"
#include "support/online_test.h"

namespace torimel {
namespace {

using testing::ElementsAre;

namespace fs = std::filesystem;

const std::string kStart = "BackEndAuthentication.gamestart", kLoad = "BackEndAuthentication.loaddata",
                  kKeep = "BackEndAuthentication.keepdevice";
const std::string kOtherSaved = "다른 기기에서 이 계정에 저장했습니다.";

PlaytestOptions deviceAt(const fs::path& folder, const std::string& address) {
  return {.dataFolder = folder, .settings = {.serverAddress = address}};
}

bool says(Playtest& game, const std::string& words) {
  return std::ranges::any_of(game.texts(),
                             [&](const std::string& text) { return text.find(words) != text.npos; });
}

// The hero level in the preferences file beside `folder`'s own, kept as the progress that was not kept.
int keptHeroLevel(const fs::path& file) {
  const std::optional<int> level = [&]() -> std::optional<int> {
    Preferences kept(file);
    for (const auto& [key, value] : kept.takeContents())
      if (key == "herolevel" && std::holds_alternative<int>(value)) return std::get<int>(value);
    return {};
  }();
  return level.value_or(-1);
}

fs::path onlyFile(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().string().ends_with(ending)) found.push_back(entry.path());
  EXPECT_EQ(found.size(), 1u) << ending;
  return found.empty() ? fs::path() : found[0];
}

// A copied data folder is a second device. Each copy is told, at its next launch or its next save, that the
// other saved since, and the player chooses which progress goes on; the other is kept beside the file.
TEST(Devices, ACopiedFolderIsASecondDeviceThatIsToldAndChooses) {
  const TemporaryFolder host, first, second;
  const ServerProcess server(host.path() / "server.db");
  const auto a = deviceAt(first.path(), server.address()), b = deviceAt(second.path(), server.address());
  {
    Playtest game(a);
    game.enter();
    data.herolevel = 30;
    ASSERT_TRUE(cloud().saveall());
  }
  fs::copy(first.path(), second.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  {
    // The first device plays on without saving yet.
    Playtest game(a);
    game.enter();
    EXPECT_EQ(data.herolevel(), 30);
    data.herolevel = 31;
  }
  {
    // The copy plays to 60 and saves: the cloud copy is still the one that it has.
    Playtest game(b);
    game.enter();
    data.herolevel = 60;
    ASSERT_TRUE(cloud().saveall());
  }
  {
    Playtest game(a);
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    EXPECT_TRUE(says(game, kOtherSaved));
    EXPECT_THAT(game.problems(), IsEmpty());
    game.tap(kKeep);
    game.wait(1);
    EXPECT_EQ(game.game().sceneName(), SceneName::Main);
    EXPECT_EQ(data.herolevel(), 31);
    EXPECT_EQ(keptHeroLevel(onlyFile(first.path(), ".replaced-1")), 60);
  }
  {
    // Now the copy is told in its turn, and takes the first device's progress.
    Playtest game(b);
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    game.tap(kLoad);
    game.enter();
    EXPECT_EQ(data.herolevel(), 31);
    EXPECT_EQ(keptHeroLevel(onlyFile(second.path(), ".replaced-1")), 60);

    // While it plays, the first device saves again: its next save stores nothing and asks the player.
    const auto mark = CopyMark::read(SmartSecurity::GetNote(kCopyNote));
    ASSERT_TRUE(mark);
    ServiceLink other(
        first.path(), a.settings, [] { return 0.0; }, a.clock);
    GameServices account(first.path() / "identity", [] {
      return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    });
    ASSERT_TRUE(account.signIn().success);
    Backend& elsewhere = other.clients().backend;
    ASSERT_TRUE(elsewhere.signInWithIdToken(account.idToken(), "torimel").success);
    const JsonView saved = cloudRows("privatedata")[0];
    std::vector<Column> columns{{"copy", "elsewhere"}, {"generation", mark->generation + 1}};
    for (const char* column : {"intData", "floatData", "stringData"})
      columns.push_back({column, saved[column]["S"].text()});
    ASSERT_TRUE(elsewhere.insertRow("privatedata", columns, mark->token).success);
    data.herolevel = 32;
    const auto rows = cloudRows("privatedata").size();
    EXPECT_FALSE(cloud().saveall());
    EXPECT_EQ(cloudRows("privatedata").size(), rows);
    game.frames(2);
    EXPECT_EQ(game.game().sceneName(), SceneName::Title);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep)) << testing::PrintToString(game.texts());
    EXPECT_TRUE(says(game, kOtherSaved));
    EXPECT_EQ(data.herolevel(), 32);
  }
}

// A game killed as it saves the progress that the player chose to load starts again with that progress, or
// asks again: it never takes the progress that was replaced for the account's and saves it over the other
// device's.
TEST(Devices, AKillAsALoadedCopyIsSavedKeepsTheChoice) {
  const TemporaryFolder host, first, second, killed;
  const ServerProcess server(host.path() / "server.db");
  const auto a = deviceAt(first.path(), server.address()), b = deviceAt(second.path(), server.address());
  copyAndSaveOver(a, b);
  {
    Playtest game(a);
    game.frames(2);
    ASSERT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    bool copied = false;
    clients().connection.interfere([&](const wire::Request& request, wire::Reply&) {
      if (request.path == wire::kInsertRow && !std::exchange(copied, true))
        fs::copy(first.path(), killed.path(), fs::copy_options::recursive);
    });
    game.tap(kLoad);
    clients().connection.interfere({});
    ASSERT_TRUE(copied);
  }
  // The service stored the save, so the copy is the device's own.
  Playtest game(deviceAt(killed.path(), server.address()));
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre(kStart));
  EXPECT_EQ(data.herolevel(), 60);
  EXPECT_EQ(keptHeroLevel(onlyFile(killed.path(), ".replaced-1")), 30);
}

void copyDatabase(const fs::path& from, const fs::path& to) {
  for (const char* part : {"-wal", "-shm", ""}) {
    fs::remove(to.string() + part);
    if (fs::exists(from.string() + part)) fs::copy_file(from.string() + part, to.string() + part);
  }
}

// The operator puts the server back to a backup from before the player moved to another device and played on
// there: the device keeps its newer progress and saves it, and the load is only offered.
TEST(Devices, AServerPutBackToAnOlderBackupKeepsTheNewerProgress) {
  const TemporaryFolder host, first, second;
  const fs::path database = host.path() / "server.db", backup = host.path() / "backup.db";
  std::optional<ServerProcess> server(std::in_place, database.string());
  const int port = server->port();
  const auto a = deviceAt(first.path(), server->address()), b = deviceAt(second.path(), server->address());
  {
    Playtest game(a);
    game.enter();
    data.herolevel = 30;
    data.gold = 1668;
    ASSERT_TRUE(cloud().saveall());
  }
  server.reset();
  copyDatabase(database, backup);
  server.emplace(database.string(), port);
  fs::copy(first.path() / "identity", second.path());
  {
    Playtest game(b);
    game.enter();
    EXPECT_EQ(data.herolevel(), 30);
    data.herolevel = 60;
    data.gold = 183580;
    for (int save = 0; save < 3; ++save) ASSERT_TRUE(cloud().saveall());
  }
  server.reset();
  copyDatabase(backup, database);
  server.emplace(database.string(), port);
  {
    Playtest game(b);
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    EXPECT_TRUE(says(game, "서버의 데이터가 이 기기의 진행보다 오래되었습니다."));
    EXPECT_THAT(game.problems(), IsEmpty());
    EXPECT_EQ(data.gold(), 183580);
    game.tap(kKeep);
    game.wait(1);
    EXPECT_EQ(game.game().sceneName(), SceneName::Main);
    EXPECT_EQ(data.gold(), 183580);
  }
  {
    // The newer progress is the account's again, and the first device is offered it.
    Playtest game(a);
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    game.tap(kLoad);
    game.enter();
    EXPECT_EQ(data.herolevel(), 60);
    EXPECT_EQ(data.gold(), 183580);
  }
}

// The same database reached under another address is the same server, and its progress file goes with it;
// the address that is left takes it back in its turn.
TEST(Devices, TheProgressFileFollowsTheServerToANewAddress) {
  const TemporaryFolder host, device;
  const ServerProcess server(host.path() / "server.db");
  const std::string addresses[] = {server.address(), fmt::format("http://localhost:{}", server.port())};
  int level = 50;
  for (const std::string& address : {addresses[0], addresses[1], addresses[0]}) {
    SCOPED_TRACE(address);
    Playtest game(deviceAt(device.path(), address));
    game.frames(2);
    if (level > 50) {
      EXPECT_THAT(game.controls(), ElementsAre(kStart));
      EXPECT_EQ(data.herolevel(), level);
    }
    game.enter();
    data.herolevel = ++level;
    ASSERT_TRUE(cloud().saveall());
  }
}

// A save whose answer was lost, or whose game was killed as it went, is the device's own all the same; and a
// save that never left, with the network off, says nothing of it, so the next save goes on top of it without
// asking the player.
TEST(Devices, ASaveWhoseAnswerWasLostIsTheDevicesOwn) {
  for (const bool failedSaveBetween : {false, true}) {
    SCOPED_TRACE(failedSaveBetween);
    GameFolder device;
    Playtest game(device.optionsAt("2026-03-10T09:00:00"));
    game.enter();
    data.herolevel = 30;
    spoilReplies(wire::kInsertRow, {0, ""});
    EXPECT_FALSE(cloud().saveall());
    mendReplies();
    if (failedSaveBetween) {
      game.network(false);
      game.wait(Connection::kFailFastSeconds + 1);
      data.herolevel = 31;
      EXPECT_FALSE(cloud().saveall());
      game.network(true);
      EXPECT_TRUE(cloud().saveall());
    }
    game.restart();
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kStart));
    EXPECT_TRUE(cloud().saveall());
  }
}

// A new account is saved once before it is named. Where that save's answer was lost and the game closed on
// the nickname, the save is still the device's own: the start that names the account goes on top of it, and
// the next start asks nothing.
TEST(Devices, ANewAccountsFirstSaveWhoseAnswerWasLostIsTheDevicesOwn) {
  GameFolder device;
  Playtest game(device.optionsAt("2026-03-10T09:00:00"));
  spoilReplies(wire::kInsertRow, {0, ""});
  game.frames(2);
  game.restart();
  game.enter("새내기");
  EXPECT_TRUE(cloud().saveall());
  game.restart();
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre(kStart));
}

}  // namespace
}  // namespace torimel
