#include <fstream>
#include <mutex>
#include <thread>

#include "online/cloud_save.h"
#include "online/server_pages.h"
#include "platform/assets.h"
#include "platform/net/transport.h"
#include "server/hostile_server.h"
#include "server/server_process.h"
#include "store/smart_security.h"
#include "support/lock_holder.h"
#include "support/online_test.h"

namespace torimel {
namespace {

using testing::ElementsAre;

const std::string kStart = "BackEndAuthentication.gamestart", kLoad = "BackEndAuthentication.loaddata",
                  kRetry = "BackEndAuthentication.retry", kAfresh = "BackEndAuthentication.startafresh",
                  kKeep = "BackEndAuthentication.keepdevice";

void giveNickname(Playtest& game, const std::string& nickname) {
  game.type("BackEndNickname.nickNameInput", nickname);
  game.tap("BackEndNickname.OnClickCreateName");
}

class Title : public OnlineTest {
 protected:
  void reopen() {
    restart();
    frames(2);
  }

  // Saves, and comes back as a device that has the account and nothing else.
  void reopenOnAnotherDevice() {
    ASSERT_TRUE(cloud().saveall());
    restart();
    SmartSecurity::DeleteAll();
    data.pushindex = 1;
    frames(2);
  }
};

TEST(NewAccount, GoesFromAWipeThroughItsNicknameToTheFight) {
  Playtest game;
  data.diamond = 999;
  data.bgmsound = 0;
  game.frames(2);
  EXPECT_FALSE(data.diamond.written());
  const std::string firstId = data.insideid();
  EXPECT_THAT(game.controls(), ElementsAre("BackEndFederationAuth.pushoff", "BackEndFederationAuth.pushon"));
  EXPECT_THAT(game.problems(), IsEmpty());
  game.tap("BackEndFederationAuth.pushoff");

  // Each refusal shows its own reason alone, whatever was refused before it.
  const std::string badLength = "닉네임은 1자 이상 19자 이하로 입력해 주세요.",
                    badLetters = "닉네임은 한글, 영어, 숫자로만 만들 수 있습니다.";
  for (const auto& [nickname, reason] : {std::pair{"", badLength},
                                         {"두 낱말", badLetters},
                                         {"a2345678901234567890", badLength},
                                         {"ㅋㅋ", badLetters},
                                         {"별빛😀", badLetters},
                                         {"星光", badLetters}}) {
    giveNickname(game, nickname);
    const auto texts = game.texts();
    EXPECT_EQ(std::ranges::count(texts, reason), 1) << nickname;
    EXPECT_EQ(std::ranges::count(texts, reason == badLength ? badLetters : badLength), 0) << nickname;
    EXPECT_THAT(game.problems(), IsEmpty()) << nickname;
    EXPECT_EQ(data.mynickname(), "");
  }
  giveNickname(game, "별빛Mage7");
  EXPECT_THAT(game.texts(), Contains("환영합니다 !별빛Mage7 님"));
  EXPECT_THAT(data.insideid(), testing::MatchesRegex("[aTQ4endKkWpoLiGyzXJuE570Vb21PB]{12}"));
  EXPECT_NE(data.insideid(), firstId);
  EXPECT_EQ(cloudRows("privatedata").size(), 3u);
  EXPECT_EQ(cloudRows("rankdata").size(), 3u);
  EXPECT_NE(data.mypublicindata(), "");

  game.tap(kStart);
  game.wait(1);
  EXPECT_THAT(game.controls(), Contains("EnterController.showheropanel"));

  // The push offer returns until it is accepted.
  game.restart();
  game.frames(2);
  game.tap("BackEndFederationAuth.pushon");
  game.restart();
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre(kStart));
  game.back();
  game.tap("Exit.exitgame");
  EXPECT_TRUE(platform().quitWanted);
}

TEST(NewAccount, KeepsTheNicknameWhoseAnswerWasLost) {
  Playtest game;
  game.frames(2);
  game.tap("BackEndFederationAuth.pushon");
  spoilReplies(wire::kCreateNickname, {502, ""});
  giveNickname(game, "첫째");
  mendReplies();
  giveNickname(game, "둘째");
  EXPECT_THAT(game.texts(), Contains("환영합니다 !첫째 님"));
  EXPECT_THAT(game.controls(), ElementsAre(kStart));
}

// A server that answers too late is slow, and the player is told so rather than that the network is down.
TEST(NewAccount, ASlowServerIsCalledSlow) {
  Playtest game;
  spoilReplies(wire::kSignInWithIdToken, {wire::kNoAnswer, fmt::format("{}: after 2000 ms", wire::kTooSlow)});
  game.frames(2);
  EXPECT_THAT(game.texts(), Contains(HasSubstr("서버의 응답이 너무 느립니다")));
  EXPECT_THAT(game.controls(), ElementsAre(kRetry));
}

TEST(NewAccount, ThatItsNetworkMayNotMakeYetCanBeTriedAgain) {
  Playtest game;
  spoilReplies(wire::kSignInWithIdToken, {429, R"({"errorCode":"TooManyAccounts","message":"in an hour"})"});
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre(kRetry));
  EXPECT_THAT(game.texts(), Contains(testing::HasSubstr("새 계정을 너무 많이")));
  EXPECT_THAT(game.problems(), IsEmpty());
  mendReplies();
  game.tap(kRetry);
  EXPECT_THAT(game.controls(), ElementsAre("BackEndFederationAuth.pushoff", "BackEndFederationAuth.pushon"));
}

