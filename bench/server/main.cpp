// Puts a real torimel-server under load, on loopback and on each engine, for about a minute in all:
//   tools/with-postgres build/torimel-server-bench
// It exits with 1 if a figure misses its target.

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <utility>

#include "report.h"
#include "server/http_client.h"
#include "server/scratch_database.h"
#include "server/service.h"
#include "wire/id_token.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

constexpr int kPlayers = 2'000;
constexpr std::int64_t kRankedPlayers = 100'000;
constexpr int kPlaySeconds = 20;

// A game saves every half hour and on some actions; these players save, and post a score, every minute.
constexpr int kSecondsBetweenSaves = 60;
constexpr int kSecondsBetweenLines = 400;
constexpr std::size_t kSaveBytes = 40'000;

std::string textMember(const std::string& body, std::string_view name) {
  const std::string opening = fmt::format("\"{}\":\"", name);
  const auto at = body.find(opening);
  if (at == std::string::npos) return "";
  const auto start = at + opening.size();
  return body.substr(start, body.find('"', start) - start);
}

class Player final {
 public:
  Player(const ServerProcess& server, int number) : client_(server) {
    wire::IdentitySeed seed{};
    std::memcpy(seed.data(), &number, sizeof number);
    const std::string idToken = wire::makeIdToken(seed, server::systemTime().utc);
    token_ =
        textMember(call(wire::kSignInWithIdToken, fmt::format(R"({{"idToken":"{}","label":""}})", idToken)),
                   "accessToken");
    call(wire::kCreateNickname, fmt::format(R"({{"nickname":"player{}"}})", number));
  }

  void pollChat() {
    cursor_ =
        textMember(call(wire::kFetchChat, R"({"channel":"public","cursor":")" + cursor_ + "\"}"), "cursor");
  }

  void say() { call(wire::kSendChat, R"({"channel":"public","message":"안녕하세요, 오늘도 좋은 하루!"})"); }

  void readStatus() { send({.method = wire::Method::Get, .path = std::string(wire::kStatusPage)}); }

  void save(const std::string& values) {
    call(wire::kInsertRow, R"({"table":"privatedata","columns":{"intData":{"S":")" + values + "\"}}}");
  }

  void postScore(float score) {
    const auto row = textMember(call(wire::kInsertRow, R"({"table":"rankdata","columns":{}})"), "inDate");
    call(wire::kUpdateScore,
         fmt::format(
             R"({{"ranking":"power","table":"rankdata","inDate":"{}","column":"mytotalpower","score":"{}"}})",
             row, score));
  }

  void readRank() { call(wire::kRank, R"({"ranking":"power"})"); }

  std::vector<double> milliseconds;
  int errors = 0;

 private:
  std::string call(std::string_view path, std::string body) {
    return send({.path = std::string(path), .token = token_, .body = std::move(body)});
  }

  std::string send(const wire::Request& request) {
    const auto start = Stopwatch::now();
    wire::Reply reply = client_.send(request);
    milliseconds.push_back((Stopwatch::now() - start) / 1.0ms);
    errors += reply.status != 200;
    return std::move(reply.body);
  }

  HttpClient client_;
  std::string token_;
  std::string cursor_ = "0";
};

using Players = std::deque<Player>;

struct Figures {
  // Takes over what the players have measured so far.
  explicit Figures(Players& players) {
    for (Player& player : players) {
      milliseconds.insert(milliseconds.end(), player.milliseconds.begin(), player.milliseconds.end());
      player.milliseconds.clear();
      errors += std::exchange(player.errors, 0);
    }
    std::ranges::sort(milliseconds);
  }

  double percentile(std::size_t percent) const {
    return milliseconds[(milliseconds.size() - 1) * percent / 100];
  }

  std::vector<double> milliseconds;
  int errors = 0;
};

bool reportLatency(std::string_view what, const Figures& figures, double target) {
  return report(figures.errors == 0 && figures.percentile(99) < target,
                fmt::format("{}: {} requests, {} errors, p50 {:.2f} ms, p99 {:.2f} ms (under {})", what,
                            figures.milliseconds.size(), figures.errors, figures.percentile(50),
                            figures.percentile(99), target));
}

