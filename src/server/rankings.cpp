#include "server/rankings.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/accounts.h"
#include "server/posts.h"
#include "server/rows.h"
#include "wire/messages.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

constexpr std::int64_t kMaxTopRanks = 100;
constexpr std::int64_t kRewardLifetimeDays = 7;
// A clock this many days behind the days already counted is taken as right; a smaller gap is waited out.
constexpr std::int64_t kClocksApartDays = 2;

// A score is stored as an integer that sorts as the float does, which is exact on either engine and covers
// the infinities.
std::int64_t keyOf(float score) {
  const std::int64_t magnitude = std::bit_cast<std::int32_t>(std::abs(score));
  return score < 0 ? -magnitude : magnitude;
}

Json typedScore(std::int64_t key) {
  const auto magnitude = std::bit_cast<float>(static_cast<std::int32_t>(std::abs(key)));
  return typedNumber(fmt::format("{}", key < 0 ? -magnitude : magnitude));
}

// The players are counted by bands of scores, eight to each doubling. A rank is then the sum of the higher
// bands and a count within one band, rather than a count of everyone ahead.
constexpr int kBandBits = 20;

std::int64_t bandOf(std::int64_t key) { return key >> kBandBits; }

void addToBand(Database& database, std::string_view ranking, std::int64_t band, std::int64_t players) {
  database.run(
      "INSERT INTO score_bands VALUES (?, ?, ?) ON CONFLICT (ranking, band)"
      " DO UPDATE SET players = score_bands.players + excluded.players",
      {ranking, band, players});
}

void storeScore(Database& database, std::string_view ranking, std::int64_t account, std::int64_t key) {
  const auto old =
      database.integer("SELECT score_key FROM scores WHERE account = ? AND ranking = ?", {account, ranking});
  if (old == key) return;
  database.run(
      "INSERT INTO scores VALUES (?, ?, ?) ON CONFLICT (account, ranking)"
      " DO UPDATE SET score_key = excluded.score_key",
      {account, ranking, key});
  if (!old) return addToBand(database, ranking, bandOf(key), 1);
  if (bandOf(*old) == bandOf(key)) return;

  // The lower band always comes first, so two players who cross cannot deadlock.
  const std::int64_t rise = key > *old ? 1 : -1;
  addToBand(database, ranking, bandOf(std::min(key, *old)), -rise);
  addToBand(database, ranking, bandOf(std::max(key, *old)), rise);
}

const Ranking& rankingOf(const Call& call) {
  const auto found = std::ranges::find(call.settings.rankings, call.text("ranking"), &Ranking::id);
  if (found == call.settings.rankings.end()) throw notFound("ranking");
  return *found;
}

// The row begins with a nickname and a score's key.
Json entry(std::int64_t rank, const SqlRow& row) {
  return {{"rank", typedNumber(std::to_string(rank))},
          {"nickname", typedText(row.text(0))},
          {"score", typedScore(row.integer(1))}};
}

Json answer(const Call& call, const Ranking& ranking, Json rows) {
  const auto players =
      call.database.integer("SELECT SUM(players) FROM score_bands WHERE ranking = ?", {ranking.id});
  return {{"rows", std::move(rows)}, {"totalCount", players.value_or(0)}};
}

void rewardDay(Database& database, const Ranking& ranking, std::int64_t day, Moment now) {
  const std::chrono::sys_days date{std::chrono::days{day}};
  const std::chrono::year_month_day calendar{date};
  const std::string title =
      fmt::format("{}월 {}일 {}", unsigned{calendar.month()}, unsigned{calendar.day()}, ranking.postTitle);
  const Moment expires{date + std::chrono::days{1 + kRewardLifetimeDays} - now.localOffset};

  std::int64_t rewardedFrom = keyOf(INFINITY) + 1;
  for (const RankReward& reward : ranking.rewards) {
    const auto last = database.integer(
        "SELECT score_key FROM scores WHERE ranking = ? ORDER BY score_key DESC LIMIT 1 OFFSET ?",
        {ranking.id, reward.upToRank - 1});
    const std::int64_t lowest = std::max<std::int64_t>(last.value_or(0), 1);
    database.run(
        "INSERT INTO posts (recipient, type, title, items, expires) SELECT account, 'ranking', ?, ?, ?"
        " FROM scores WHERE ranking = ? AND score_key >= ? AND score_key < ?",
        {title, itemsText(reward.items), expires.seconds(), ranking.id, lowest, rewardedFrom});
    rewardedFrom = lowest;
  }
}

}  // namespace

