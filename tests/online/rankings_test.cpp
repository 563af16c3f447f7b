/*
 * Drives the ranking code against a test back end and checks the score it posts, the rank and
 * bonus it takes from the answer, and the list it draws. The tests read the results from the saved
 * data, from the player's own row on the server or from the screen. Where a test needs a certain
 * rank or a malformed body, it replaces the server's reply first.
 */
#include "online/rankings.h"

#include "support/online_test.h"

namespace torimel {
namespace {

class Rankings : public OnlineTest {
 protected:
  static void post() { BackEndRankingpanel::Instance().updateranking(); }
  static float postedScore(const std::string& ranking) {
    // A row without a readable score gives -1, which no test here expects.
    return backend().ownRank(ranking).body["rows"][0]["score"]["N"].number().value_or(-1);
  }
  static std::size_t listed() {
    return BackEndRankingpanel::Instance().mytotalpowerrankprfposition->content().children().size();
  }
};

TEST_F(Rankings, ShowBothTabsAndEarnABonus) {
  // Five others and the player make six, so second place is a share of 2/6, the 33.33% shown
  // below.
  otherPlayer("고수", 123456789.0f);
  for (const char* name : {"둘", "셋", "넷", "다섯"}) otherPlayer(name, 1);
  data.deongeon3mydamage = 777;
  reenter();
  EXPECT_EQ(data.myrank(), 2);
  EXPECT_EQ(data.rankaddgold(), 0.3f);
  EXPECT_EQ(data.rankaddsoulstone(), 0.0002f);

  openMenu("showrankpanel");
  tap("EnterController.enterranksubpanel(0)");
  EXPECT_THAT(texts(), IsSupersetOf({"2 위(상위33.33%)", "1 위", "고수", "1억2346만"}));
  EXPECT_EQ(listed(), 6u);
  EXPECT_THAT(problems(), IsEmpty());
  tap("EnterController.enterranksubpanel(1)");
  EXPECT_EQ(std::ranges::count(texts(), "777"), 2);
  EXPECT_FALSE(mentions("상위"));
  tap("BackEndRankingpanel.enterrewardpanel");
  EXPECT_TRUE(shows("+200%"));
}

TEST_F(Rankings, TheBonusFollowsTheTopShareAndOutlastsBadAnswers) {
  const auto answer = [](int rank, int players) {
    spoilReplies(wire::kRank, {200, fmt::format(R"({{"rows": [{{"rank": {{"N": "{}"}}, "score": {{"N": "1"}},
        "nickname": {{"S": "a"}}}}], "totalCount": {}}})",
                                                rank, players)});
    post();
  };
  // With 100 players the rank is also the percentage: 80 still earns 0.1, and 81 earns nothing.
  // Rank 2 comes last because its values are the ones that must survive the bad answers below.
  for (const auto& [rank, gold] :
       {std::pair{81, 0.0f}, {80, 0.1f}, {30, 0.5f}, {15, 0.7f}, {1, 2.0f}, {2, 1.0f}}) {
    answer(rank, 100);
    EXPECT_EQ(data.rankaddgold(), gold) << rank;
  }
  answer(1, 0);
  answer(0, 100);
  spoilReplies(wire::kRank, {200, R"({"rows": [], "totalCount": 0})"});
  post();
  network(false);
  post();
  EXPECT_EQ(std::tuple(data.myrank(), data.myrankper(), data.rankaddgold()), std::tuple(2, 0.02f, 1.0f));
}

TEST_F(Rankings, ScoresAreWholeAndFinite) {
  // Halves go to the even neighbour, 1234.5 down and 1235.5 up, and infinity is posted as the
  // largest float.
  for (const auto& [score, posted] :
       {std::pair{1234.5f, 1234.0f}, {1235.5f, 1236.0f}, {INFINITY, std::numeric_limits<float>::max()}}) {
    data.mytotalpower = score;
    data.deongeon3mydamage = score;
    post();
    EXPECT_EQ(postedScore("power"), posted);
    EXPECT_EQ(postedScore("dungeon3"), posted);
  }
}

TEST_F(Rankings, AFailedListLeavesNoOverlayAndNicknamesAreLiteral) {
  spoilReplies(wire::kTopRanks, {200, R"({"totalCount": 1, "rows": [{"rank": {"N": "1"}, "score": {"N": "5"},
      "nickname": {"S": "<color=red>x</color>"}}]})"});
  openMenu("showrankpanel");
  // The name is shown as it was sent, as far as a nickname can be long.
  EXPECT_TRUE(shows("<color=red>x</color"));

  // The rank is a bare string here, not an object with "N", so the list fails as a whole and no
  // row is kept.
  spoilReplies(wire::kTopRanks, {200, R"({"totalCount": 1, "rows": [{"rank": "first"}]})"});
  tap("EnterController.enterranksubpanel(0)");
  EXPECT_EQ(listed(), 0u);
  EXPECT_TRUE(shows("랭킹을 불러오지 못했습니다"));
  EXPECT_FALSE(shows("랭킹을 불러오는 중입니다"));
}

}  // namespace
}  // namespace torimel