bool measurePlay(Players& players) {
  std::string values;
  for (unsigned i = 0; values.size() < kSaveBytes; ++i)
    values += fmt::format("orb{}count║{}◙", i, i * 2654435761u);

  const auto start = Stopwatch::now() + 1s;
  std::vector<std::jthread> threads;
  for (int number = 0; number < kPlayers; ++number) {
    threads.emplace_back([&, number, &player = players[number]] {
      for (int second = 0; second < kPlaySeconds && player.errors == 0; ++second) {
        std::this_thread::sleep_until(start + 1s * second + 1'000'000us * number / kPlayers);
        player.pollChat();
        if ((number + second) % kSecondsBetweenLines == 0) player.say();
        if ((number + second) % kSecondsBetweenSaves != 0) continue;
        player.save(values);
        player.postScore(std::pow(1.04f, static_cast<float>(number)));
        player.readRank();
      }
    });
  }
  threads.clear();
  return reportLatency(fmt::format("{} players", kPlayers), Figures(players), 50);
}

// The two kinds of request take turns, so that both meet the same load from the rest of the machine.
bool measureRates(Players& players) {
  constexpr int kConnections = 16;
  constexpr int kTurns = 6;
  constexpr auto kTurn = 0.4s;
  int errors = 0;
  const auto share = [&](void (Player::*request)()) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < kConnections; ++i) {
      threads.emplace_back([request, &player = players[i], end = Stopwatch::now() + kTurn] {
        while (Stopwatch::now() < end) (player.*request)();
      });
    }
    threads.clear();
    const Figures figures(players);
    errors += figures.errors;
    return static_cast<double>(figures.milliseconds.size()) / (kTurns * kTurn.count());
  };
  double status = 0;
  double polls = 0;
  for (int turn = 0; turn < kTurns; ++turn) {
    status += share(&Player::readStatus);
    polls += share(&Player::pollChat);
  }
  return report(
      errors == 0 && polls >= status / 4,
      fmt::format("chat poll {:.0f}/s, status page {:.0f}/s, {} errors: {:.2f} of it (0.25 or more)", polls,
                  status, errors, polls / status));
}

// Fills the ranking behind the service's back with scores from 1 up, `step` floats apart.
void fillRanking(const std::string& location, std::int64_t step) {
  server::DatabasePool(location, 10min).use([&](server::Database& database) {
    database.transaction([&] {
      database.run("DELETE FROM scores");
      database.run("DELETE FROM score_bands");
      database.run(
          "WITH RECURSIVE n (i) AS (SELECT CAST(1 AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
          " INSERT INTO scores SELECT 1000000 + i, 'power', 1065353216 + i * ? FROM n",
          {kRankedPlayers - 1, step});
      database.run(
          "INSERT INTO score_bands SELECT 'power', score_key >> 20, COUNT(*) FROM scores GROUP BY 2");
    });
    // What PostgreSQL does by itself soon after such a change.
    if (database.isPostgres()) database.run("VACUUM ANALYZE");
  });
}

bool measureRank(const std::string& location, Players& players, std::string_view spread, std::int64_t step) {
  fillRanking(location, step);
  players[0].postScore(1);
  players[0].milliseconds.clear();
  for (int i = 0; i < 500; ++i) players[0].readRank();
  return reportLatency(fmt::format("last rank of {}, scores {}", kRankedPlayers, spread), Figures(players),
                       10);
}

bool measure(Engine engine) {
  double load = 0;
  getloadavg(&load, 1);
  fmt::print("{} ({} cores, load average {:.1f})\n", engine == Engine::Sqlite ? "SQLite" : "PostgreSQL",
             std::thread::hardware_concurrency(), load);
  const ScratchDatabase database(engine);
  const ServerProcess server(database.location(), 0, {"--timeout", "600"});
  Players players;
  for (int number = 0; number < kPlayers; ++number) players.emplace_back(server, number);
  if (Figures(players).errors != 0) return report(false, "the players could not sign in");

  bool met = measurePlay(players);
  met &= measureRates(players);
  met &= measureRank(database.location(), players, "from 1 to 1e36", 10'000);
  met &= measureRank(database.location(), players, "all within a factor of 4", 168);
  return met;
}

}  // namespace
}  // namespace torimel

int main() try {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  const bool onSqlite = torimel::measure(torimel::Engine::Sqlite);
  const bool onPostgres = torimel::measure(torimel::Engine::Postgres);
  return onSqlite && onPostgres ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
