/*
 * Checks the rankings from the players' side, and the settings file that defines them. Players
 * post scores with postPower, then read ranks back by list, by own rank and by another user's id,
 * which must agree. Daily rewards arrive as posts once now_, the service's clock, passes midnight
 * at +09:00, so those tests move now_ and look at the posts. The settings tests write a small TOML
 * file, load it and compare the values or the line number in the error.
 */
#include <fmt/core.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <thread>

#include "server/service_fixture.h"

namespace torimel {
namespace {

TEST_ON_BOTH_ENGINES(Rankings);

TEST_P(Rankings, OrderTheWholeFloatRangeAndShareTies) {
  // Equal scores share a rank and the next one skips: two at 1000 are both 4, then 999 is 6.
  const std::pair<float, int> ranked[] = {{INFINITY, 1}, {FLT_MAX, 2}, {1001, 3}, {1000, 4},    {1000, 4},
                                          {999, 6},      {0, 7},       {-1, 8},   {-FLT_MAX, 9}};
  std::vector<ServiceClients*> players;
  for (const auto& [score, rank] : ranked) {
    players.push_back(&player("p" + std::to_string(players.size())));
    // Every player first posts 1000, so the score that counts must replace an earlier one and not
    // add a second entry; the total of 9 below depends on it.
    postPower(*players.back(), 1000);
    EXPECT_THAT(postPower(*players.back(), score), Succeeds());
  }

  Backend& viewer = player("viewer").backend;
  const JsonView top = viewer.topRanks("power", 50).body;
  EXPECT_EQ(top["totalCount"].integer(), 9);
  // Each entry must read the same by three routes. userRank takes a user's inDate, which findUser
  // gets from the nickname.
  for (std::size_t i = 0; i < players.size(); ++i) {
    const JsonView entry = top["rows"][i];
    EXPECT_EQ(entry["score"]["N"].number(), ranked[i].first);
    EXPECT_EQ(entry["rank"]["N"].integer(), ranked[i].second);
    EXPECT_EQ(players[i]->backend.ownRank("power").body["rows"][0].dump(), entry.dump());
    const auto user = finish(viewer.findUser(entry["nickname"]["S"].text())).body["row"]["inDate"].text();
    EXPECT_EQ(finish(viewer.userRank("power", user)).body["rows"][0].dump(), entry.dump());
  }
  EXPECT_EQ(viewer.topRanks("power", 3).body["rows"].elements().size(), 3u);
  EXPECT_EQ(viewer.topRanks("dungeon3", 50).body["totalCount"].integer(), 0);
  EXPECT_THAT(viewer.ownRank("power"), FailsWith("404", "rank"));
}

TEST_P(Rankings, ChangeOnlyByAScoreUpdateOfAnOwnRow) {
  auto& owner = player("owner");
  postPower(owner, 500);
  const JsonView written = owner.backend.ownRows("rankdata", "insideid").body["rows"][0];
  EXPECT_EQ(written["mytotalpower"]["N"].number(), 500);

  // Inserting a row with the score's column set must not touch the ranking, nor may the refused
  // updates below: the own rank stays at 500 with one player counted.
  const auto row = owner.backend.insertRow("rankdata", {{"mytotalpower", 0.0f}}).inDate;
  EXPECT_THAT(player("thief").backend.updateScore("power", "rankdata", row, "mytotalpower", 1),
              FailsWith("404", "row"));
  EXPECT_THAT(owner.backend.updateScore("power", "rankdata", "", "mytotalpower", 1), FailsWith("404", "row"));
  EXPECT_THAT(owner.backend.updateScore("power", "rankdata", row, "banindex", 1), FailsWith("400", "column"));
  // NaN compares false with every number, so it has no place in an order.
  EXPECT_THAT(postPower(owner, NAN), FailsWith("400", "score"));

  const JsonView own = owner.backend.ownRank("power").body;
  EXPECT_EQ(own["rows"][0]["score"]["N"].number(), 500);
  EXPECT_EQ(own["totalCount"].integer(), 1);
}

TEST_P(Rankings, CountsStayRightUnderConcurrentUpdates) {
  std::vector<ServiceClients*> devices;
  for (const char* nickname : {"a", "a", "b", "b", "c", "c"}) devices.push_back(&player(nickname));
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      threads.emplace_back([&, i] {
        // The two devices of an account alternate in opposite phase between 10 and 1e9, so its
        // last score depends on the race.
        for (std::size_t n = 0; n < 8; ++n)
          EXPECT_THAT(postPower(*devices[i], (n + i) % 2 ? 10 : 1e9f), Succeeds());
      });
    }
  }
  // A last score of 1 is below both 10 and 1e9, so rank 3 of 3 is certain however the race ended.
  postPower(*devices[0], 1);
  const JsonView own = devices[0]->backend.ownRank("power").body;
  EXPECT_EQ(own["rows"][0]["rank"]["N"].integer(), 3);
  EXPECT_EQ(own["totalCount"].integer(), 3);
}

