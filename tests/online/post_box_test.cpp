#include "online/post_box.h"
#include "store/currency.h"
#include "store/smart_security.h"
#include "support/full_disk.h"
#include "support/online_test.h"
#include "support/screen_shapes.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

const std::string kClaim = "mailprf.getbtn", kEmpty = "도착한 우편이 없습니다", kHad = "이미 받은 우편입니다";

void openPostBox(Playtest& game) {
  game.tap("EnterController.showsubmenupanel");
  game.tap("EnterController.showmailpanel");
}

bool showsIn(Playtest& game, const std::string& text) { return std::ranges::count(game.texts(), text) > 0; }

void copyFolder(const TemporaryFolder& from, const TemporaryFolder& to) {
  std::filesystem::copy(
      from.path(), to.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

class PostBox : public OnlineTest {
 protected:
  void sendDiamonds() { operate({"post", "--all", "--title", "선물", "--item", "diamond=300"}); }
};

TEST_F(PostBox, APostIsClaimedOnceAndEveryItemCredited) {
  const std::vector<std::string> ids{"diamond",        "aceupgradestone", "deongeonkey",
                                     "acechdnjfstone", "ele0count",       "ele4count",
                                     "guildstone",     "pvpstone",        "treasurekey"};
  std::vector<std::string> command{"post",   "--to",           "마법사1", "--title", "<color=red>선물",
                                   "--item", "gold=2000000000"};
  for (int count = 0; const std::string& id : ids) command.push_back(fmt::format("{}={}", id, ++count));
  operate(command);
  reenter();
  // The service posts only the items that this game credits, but another version's may offer one that it
  // does not know, which it shows and credits nothing for.
  clients().connection.interfere([](const wire::Request&, wire::Reply& given) {
    for (auto at = given.body.find("treasurekey"); at != std::string::npos;
         at = given.body.find("treasurekey"))
      given.body.replace(at, std::string_view("treasurekey").size(), "herolevel");
  });
  EXPECT_TRUE(hub().badges.noticemail->shown());

  openMenu("showmailpanel");
  settle();
  EXPECT_THAT(texts(), IsSupersetOf({"<color=red>선물", "X 20억0000만", "X 9"}));
  EXPECT_TRUE(mentions("03월 17일 09:00:0"));
  EXPECT_THAT(problems(), IsEmpty());
  tap(kClaim);
  EXPECT_TRUE(shows(kEmpty));
  back();
  EXPECT_FALSE(hub().badges.noticemail->shown());

  reenter();
  EXPECT_GE(data.gold(), 2e9f);
  EXPECT_EQ(std::tuple(data.diamond(), data.aceupgradestone(), data.deongeonkey(), data.acechdnjfstone(),
                       data.ele[0].count(), data.ele[4].count(), data.guildstone(), data.pvpstone()),
            std::tuple(1.0f, 2.0f, 3, 4.0f, 5, 6, 7.0f, 8.0f));
  EXPECT_EQ(data.herolevel(), 1);
  EXPECT_EQ(data.treasurekey(), 0);
}

class PostBoxShapes : public GameTest, public testing::WithParamInterface<ScreenShape> {
 protected:
  PostBoxShapes() : GameTest({.screenWidth = GetParam().first, .screenHeight = GetParam().second}) {}
};

// The largest counts stay on one line beside their "X", and a title of the most letters that a post may have
// is cut short at a size that can still be read.
TEST_P(PostBoxShapes, EveryCountKeepsToOneLineAndALongTitleToTwo) {
  std::string title;
  for (int words = 0; words < 8; ++words) title += "운영팀이 보내는 선물 ";
  title += "끝까지다";  // One hundred letters.
  const std::vector<std::string> items{"diamond=2147483647", "gold=123456789",  "upgradestone=99999999",
                                       "treasurekey=5",      "ele0count=10000", "pvpstone=2147483647"};
  std::vector<std::string> command{"post", "--all", "--title", title};
  for (const std::string& item : items) command.insert(command.end(), {"--item", item});
  operate(command);
  openMenu("showmailpanel");
  settle();
  EXPECT_THAT(texts(), IsSupersetOf({"X 21억4748만", "X 1억2346만", "X 1억0000만", "X 5", "X 1만0000"}));
  EXPECT_THAT(problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, PostBoxShapes, screenShapes(), shapeName);

TEST_F(PostBox, RankingRewardsStandBeneathTheOperatorsPosts) {
  sendDiamonds();
  reenter(kDay);
  tap("EnterController.getrestreward");
  openMenu("showmailpanel");
  tap(kClaim);
  EXPECT_EQ(data.diamond(), 300);
  tap(kClaim);
  EXPECT_EQ(data.diamond(), 1300);
}

TEST_F(PostBox, AFailedClaimOrListCreditsNothing) {
  sendDiamonds();
  openMenu("showmailpanel");
  network(false);
  tap(kClaim);
  EXPECT_TRUE(shows("우편 목록을 불러오지 못했습니다"));
  EXPECT_FALSE(shows(kEmpty));
  network(true);
  // A title that is no text, and an id or an expiry far longer than any that the service makes.
  const std::string tooLong(65, '1');
  for (const std::string& list : {std::string(R"({"postList": [{"inDate": "1", "title": 5}]})"),
                                  fmt::format(R"({{"postList": [{{"inDate": "{}", "title": "t", "items": [],
                      "expirationDate": "2026-03-17T09:00:00.000+09:00"}}]}})",
                                              tooLong),
                                  fmt::format(R"({{"postList": [{{"inDate": "1", "title": "t", "items": [],
                      "expirationDate": "2026-03-17T09:00:00.000+09:00{}"}}]}})",
                                              tooLong)}) {
    spoilReplies(wire::kListPosts, {200, list});
    tap("mailpanel.GetPostList");
    EXPECT_TRUE(offers("mailpanel.GetPostList"));
  }
  mendReplies();
  tap("mailpanel.GetPostList");
  EXPECT_EQ(data.diamond(), 0);
  tap(kClaim);
  EXPECT_EQ(data.diamond(), 300);
}