// A server whose certificate fails the check is not taken for a lost connection: the title says that the
// server could not be trusted, and the log why.
TEST(SharedServer, AnUntrustedCertificateIsToldApartFromALostConnection) {
  const SelfSignedServer server;
  testing::internal::CaptureStderr();
  Playtest game({.settings = {.serverAddress = server.address()}});
  game.frames(2);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_THAT(game.texts(), Contains(HasSubstr("서버의 인증서를 신뢰할 수 없어")));
  EXPECT_THAT(game.texts(), Not(Contains(HasSubstr("인터넷 연결을 확인"))));
  EXPECT_THAT(logged, HasSubstr("self-signed"));
}

// A server that answers every call in time, but late, holds each frame for long: the title's calls take as
// many frames as they need, the player is told that the server is slow, and a retry leads on, whether the
// device has progress on the server or has yet to choose a nickname.
TEST(SharedServer, AServerThatAnswersEveryCallLateLetsThePlayerIn) {
  for (const bool returning : {true, false}) {
    SCOPED_TRACE(returning ? "a returning player" : "a new player");
    const TemporaryFolder host, folder;
    const ServerProcess server(host.path() / "server.db");
    const auto device = [&](const std::string& address) {
      return PlaytestOptions{.dataFolder = folder.path(), .settings = {.serverAddress = address}};
    };
    if (returning) Playtest(device(server.address())).enter();
    std::mutex oneAtATime;
    std::vector<std::string> scores;
    const auto upstream = makeHttpTransport(server.address());
    const HostileServer late([&](const wire::Request& request) -> std::optional<std::string> {
      std::this_thread::sleep_for(std::chrono::milliseconds{750});
      const std::scoped_lock lock(oneAtATime);
      if (request.path == wire::kUpdateScore) scores.push_back(request.body);
      const wire::Reply reply = upstream->send(request, std::chrono::seconds{10});
      return httpReply(reply.status, reply.body);
    });
    {
      Playtest game(device(late.address()));
      game.frames(2);
      for (int tries = 0; tries < 3 && std::ranges::count(game.controls(), kRetry); ++tries) {
        EXPECT_THAT(game.texts(), Contains(HasSubstr("서버의 응답이 너무 느립니다")));
        game.tap(kRetry);
        game.frames(1);
      }
      data.deongeon3mydamage = 777;
      game.enter();
      EXPECT_THAT(game.controls(), Contains("EnterController.showheropanel"));
      // The scores that the main scene's first frame had no time left to post go in later ones. A new
      // player's rows are made only by the first autosave, and his scores go in the next slot.
      game.wait(12);
    }
    const std::scoped_lock lock(oneAtATime);
    if (returning) {
      EXPECT_THAT(scores, Contains(AllOf(HasSubstr("dungeon3"), HasSubstr("777"))));
    }
  }
}

