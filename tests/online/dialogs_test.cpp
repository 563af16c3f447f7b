// The title's choices and warnings, and the main scene's refusals, read whole and fit at every shape of
// screen.
#include <fstream>

#include "online/cloud_save.h"
#include "online/time_controller.h"
#include "server/hostile_server.h"
#include "server/server_process.h"
#include "support/online_test.h"
#include "support/screen_shapes.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;

// Each test runs once for every shape that the suite is given. The fixture holds no game of its
// own, because the tests need different folders, servers and restarts; each builds its Playtest
// from at().
class Dialogs : public testing::TestWithParam<ScreenShape> {
 protected:
  PlaytestOptions at(const fs::path& folder = {}) const {
    return {.dataFolder = folder, .screenWidth = GetParam().first, .screenHeight = GetParam().second};
  }

  // The words are on the screen, and nothing on it overflows, overlaps or is out of reach.
  void looksWhole(Playtest& game, const std::string& name, const std::string& words) {
    SCOPED_TRACE(name);
    game.frames(30);
    // Finding the words anywhere within a text is enough, so a test may give only a distinctive
    // part of a longer message.
    EXPECT_TRUE(std::ranges::any_of(game.texts(), [&](const std::string& text) {
      return text.find(words) != text.npos;
    })) << words;
    EXPECT_THAT(game.problems(), IsEmpty());
  }
};

TEST_P(Dialogs, OnTheTitle) {
  const TemporaryFolder device, backup;
  {
    // Three runs put the service behind the device. The first saves level 30 and its database is
    // copied aside, the second saves level 40, and then the copy goes back. The third run finds 30
    // on the service and 40 on the device.
    Playtest game(at(device.path()));
    game.enter();
    data.herolevel = 30;
    ASSERT_TRUE(cloud().saveall());
  }
  fs::copy(device.path() / "service.db", backup.path() / "service.db");
  {
    Playtest game(at(device.path()));
    game.enter();
    data.herolevel = 40;
    ASSERT_TRUE(cloud().saveall());
  }
  // The second run left its own service.db here, so the copy must be told to overwrite; without
  // the option fs::copy fails on an existing file.
  fs::copy(backup.path() / "service.db", device.path() / "service.db", fs::copy_options::overwrite_existing);
  {
    Playtest game(at(device.path()));
    looksWhole(game, "older-server", "서버의 데이터가 이 기기의 진행보다 오래되었습니다.");
  }
  // The temporary stream closes at the end of this statement, so all 5000 letters are in the file
  // before the next game reads it.
  std::ofstream(DataFolder(device.path()).preferencesFile("")) << std::string(5000, 'x');
  {
    Playtest game(at(device.path()));
    looksWhole(game, "unreadable-alert", "저장 파일을 읽을 수 없어");
    // Two messages come in turn: the alert lies first, and only once it is closed is the title's
    // own message looked for.
    game.tap("Alert.close");
    looksWhole(game, "unreadable-save", "이 기기의 저장 데이터를 읽을 수 없어");
  }
  {
    Playtest game(at());
    spoilReplies(wire::kSignInWithIdToken,
                 {wire::kNoAnswer, fmt::format("{}: after 2000 ms", wire::kTooSlow)});
    looksWhole(game, "slow-title", "서버의 응답이 너무 느립니다");
    mendReplies();
  }
  {
    // Declared before the game, the server is destroyed after it, and so stands for as long as the
    // game may call it.
    const SelfSignedServer server;
    PlaytestOptions options = at();
    options.settings.serverAddress = server.address();
    Playtest game(options);
    looksWhole(game, "untrusted", "서버의 인증서를 신뢰할 수 없어");
  }
}