// An answer that grants less than one of anything, a part of one, or a count written as a text, is not an
// answer to trust with any of its items; the post is claimed again once the service answers soundly.
TEST_F(PostBox, AClaimAnswerWithACountThatIsNotAWholeNumberFromOneCreditsNothing) {
  const std::string counts[] = {"-1000", "0", "2.5", "\"-3\"", "\"7\"", "1e10"};
  for (const std::string& count : counts) {
    SCOPED_TRACE(count);
    sendDiamonds();
    spoilReplies(wire::kClaimPost, {200, fmt::format(R"({{"postItems": [
                   {{"item": {{"category": "goods", "id": "diamond"}}, "itemCount": 300}},
                   {{"item": {{"category": "goods", "id": "gold"}}, "itemCount": {}}}]}})",
                                                     count)});
    openMenu("showmailpanel");
    tap(kClaim);
    EXPECT_TRUE(shows("우편을 받지 못했습니다"));
    for (int currency = 0; currency < kCurrencies; ++currency) {
      EXPECT_GE(balance(static_cast<Currency>(currency)), 0) << nameOf(static_cast<Currency>(currency));
    }
    EXPECT_EQ(data.diamond(), 0);
    back();
  }
  mendReplies();
  openMenu("showmailpanel");
  EXPECT_EQ(data.diamond(), 300 * std::size(counts));
}

TEST_F(PostBox, AClaimWhoseAnswerWasLostIsPaidOnceTheServiceIsBack) {
  sendDiamonds();
  openMenu("showmailpanel");
  spoilReplies(wire::kClaimPost, {wire::kNoAnswer, "timed out"});
  tap(kClaim);
  EXPECT_EQ(data.diamond(), 0);
  mendReplies();
  wait(6);
  for (int i = 0; i < 2; ++i) {
    back();
    EXPECT_EQ(hub().badges.noticemail->shown(), i == 0);
    openMenu("showmailpanel");
    EXPECT_EQ(data.diamond(), 300);
  }
}

// A claim whose answer was lost or cannot be read may have been granted, so it is kept beside the store,
// where neither a close nor a kill can take it, and made again at the next start: credited once. A refusal
// says that nothing was granted, so it is not kept. (Here the service granted each claim before its answer
// was spoiled.)
TEST_F(PostBox, AClaimWithoutASoundAnswerIsMadeAgainAtTheNextStartAndCreditedOnce) {
  const std::pair<wire::Reply, bool> cases[] = {{{wire::kNoAnswer, "timed out"}, true},
                                                {{504, "Gateway Timeout"}, true},
                                                {{200, "{}"}, true},
                                                {{503, R"({"message": "the database is busy"})"}, false},
                                                {{404, R"({"message": "post not found"})"}, false}};
  float diamonds = 0;
  for (const auto& [reply, owed] : cases) {
    SCOPED_TRACE(reply.body);
    sendDiamonds();
    openMenu("showmailpanel");
    spoilReplies(wire::kClaimPost, reply);
    tap(kClaim);
    EXPECT_EQ(data.diamond(), diamonds);
    mendReplies();
    reenter();
    EXPECT_EQ(data.diamond(), diamonds += owed ? 300 : 0);
    reenter();
    EXPECT_EQ(data.diamond(), diamonds);
  }
}