TEST(SharedServer, ASecondDeviceLoadsTheProgressAndAStrangerGetsHisOwn) {
  const TemporaryFolder host, first, second;
  const ServerProcess server(host.path() / "server.db");
  const auto device = [&](const std::filesystem::path& folder) {
    return PlaytestOptions{.dataFolder = folder, .settings = {.serverAddress = server.address()}};
  };
  {
    Playtest game(device(first.path()));
    game.enter();
    data.herolevel = 42;
    data.bgmsound = 0.25f;
    ASSERT_TRUE(cloud().saveall());
  }
  std::filesystem::copy(first.path() / "identity", second.path());
  {
    Playtest game(device(second.path()));
    game.frames(2);
    game.tap("BackEndFederationAuth.pushoff");
    EXPECT_THAT(game.controls(), ElementsAre(kLoad));
    game.tap(kLoad);
    EXPECT_THAT(game.texts(), Contains("마법사1 님 환영합니다 !\n버튼을 클릭하여 게임을 시작해주세요 !"));
    EXPECT_EQ(data.herolevel(), 42);
    EXPECT_EQ(platform().audio.volume(Channel::Music), 0.25f);
  }
  {
    // The first device has progress of its own, which the player may keep.
    Playtest game(device(first.path()));
    game.frames(2);
    EXPECT_THAT(game.controls(), ElementsAre(kLoad, kKeep));
    EXPECT_THAT(game.texts(), Contains(testing::HasSubstr("다른 기기에서 이 계정에 저장했습니다.")));
  }
  Playtest stranger(device({}));
  stranger.enter();
  EXPECT_EQ(data.mynickname(), "마법사2");
  EXPECT_EQ(data.herolevel(), 1);
}

TEST(DebugRoute, RenewsTheDeviceIdOnlyAfterTheLoad) {
  Playtest game({.settings = {.debugBuild = true, .developmentId = "dev", .developmentPassword = "sesame"}});
  data.diamond = 5;
  game.frames(2);
  EXPECT_THAT(game.texts(), Contains("아이디 또는 비밀번호가 틀렸습니다."));
  EXPECT_EQ(data.diamond(), 5);
  game.operate({"add-account", "dev"}, "sesame");
  game.tap(kRetry);
  game.enter("개발자");
  data.herolevel = 9;
  ASSERT_TRUE(cloud().saveall());
  const auto rows = cloudRows("privatedata").size();

  SmartSecurity::DeleteAll();
  game.restart();
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre(kLoad));
  EXPECT_EQ(cloudRows("privatedata").size(), rows);
  game.enter();
  EXPECT_EQ(data.herolevel(), 9);
}

TEST(LostFile, AnUnreadablePreferencesFileLeadsToTheLoad) {
  const GameFolder device;
  const PlaytestOptions options = device.optionsAt("2026-03-10T09:00:00");
  {
    Playtest game(options);
    game.enter();
    data.herolevel = 12;
    ASSERT_TRUE(cloud().saveall());
  }
  std::ofstream(DataFolder(options.dataFolder).preferencesFile("")) << std::string(5000, 'x');
  Playtest game(options);
  game.tap("Alert.close");
  game.frames(2);
  // The device is the same; its save is what could not be read.
  EXPECT_THAT(game.texts(),
              Contains("이 기기의 저장 데이터를 읽을 수 없어\npreferences.db.damaged-1 이름으로 "
                       "보관했습니다.\n데이터 로드 진행 후 게임을 시작합니다"));
  EXPECT_THAT(game.texts(), Not(Contains(HasSubstr("기기 변경"))));
  EXPECT_THAT(game.problems(), IsEmpty());
  game.enter();
  EXPECT_EQ(data.herolevel(), 12);
}