TEST_P(Rankings, EachFinishedDayPaysOnceByTheRanksAtItsEnd) {
  const auto rewards = [](ServiceClients& player) {
    Texts found;
    for (const auto& post : player.backend.listPosts(PostType::Ranking, 10).body["postList"].elements()) {
      found.push_back(post["title"].text() + " " + post["items"][0]["itemCount"].text());
    }
    return found;
  };
  auto& first = player("first");
  auto& second = player("second");
  auto& idle = player("idle");
  postPower(first, 20);
  postPower(second, 10);
  postPower(idle, 0);
  // The clock starts at 09:00, so this is 23:59:59 and the day still runs.
  now_ = now_.after(15h - 1s);
  EXPECT_THAT(rewards(first), IsEmpty());

  now_ = now_.after(1s);
  // This score falls after midnight: it must not change 10 March, where 20 beats 10 and second
  // gets only 700, but it wins the two days after.
  postPower(second, 30);
  EXPECT_THAT(rewards(first), ElementsAre("3월 10일 전투력 랭킹 보상 1000"));
  now_ = now_.after(48h);
  EXPECT_THAT(rewards(second), ElementsAre("3월 12일 전투력 랭킹 보상 1000", "3월 11일 전투력 랭킹 보상 1000",
                                           "3월 10일 전투력 랭킹 보상 700"));
  EXPECT_THAT(rewards(idle), IsEmpty());
  // By now 23 days have finished, 10 March to 1 April, yet seven posts are listed; the limit of 10
  // is not what cuts them.
  now_ = now_.after(std::chrono::days{20});
  EXPECT_EQ(rewards(first).size(), 7u);
}

// A clock two days ahead is waited out, as two clocks may differ so much; one that ran further ahead and was
// put right pays again from the day after.
TEST_P(Rankings, PayAgainTheDayAfterAClockThatRanAheadIsPutRight) {
  auto& ranked = player("ranked");
  postPower(ranked, 20);
  const auto rewards = [&] {
    postPower(ranked, 20);  // A score brings the rewards of the days finished.
    return ranked.backend.listPosts(PostType::Ranking, 50).body["postList"].elements().size();
  };
  // Two days ahead pays for 10 and 11 March. Back on the 10th, nothing new may come until the
  // 13th, when 12 March pays: three days waited. After 20 days ahead the wait is one day, not
  // twenty.
  for (const auto& [ahead, daysWaited] : {std::pair{std::chrono::days{2}, 3}, {std::chrono::days{20}, 1}}) {
    now_ = now_.after(ahead);
    const std::size_t paid = rewards();
    EXPECT_GT(paid, 0u);
    now_ = now_.after(-ahead);
    for (int day = 0; day < daysWaited; ++day) {
      EXPECT_EQ(rewards(), paid) << ahead.count() << " days ahead, then " << day << " days on";
      now_ = now_.after(24h);
    }
    EXPECT_EQ(rewards(), paid + 1) << ahead.count() << " days ahead";
  }
}