// A claim in doubt stays in doubt until the service answers for it. Its repeat at the next start says nothing
// of the first claim when it never left, with the network off, or when the service took none of it, being
// busy or having too many calls in hand.
TEST_F(PostBox, AClaimInDoubtOutlivesARepeatThatWasNotCarriedOut) {
  const wire::Reply repeats[] = {{wire::kNotSent, "the network is off"},
                                 {503, R"({"message": "the database is busy"})"},
                                 {429, R"({"message": "too many calls in hand"})"}};
  float diamonds = 0;
  for (const wire::Reply& repeat : repeats) {
    SCOPED_TRACE(repeat.body);
    sendDiamonds();
    openMenu("showmailpanel");
    spoilReplies(wire::kClaimPost, {wire::kNoAnswer, "timed out"});
    tap(kClaim);
    restart();
    spoilReplies(wire::kClaimPost, repeat);
    enter();
    EXPECT_EQ(data.diamond(), diamonds);
    reenter();
    EXPECT_EQ(data.diamond(), diamonds += 300);
  }
}

// A note that cannot be written, as on a full disk, leaves the claims that it held in doubt as they were:
// those made again here are on file already, so they go out all the same, and are kept until they are
// answered.
TEST_F(PostBox, ClaimsInDoubtOutliveANoteThatCannotBeWritten) {
  sendDiamonds();
  sendDiamonds();
  openMenu("showmailpanel");
  spoilReplies(wire::kClaimPost, {504, "Gateway Timeout"});
  tap(kClaim);
  tap(kClaim);
  {
    const FullDisk full;
    mailpanel::Instance().GetPostList();
    frames(1);
  }
  mendReplies();
  wait(2);
  EXPECT_EQ(data.diamond(), 0);
  reenter();
  EXPECT_EQ(data.diamond(), 600);
}

// The notes beside the store are the device's own, but a hand or a damaged disk may leave anything in them:
// what cannot be read there is passed over, and the post is claimed and credited as usual.
TEST_F(PostBox, NotesThatCannotBeReadAreLeftOut) {
  const std::string damaged[] = {"not JSON", R"({"a": 1, "b": 2})", R"([{"a": 1, "b": 2}, 7, "x", [1]])",
                                 R"([[0, 1, 2, 3, 4], [5, "1", "r"], [1, {}, "r"]])",
                                 // Nested far deeper than the stack could copy or compare.
                                 "[" + std::string(100000, '[') + std::string(100000, ']') + "]"};
  for (const std::string& note : damaged) {
    SCOPED_TRACE(note);
    for (const char* name : {"unansweredclaims", "creditedposts"}) SmartSecurity::SetNote(name, note);
    sendDiamonds();
    openMenu("showmailpanel");
    tap(kClaim);
    EXPECT_TRUE(shows(kEmpty));
    back();
  }
  EXPECT_EQ(data.diamond(), 300 * std::size(damaged));
}

// Another device of the account, or a copy of this folder (which has the same device id), claimed the post
// after this box listed it: the service turns this device's claim down, and nothing is credited twice.
TEST_F(PostBox, APostClaimedOnAnotherDeviceIsAlreadyClaimedHere) {
  auto& elsewhere = thisAccountElsewhere();
  for (const std::string& receipt : {data.insideid(), std::string("another device's own")}) {
    SCOPED_TRACE(receipt);
    sendDiamonds();
    openMenu("showmailpanel");
    const auto posts = elsewhere.backend.listPosts(PostType::Admin, 1).body["postList"];
    ASSERT_TRUE(elsewhere.backend.claimPost(PostType::Admin, posts[0]["inDate"].text(), receipt).success);
    tap(kClaim);
    EXPECT_TRUE(shows(kHad));
    EXPECT_TRUE(shows(kEmpty));
    EXPECT_EQ(data.diamond(), 0);
    back();
  }
  reenter();
  EXPECT_EQ(data.diamond(), 0);
}

// A post is claimed whole, so one whose items could not all be kept is left in the box, to be claimed once
// they fit, rather than taken for less than it gives.
TEST_F(PostBox, APostWhoseItemsWouldNotFitWaitsInTheBox) {
  constexpr int kMost = std::numeric_limits<int>::max();
  operate({"post", "--all", "--title", "열쇠", "--item", "treasurekey=100", "--item", "diamond=300"});
  data.treasurekey = kMost - 99;
  openMenu("showmailpanel");
  tap(kClaim);
  EXPECT_EQ(std::tuple(data.treasurekey(), data.diamond()), std::tuple(kMost - 99, 0.0f));
  EXPECT_TRUE(offers(kClaim));
  data.treasurekey = kMost - 100;
  tap(kClaim);
  EXPECT_EQ(std::tuple(data.treasurekey(), data.diamond()), std::tuple(kMost, 300.0f));
  EXPECT_TRUE(shows(kEmpty));
}