// Makes the account 별빛마법사, with progress worth keeping (hero level 57), and closes the game.
void playSavedProgress(const PlaytestOptions& options) {
  Playtest game(options);
  game.enter("별빛마법사");
  data.herolevel = 57;
}

// Without its record of the account, the service would take the player for a newcomer, whose progress the
// title wipes. A file that it cannot read waits for the player's word, and is kept.
TEST(LostFile, AServiceFileEmptiedLostOrDamagedCostsNoProgress) {
  const GameFolder device;
  const PlaytestOptions options = device.optionsAt("2026-03-10T09:00:00");
  const auto service = options.dataFolder / "service.db";
  playSavedProgress(options);
  const std::optional<std::string> files[] = {"", std::nullopt, "not a database at all, but long enough"};
  int damaged = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.value_or("(none)"));
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(service.string() + part);
    if (file) std::ofstream(service) << *file;
    Playtest game(options);
    game.frames(2);
    if (file && !file->empty()) {
      EXPECT_THAT(game.controls(), ElementsAre("Exit.exitgame", "BackEndAuthentication.newservicefile"));
      EXPECT_THAT(game.texts(), Contains("이유: 파일이 손상되었거나 서비스 파일이 아닙니다."));
      EXPECT_THAT(game.texts(), Not(Contains(HasSubstr("not a database"))));
      EXPECT_THAT(game.problems(), IsEmpty());
      EXPECT_EQ(readFile(service), *file);
      game.tap("BackEndAuthentication.newservicefile");
      EXPECT_EQ(readFile(fmt::format("{}.damaged-{}", service.string(), ++damaged)), *file);
      EXPECT_THAT(game.texts(),
                  Contains(fmt::format(
                      "읽지 못한 서비스 파일은 데이터 폴더에 service.db.damaged-{} 이름으로 보관했습니다.",
                      damaged)));
    }
    game.enter();
    EXPECT_EQ(data.herolevel(), 57);
    EXPECT_EQ(data.mynickname(), "별빛마법사");
    EXPECT_EQ(backend().nickname(), "별빛마법사");
  }
  EXPECT_FALSE(std::filesystem::exists(options.dataFolder / "preferences.db.replaced-1"));
}

std::vector<std::string> fileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

// Another player, on the service that `options` name, takes `nickname`.
void takeNickname(const PlaytestOptions& options, const std::string& nickname) {
  const TemporaryFolder stranger;
  ServiceLink link(
      options.settings.serverAddress.empty() ? options.dataFolder : stranger.path(), options.settings,
      [] { return 0.0; }, options.clock);
  const bool embedded = options.settings.serverAddress.empty();
  GameServices account(stranger.path() / "identity", [&] {
    return embedded ? std::chrono::sys_seconds(
                          std::chrono::floor<std::chrono::seconds>(options.clock.time_since_epoch()))
                    : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  });
  ASSERT_TRUE(account.signIn().success);
  Backend& other = link.clients().backend;
  ASSERT_TRUE(other.signInWithIdToken(account.idToken(), "").success);
  ASSERT_TRUE(other.createNickname(nickname).success);
}