TEST_P(Dialogs, ToAnotherDevice) {
  const TemporaryFolder host, first, second;
  const ServerProcess server(host.path() / "server.db");
  PlaytestOptions a = at(first.path()), b = at(second.path());
  // Both devices must name the same server, or the save made on one could not be met by the other.
  a.settings.serverAddress = b.settings.serverAddress = server.address();
  copyAndSaveOver(a, b);
  Playtest game(a);
  looksWhole(game, "other-device", "다른 기기에서 이 계정에 저장했습니다.");
}

TEST_P(Dialogs, InTheGame) {
  Playtest game(at());
  game.frames(2);
  game.tap("BackEndFederationAuth.pushoff");
  game.type("BackEndNickname.nickNameInput", "느린서버");
  spoilReplies(wire::kCreateNickname, {wire::kNoAnswer, fmt::format("{}: after 2000 ms", wire::kTooSlow)});
  game.tap("BackEndNickname.OnClickCreateName");
  looksWhole(game, "slow-nickname", "서버의 응답이 너무 느립니다");
  mendReplies();
  // The nickname typed before the failure is not typed again: the same button must work once the
  // replies are mended.
  game.tap("BackEndNickname.OnClickCreateName");
  game.enter();
  // The save itself reports success even with 500,000 letters in the name; the warning is looked
  // for in the frames that follow.
  data.mynickname = std::string(500'000, 'a');
  ASSERT_TRUE(cloud().saveall());
  looksWhole(game, "too-large", "너무 큰 값이 있어");
  game.tap("Alert.close");
  // A short name replaces the huge one, so that the steps below do not run with the oversized
  // value.
  data.mynickname = "빠른서버";
  game.operate({"post", "--all", "--title", "선물", "--item", "diamond=300"});
  game.tap("EnterController.showsubmenupanel");
  game.tap("EnterController.showmailpanel");
  spoilReplies(wire::kClaimPost, {409, R"({"errorCode": "AlreadyClaimed", "message": "claimed"})"});
  game.tap("mailprf.getbtn");
  looksWhole(game, "post-had", "이미 받은 우편입니다");
  mendReplies();
  game.back();
  game.tap("BackEndChat.onmainchat");
  game.wait(1);
  for (int sent = 0; sent < 10; ++sent) {
    game.type("BackEndChat.textchat", std::to_string(sent));
    game.tap("BackEndChat.sendchatmessage");
    game.frames(2);
  }
  looksWhole(game, "chat-too-fast", "채팅을 너무 빨리 보냈습니다");
  // The pause lets the limit on quick messages pass, so that the next one meets the spoiled reply
  // and not the same refusal as before.
  game.wait(3);
  spoilReplies(wire::kSendChat, {wire::kNoAnswer, "Timeout was reached"});
  game.type("BackEndChat.textchat", "들리나요");
  game.tap("BackEndChat.sendchatmessage");
  game.frames(2);
  looksWhole(game, "chat-maybe", "채팅이 전해졌는지 확인하지 못했습니다");
  game.back();
  spoilReplies(wire::kCheckToken, {wire::kNoAnswer, fmt::format("{}: after 2000 ms", wire::kTooSlow)});
  cloud().checktoken();
  looksWhole(game, "slow-main", "서버의 응답이 너무 느립니다");
  mendReplies();
  // The strip lies over the top bar: a press anywhere on it stays with it.
  Widget& strip = *TimeController::Instance().nointernetpanel->asWidget();
  for (const float across : {0.05f, 0.5f, 0.95f}) {
    for (const float down : {0.05f, 0.5f, 0.95f}) {
      const Rect& box = strip.box();
      // The hit may be a child of the strip, such as its text, so the loop below climbs the
      // parents until it meets the strip. A press that fell through to the top bar would climb to
      // null and fail.
      Widget* hit = scene().canvas().hitTest({box.x + box.w * across, box.y + box.h * down});
      while (hit && hit != &strip) hit = hit->parentWidget();
      EXPECT_EQ(hit, &strip) << across << ", " << down;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AtEveryShape, Dialogs, screenShapes(), shapeName);

}  // namespace
}  // namespace torimel