Json updateScore(const Call& call) {
  const Ranking& ranking = rankingOf(call);
  if (call.text("table") != wire::kRankTable) throw badRequest("bad table: it is not the ranking's");
  if (call.text("column") != ranking.column) throw badRequest("bad column: it is not the ranking's");
  const auto score = parseNumber<float>(call.text("score"));
  if (!score || std::isnan(*score)) throw badRequest("bad score: the text of a float is expected");
  nicknameOf(call.database, call.account);  // A ranking shows nobody without a name.

  rewardFinishedDays(call.database, call.settings, call.now);
  call.database.transaction([&] {
    // Writing the account's row makes its other score updates, and a ban, wait their turn.
    const auto banned = call.database.integer(
        "UPDATE accounts SET banned = banned WHERE id = ? RETURNING banned", {call.account.id});
    Account{.banned = banned != 0}.requireNotBanned();
    writeRankColumn(call, call.id("inDate"), ranking.column, typedScore(keyOf(*score)));
    storeScore(call.database, ranking.id, call.account.id, keyOf(*score));
  });
  return Json::object();
}

Json rankOfPlayer(const Call& call) {
  const Ranking& ranking = rankingOf(call);
  const auto player =
      call.database.row(2,
                        "SELECT nickname, score_key FROM scores JOIN nicknames USING (account)"
                        " WHERE account = ? AND ranking = ?",
                        {call.body.contains("user") ? call.id("user") : call.account.id, ranking.id});
  if (!player) throw notFound("rank");

  const std::int64_t key = player->integer(1);
  const auto ahead = call.database.integer(
      "SELECT (SELECT COALESCE(SUM(players), 0) FROM score_bands WHERE ranking = ? AND band > ?)"
      " + (SELECT COUNT(*) FROM scores WHERE ranking = ? AND score_key > ? AND score_key < ?)",
      {ranking.id, bandOf(key), ranking.id, key, (bandOf(key) + 1) << kBandBits});
  return answer(call, ranking, Json::array({entry(ahead.value() + 1, *player)}));
}

Json topRanks(const Call& call) {
  const Ranking& ranking = rankingOf(call);
  const auto players =
      call.database.rows(2,
                         "SELECT nickname, score_key FROM scores JOIN nicknames USING (account)"
                         " WHERE ranking = ? ORDER BY score_key DESC, account LIMIT ?",
                         {ranking.id, call.limit(kMaxTopRanks)});
  Json rows = Json::array();
  std::int64_t rank = 1;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (i > 0 && players[i].integer(1) != players[i - 1].integer(1)) rank = std::ssize(rows) + 1;
    rows.push_back(entry(rank, players[i]));
  }
  return answer(call, ranking, std::move(rows));
}

void rewardFinishedDays(Database& database, const ServiceSettings& settings, Moment now) {
  const std::int64_t first = database.integer("SELECT value FROM counters WHERE name = 'reward_day'").value();
  // A first day so far ahead was counted by a clock that ran ahead and has been put right: the days count
  // from today again, and tomorrow rewards today.
  const bool clockPutRight = first > now.day() + kClocksApartDays;
  if (first >= now.day() && !clockPutRight) return;
  database.transaction([&] {
    if (!database.integer(
            "UPDATE counters SET value = ? WHERE name = 'reward_day' AND value = ? RETURNING value",
            {now.day(), first})) {
      return;  // Another request got there first.
    }
    if (clockPutRight) return;
    deleteExpiredPosts(database, now);
    for (auto day = std::max(first, now.day() - kRewardLifetimeDays); day < now.day(); ++day) {
      for (const Ranking& ranking : settings.rankings) rewardDay(database, ranking, day, now);
    }
  });
}

void setBanned(Database& database, std::int64_t account, bool banned) {
  database.transaction([&] {
    database.run("UPDATE accounts SET banned = ? WHERE id = ?", {std::int64_t{banned}, account});
    if (!banned) return;
    for (const SqlRow& score :
         database.rows(2, "DELETE FROM scores WHERE account = ? RETURNING ranking, score_key", {account})) {
      addToBand(database, score.text(0), bandOf(score.integer(1)), -1);
    }
  });
}

}  // namespace torimel::server