// A service that has lost its record of the account, embedded or hosted, makes it again under the nickname
// that the progress was saved with. Where somebody else has that nickname by now, the player picks another
// and keeps his progress all the same.
TEST(LostFile, AServiceThatForgetsTheAccountCostsNoProgress) {
  for (const bool hosted : {false, true}) {
    for (const bool taken : {false, true}) {
      SCOPED_TRACE(fmt::format("hosted {}, taken {}", hosted, taken));
      const TemporaryFolder device, host;
      const auto database = host.path() / "server.db";
      std::optional<ServerProcess> server;
      PlaytestOptions options{.dataFolder = device.path()};
      if (hosted) options.settings.serverAddress = server.emplace(database.string()).address();
      playSavedProgress(options);
      const auto lost = hosted ? database : device.path() / "service.db";
      const int port = hosted ? server->port() : 0;
      server.reset();
      for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(lost.string() + part);
      if (hosted) server.emplace(database.string(), port);
      if (taken) takeNickname(options, "별빛마법사");

      Playtest game(options);
      game.frames(2);
      EXPECT_EQ(data.herolevel(), 57);
      if (taken) {
        EXPECT_THAT(game.texts(),
                    Contains("닉네임 별빛마법사(을)를 다시 쓸 수 없습니다. 진행 상황은 그대로이니 "
                             "새 닉네임을 정해 주세요."));
        EXPECT_THAT(game.problems(), IsEmpty());
      }
      game.enter("새별빛");
      EXPECT_EQ(data.herolevel(), 57);
      EXPECT_EQ(data.mynickname(), taken ? "새별빛" : "별빛마법사");
      EXPECT_EQ(backend().nickname(), data.mynickname());
      EXPECT_THAT(fileNames(device.path()), Not(Contains(HasSubstr(".replaced-"))));
    }
  }
}

// The new nickname reached the service although its answer did not, so the next try finds the account named:
// the progress takes the service's name, not the one that could not be had again.
TEST(LostFile, ANewNicknameWhoseAnswerWasLostIsTheOneThatTheProgressKeeps) {
  const GameFolder device;
  const PlaytestOptions options = device.optionsAt("2026-03-10T09:00:00");
  playSavedProgress(options);
  for (const char* part : {"", "-wal", "-shm"})
    std::filesystem::remove(options.dataFolder.string() + "/service.db" + part);
  takeNickname(options, "별빛마법사");

  Playtest game(options);
  game.frames(2);
  spoilReplies(wire::kCreateNickname, {wire::kNoAnswer, "timed out"});
  game.type("BackEndNickname.nickNameInput", "새별빛");
  game.tap("BackEndNickname.OnClickCreateName");
  mendReplies();
  game.tap("BackEndNickname.OnClickCreateName");
  game.enter();
  EXPECT_EQ(data.herolevel(), 57);
  EXPECT_EQ(backend().nickname(), "새별빛");
  EXPECT_EQ(data.mynickname(), "새별빛");
}

// A file that another program holds locked is not damaged: it is neither set aside nor offered to be, and the
// game goes on with it once it is free.
TEST(LostFile, ABusyServiceFileIsTriedAgainAndNeverSetAside) {
  const GameFolder device;
  const PlaytestOptions options = device.optionsAt("2026-03-10T09:00:00");
  playSavedProgress(options);
  LockHolder backup(options.dataFolder / "service.db");
  Playtest game(options);
  game.frames(2);
  EXPECT_THAT(game.controls(), ElementsAre("Exit.exitgame", "BackEndAuthentication.retryservicefile"));
  EXPECT_THAT(game.texts(), Contains("이유: 백업이나 동기화 같은 다른 프로그램이 파일을 쓰고 있습니다."));
  EXPECT_THAT(game.problems(), IsEmpty());
  EXPECT_THROW(clients().startFreshServiceFile(), std::logic_error);
  EXPECT_THAT(fileNames(options.dataFolder),
              AllOf(Contains("service.db"), Not(Contains(HasSubstr(".damaged-")))));

  backup.release();
  game.tap("BackEndAuthentication.retryservicefile");
  game.enter();
  EXPECT_EQ(data.herolevel(), 57);
  EXPECT_EQ(data.mynickname(), "별빛마법사");
}