TEST(ServiceSettings, ReplaceTheRankingsOrSayWhatIsWrong) {
  const ScratchDatabase scratch(Engine::Sqlite);
  const auto file = scratch.folder() / "s.toml";
  const auto load = [&](const std::string& rewards, const std::string& title = "t",
                        const std::string& id = "x", const std::string& column = "mytotalpower") {
    // The file has five fixed lines, with the id on 2, column on 3, title on 4 and rewards on 5,
    // and the errors below are matched by these numbers. The temporary stream is closed at the end
    // of the statement, before load reads the file. The title is in double quotes so that TOML
    // decodes its escapes.
    std::ofstream(file) << "[[service.ranking]]\nid = '" << id << "'\ncolumn = '" << column
                        << "'\npost_title = \"" << title << "\"\nrewards = [" << rewards << "]";
    return server::ServiceSettings::load(file);
  };
  const auto refused = [&](std::size_t line, const std::string& words) {
    return testing::ThrowsMessage<std::runtime_error>(
        HasSubstr(fmt::format("{}:{}: {}", file.string(), line, words)));
  };
  const std::string good = "{up_to_rank = 3, items = {gold = 5}}";
  EXPECT_EQ(load(good).rankings.at(0).rewards.at(0).items.at(0).count, 5);
  EXPECT_EQ(load(good, "t", "y", "deongeon3mydamage").rankings.at(0).column, "deongeon3mydamage");
  // Every player reads the title of a reward's post.
  EXPECT_EQ(load(good, "\\u202E보상").rankings.at(0).postTitle, "보상");
  // Each of these fails on the rewards line; the empty text leaves the wording open and checks
  // file and line alone.
  for (const char* bad : {"{", "7", "{up_to_rank = 0, items = {gold = 5}}", "{up_to_rank = 1, items = {}}",
                          "{up_to_rank = 1, items = {gold = 'many'}}"}) {
    EXPECT_THAT([&] { load(bad); }, refused(5, "")) << bad;
  }
  // The game would claim an item that it does not credit for nothing.
  EXPECT_THAT([&] { load("{up_to_rank = 1, items = {diamonds = 1}}"); },
              refused(5, "the game credits no item diamonds"));
  for (const char* title : {"", "a\\nb", "a\\u2028b"}) {
    EXPECT_THAT([&] { load(good, title); }, refused(4, "'post_title'")) << title;
  }
  // No score would ever reach a ranking without a name, or on a column that the game does not post.
  EXPECT_THAT([&] { load(good, "t", ""); }, refused(2, "'id'"));
  EXPECT_THAT([&] { load(good, "t", "x", "mycash"); },
              refused(3, "'column' must be one that the game posts"));

  // A key of thousands of parts is refused before the parser spends its stack on it.
  std::string deep = "service";
  // The key comes to 50,001 parts, on the second line of the file.
  for (int part = 0; part < 50'000; ++part) deep += ".a";
  std::ofstream(file) << "[service]\n" << deep << " = 1\n";
  EXPECT_THAT([&] { server::ServiceSettings::load(file); }, refused(2, "a key has more than 16 parts"));

  // An explicitly empty list is an error and does not fall back to the default rankings.
  std::ofstream(file) << "[service]\nranking = []\n";
  EXPECT_THAT([&] { server::ServiceSettings::load(file); },
              refused(2, "'service.ranking' must hold at least one ranking"));
  // A file that is not there says so, as the game's own settings do.
  const auto missing = scratch.folder() / "missing.toml";
  EXPECT_THAT(
      [&] { server::ServiceSettings::load(missing); },
      testing::ThrowsMessage<std::runtime_error>(testing::StrEq(missing.string() + ": the file is missing")));
}

// A file that sets one limit keeps the default rankings and the other limit.
TEST(ServiceSettings, TakeTheLimitsThatAFileSetsOrSayWhatIsWrong) {
  const ScratchDatabase scratch(Engine::Sqlite);
  const auto load = [&](const std::string& limit) {
    std::ofstream(scratch.folder() / "s.toml") << "[service]\n" << limit << '\n';
    return server::ServiceSettings::load(scratch.folder() / "s.toml");
  };
  const server::ServiceSettings defaults = server::ServiceSettings::load();
  EXPECT_EQ(defaults.storageBytes, 0);
  const server::ServiceSettings bounded = load("storage_megabytes = 5");
  EXPECT_EQ(bounded.storageBytes, 5 * 1024 * 1024);
  EXPECT_EQ(bounded.accountsPerAddressPerHour, defaults.accountsPerAddressPerHour);
  EXPECT_EQ(bounded.rankings.size(), defaults.rankings.size());
  EXPECT_EQ(load("accounts_per_address_per_hour = 0").accountsPerAddressPerHour, 0);
  // 9999999999999 megabytes times 1,048,576 is about 1.05e19 bytes, beyond the signed 64-bit
  // maximum of about 9.22e18. The last entry is a key that the settings do not know.
  for (const char* bad :
       {"storage_megabytes = -1", "storage_megabytes = 1.5", "storage_megabytes = 9999999999999",
        "accounts_per_address_per_hour = 'many'", "storage = 5"}) {
    EXPECT_THAT([&] { load(bad); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("s.toml:2: ")))
        << bad;
  }
}

}  // namespace
}  // namespace torimel