// A kill while a claim is under way, after the service granted it but before its answer came, leaves on file
// exactly what the folder holds at that moment: here a copy of it, in which the game starts again.
TEST(PostClaim, AClaimThatAKillInterruptedIsMadeAgainAtTheNextStartAndCreditedOnce) {
  TemporaryFolder folder, killed;
  const LocalTime opened = parseLocalTime("2026-03-10T09:00:00");
  {
    Playtest game({.dataFolder = folder.path(), .clock = opened});
    game.enter();
    game.operate({"post", "--all", "--title", "선물", "--item", "diamond=300"});
    openPostBox(game);
    clients().connection.interfere([&](const wire::Request& request, wire::Reply&) {
      if (request.path == wire::kClaimPost) copyFolder(folder, killed);
    });
    game.tap(kClaim);
    ASSERT_EQ(data.diamond(), 300);
  }
  Playtest game({.dataFolder = killed.path(), .clock = opened + std::chrono::minutes(1)});
  game.enter();
  EXPECT_EQ(data.diamond(), 300);
  game.restart();
  game.enter();
  EXPECT_EQ(data.diamond(), 300);
}

// Two claims in one step, both granted, the second under way as the game is killed: the second one's note
// does not take the first off the file before the first one's items are on it, so both are paid once. They
// come together as the game starts, with both in doubt, and as the box is rebuilt after a tap, when the claim
// in doubt is made again after the tapped one.
TEST(PostClaim, AKillDuringTheSecondClaimOfAStepLosesNeither) {
  const LocalTime opened = parseLocalTime("2026-03-10T09:00:00");
  for (const bool atTheStart : {true, false}) {
    SCOPED_TRACE(atTheStart ? "at the start" : "after a tap");
    TemporaryFolder folder, killed;
    const auto killDuringTheSecondClaim = [&] {
      clients().connection.interfere([&, claims = 0](const wire::Request& request, wire::Reply&) mutable {
        if (request.path == wire::kClaimPost && ++claims == 2) copyFolder(folder, killed);
      });
    };
    {
      Playtest game({.dataFolder = folder.path(), .clock = opened});
      game.enter();
      for (int i = 0; i < 2; ++i) game.operate({"post", "--all", "--title", "선물", "--item", "diamond=300"});
      openPostBox(game);
      spoilReplies(wire::kClaimPost, {504, "Gateway Timeout"});
      for (int i = 0; i < (atTheStart ? 2 : 1); ++i) game.tap(kClaim);
      ASSERT_EQ(data.diamond(), 0);
      if (!atTheStart) {
        killDuringTheSecondClaim();
        game.tap(kClaim);
        ASSERT_EQ(data.diamond(), 600);
      }
    }
    if (atTheStart) {
      Playtest game({.dataFolder = folder.path(), .clock = opened + std::chrono::minutes(1)});
      killDuringTheSecondClaim();
      game.enter();
      ASSERT_EQ(data.diamond(), 600);
    }
    Playtest game({.dataFolder = killed.path(), .clock = opened + std::chrono::minutes(2)});
    game.enter();
    EXPECT_EQ(data.diamond(), 600);
    game.restart();
    game.enter();
    EXPECT_EQ(data.diamond(), 600);
  }
}

// The service forgets the claims made since the backup that it was restored from, and lists their posts
// again. The player keeps this device's progress; a post that this device was credited for is then claimed
// again, to be let go of, and credits nothing.
TEST(PostClaim, APostThatARestoredServiceListsAgainIsNotCreditedTwice) {
  const LocalTime opened = parseLocalTime("2026-03-10T09:00:00");
  TemporaryFolder folder, backup;
  const auto serviceFile = folder.path() / "service.db";
  {
    Playtest game({.dataFolder = folder.path(), .clock = opened});
    game.enter();
    game.operate({"post", "--all", "--title", "선물", "--item", "diamond=300"});
  }
  std::filesystem::copy(serviceFile, backup.path() / "service.db");
  {
    Playtest game({.dataFolder = folder.path(), .clock = opened + std::chrono::minutes(1)});
    game.enter();
    openPostBox(game);
    game.tap(kClaim);
    ASSERT_EQ(data.diamond(), 300);
  }
  std::filesystem::copy(backup.path() / "service.db", serviceFile,
                        std::filesystem::copy_options::overwrite_existing);
  Playtest game({.dataFolder = folder.path(), .clock = opened + std::chrono::minutes(2)});
  game.frames(2);
  game.tap("BackEndAuthentication.keepdevice");
  game.enter();
  openPostBox(game);
  game.tap(kClaim);
  EXPECT_TRUE(showsIn(game, kHad));
  EXPECT_TRUE(showsIn(game, kEmpty));
  EXPECT_EQ(data.diamond(), 300);
  game.restart();
  game.enter();
  EXPECT_EQ(data.diamond(), 300);
}

}  // namespace
}  // namespace torimel