// The reason comes from the system, paths and all, so its length is not the game's to choose.
TEST(LostFile, AFreshServiceFileThatCannotBeMadeSaysWhyInsideTheDialog) {
  const GameFolder device;
  std::ofstream(device.folder.path() / "service.db") << "not a database at all, but long enough";
  Playtest game({.dataFolder = device.folder.path()});
  game.frames(2);
  const std::string folder = "/home/someone/a-folder-of-saved-games/with-a-rather-long-name/for-the-game";
  clients().startFreshServiceFile = [&]() -> std::filesystem::path {
    throw std::runtime_error(fmt::format(
        "cannot rename: Operation not permitted [{0}/service.db] [{0}/service.db.damaged-1]", folder));
  };
  testing::internal::CaptureStderr();
  game.tap("BackEndAuthentication.newservicefile");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(folder + "/service.db.damaged-1"));
  EXPECT_THAT(game.controls(), ElementsAre("Exit.exitgame", "BackEndAuthentication.newservicefile"));
  EXPECT_THAT(game.problems(), IsEmpty());
}

TEST_F(Title, AFailedSignInOrRowQueryWritesNothingAndCanBeTriedAgain) {
  const std::string id = data.insideid();
  network(false);
  reopen();
  EXPECT_THAT(controls(), ElementsAre(kRetry));
  EXPECT_THAT(problems(), IsEmpty());
  network(true);
  for (const char* body : {"{}", R"({"rows": 3})", R"({"rows": [{"insideid": {"S": "x"}}]})"}) {
    spoilReplies(wire::kOwnRows, {200, body});
    tap(kRetry);
    EXPECT_THAT(controls(), ElementsAre(kRetry)) << body;
  }
  // Where the server was not merely slow, the retry signs in again.
  mendReplies();
  spoilReplies(wire::kSignInWithIdToken, {502, ""});
  tap(kRetry);
  EXPECT_THAT(controls(), ElementsAre(kRetry));
  mendReplies();
  tap(kRetry);
  EXPECT_THAT(controls(), ElementsAre(kStart));
  EXPECT_EQ(data.insideid(), id);
}

TEST_F(Title, AFailedLoadNeitherSavesNorStarts) {
  data.herolevel = 30;
  reopenOnAnotherDevice();
  const auto rows = cloudRows("rankdata").size();
  network(false);
  tap(kLoad);
  network(true);
  spoilReplies(wire::kOwnRows, {200, R"({"rows": [{"intData": {"S": "herolevel║x◙"}}]})"});
  tap(kLoad);
  mendReplies();
  EXPECT_THAT(controls(), ElementsAre(kLoad));
  EXPECT_EQ(data.insideid(), "");
  EXPECT_EQ(cloudRows("rankdata").size(), rows);

  tap(kLoad);
  reopen();
  EXPECT_THAT(controls(), ElementsAre(kStart));
  EXPECT_EQ(data.herolevel(), 30);
}

TEST_F(Title, ALoadKeepsTheProgressThatItReplaces) {
  data.herolevel = 30;
  ASSERT_TRUE(cloud().saveall());
  data.herolevel = 31;
  // A device that saved before copies were marked, and that another device's id replaced.
  data.insideid = "another";
  SmartSecurity::SetNote(std::string(kCopyNote), "");
  reenter();
  EXPECT_EQ(data.herolevel(), 30);

  Preferences kept(folder.path() / "preferences.db.replaced-1");
  SmartSecurity::load(kept);
  EXPECT_EQ(data.herolevel(), 31);
}

TEST_F(Title, AnAccountWithoutARankRowLoadsIfItHasACopyAndElseStarts) {
  // A device that keeps no mark of its copy, as one that saved before copies were marked.
  SmartSecurity::SetNote(std::string(kCopyNote), "");
  for (const bool hasCopy : {true, false}) {
    restart();
    clients().connection.interfere([=](const wire::Request& request, wire::Reply& reply) {
      if (request.path == wire::kOwnRows && (!hasCopy || request.body.find("rankdata") != std::string::npos))
        reply.body = R"({"rows": []})";
    });
    frames(2);
    EXPECT_THAT(controls(), ElementsAre(hasCopy ? kLoad : kStart));
  }
}

TEST_F(Title, AnAccountWithoutACopyIsNotLockedOut) {
  data.herolevel = 30;
  reopenOnAnotherDevice();
  spoilReplies(wire::kOwnRows, {200, R"({"rows": []})"});
  tap(kLoad);
  EXPECT_THAT(controls(), ElementsAre(kLoad, kAfresh));
  EXPECT_THAT(problems(), IsEmpty());
  tap(kAfresh);
  EXPECT_THAT(controls(), ElementsAre(kStart));
  EXPECT_EQ(data.mynickname(), "마법사1");
}

TEST_F(Title, BanUpdateAndMaintenanceKeepThePlayerOutHereAndInTheGame) {
  using Command = std::vector<std::string>;
  for (const auto& [command, heading] : {std::pair{Command{"status", "99"}, "업데이트 필요"},
                                         {Command{"ban", "마법사1"}, "이용 제한"},
                                         {Command{"status", "0"}, "서버 점검 중"}}) {
    operate({"unban", "마법사1"});
    operate({"status", "98"});
    reenter();
    operate(command);
    EXPECT_TRUE(waitUntil([&, heading = heading] { return shows(heading); }, 10)) << heading;
    EXPECT_FALSE(offers("EnterController.showheropanel"));
    reopen();
    EXPECT_TRUE(shows(heading));
    EXPECT_FALSE(offers(kStart));
    EXPECT_THAT(problems(), IsEmpty());
  }
  operate({"status", "1"});
  tap("BackEndFederationAuth.checkStatus");
  frames(2);
  EXPECT_TRUE(offers(kStart));
}

TEST(ServerPages, AreReadStrictly) {
  using enum UpdateCheckReply;
  for (const auto& [body, reply] : {std::pair{" 99\r\n", UpdateRequired},
                                    {"98", Open},
                                    {"-1", Open},
                                    {"0", Maintenance},
                                    {"", Unreadable},
                                    {"0.5", Unreadable}})
    EXPECT_EQ(parseUpdateCheck(body), reply) << body;

  const auto page = ServerClockPage::parse("<html><body>12-8<br />/23:59:58<br /></body>");
  ASSERT_TRUE(page);
  EXPECT_EQ(std::tuple(page->month, page->day, page->seconds), std::tuple(12, 8, 86398.0f));
  EXPECT_FALSE(page->year);
  const auto whole = ServerClockPage::parse("<html><body>2-29/09:00:00<time>2028</time></body></html>");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->date(), std::chrono::sys_days(std::chrono::year(2028) / 2 / 29));
  for (const char* bad :
       {"", "3-10/09:00:00<", "<body>13-1/09:00:00<", "<body>3-10/24:00:00<", "<body>3-10/09:00",
        "<body>2-29/09:00:00<time>2027</time>", "<body>3-10/09:00:00<time>twenty</time>"})
    EXPECT_FALSE(ServerClockPage::parse(bad)) << bad;

  // The lines of an older server's page are read past, but a page longer than any clock page is no clock.
  const auto breaks = [](std::size_t count) {
    std::string page = "<html><body>12-8";
    for (std::size_t i = 0; i < count; ++i) page += "<br />";
    return page + "/23:59:58<br /></body>";
  };
  EXPECT_TRUE(ServerClockPage::parse(breaks(100)));
  EXPECT_FALSE(ServerClockPage::parse(breaks(wire::kMaxPageBytes)));
}

}  // namespace
}  // namespace torimel
