// Puts a real torimel-server under load, on loopback and on each engine, for about three minutes in all:
//   tools/with-postgres build/torimel-server-bench [play] [attacks] [addresses]
// It exits with 1 if a figure misses its target.

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include "report.h"
#include "server/accounts.h"
#include "server/attacks.h"
#include "server/http_client.h"
#include "server/scratch_database.h"
#include "server/service.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

constexpr int kPlayers = 2'000;
constexpr int kSavers = 16;  // Those who keep saving while another process holds a lock.
constexpr std::int64_t kRankedPlayers = 100'000;
constexpr int kPlaySeconds = 20;

// A game saves every half hour and on some actions; these players save, and post a score, every minute.
constexpr int kSecondsBetweenSaves = 60;
constexpr int kSecondsBetweenLines = 400;
constexpr std::size_t kSaveBytes = 40'000;

class Player final {
 public:
  // Each comes from an address of its own, as players do.
  Player(const ServerProcess& server, int number)
      : client_(server, fmt::format("127.3.{}.{}", number / 250, number % 250 + 1)) {
    const std::string idToken = idTokenOf(number);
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

  // Returns the reply's status.
  int save(const std::string& values) {
    return send({.path = std::string(wire::kInsertRow),
                 .token = token_,
                 .body = R"({"table":"privatedata","columns":{"intData":{"S":")" + values + "\"}}}"})
        .status;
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
    return send({.path = std::string(path), .token = token_, .body = std::move(body)}).body;
  }

  wire::Reply send(const wire::Request& request) {
    const auto start = Stopwatch::now();
    wire::Reply reply = client_.send(request);
    milliseconds.push_back((Stopwatch::now() - start) / 1.0ms);
    errors += reply.status != 200;
    return reply;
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

std::string saveValues() {
  std::string values;
  for (unsigned i = 0; values.size() < kSaveBytes; ++i)
    values += fmt::format("orb{}count║{}◙", i, i * 2654435761u);
  return values;
}

bool measurePlay(Players& players) {
  const std::string values = saveValues();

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

// Works on the database behind the service's back, with the patience that an operator's command has.
void asOperator(const std::string& location, const std::function<void(server::Database&)>& work) {
  server::DatabasePool(location).use(work, server::kOperatorsPatience);
}

// Fills the ranking behind the service's back with scores from 1 up, `step` floats apart.
void fillRanking(const std::string& location, std::int64_t step) {
  asOperator(location, [&](server::Database& database) {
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

double percentile(std::vector<double> milliseconds, std::size_t percent) {
  std::ranges::sort(milliseconds);
  return milliseconds.empty() ? 0 : milliseconds[(milliseconds.size() - 1) * percent / 100];
}

// Reads a page every couple of milliseconds for so long, on a connection of its own, and returns the times
// taken. An error counts as an endless time.
std::vector<double> timePage(const ServerProcess& server, std::string_view path, Stopwatch::duration span) {
  HttpClient client(server);
  std::vector<double> milliseconds;
  for (const auto end = Stopwatch::now() + span; Stopwatch::now() < end; std::this_thread::sleep_for(2ms)) {
    const auto start = Stopwatch::now();
    const bool answered = client.send({.method = wire::Method::Get, .path = std::string(path)}).status == 200;
    milliseconds.push_back(answered ? (Stopwatch::now() - start) / 1.0ms : INFINITY);
  }
  return milliseconds;
}

// The median time of a few sign-ins with the password, one at a time.
double timeSignIns(const ServerProcess& server, std::string_view id) {
  HttpClient client(server);
  std::vector<double> milliseconds;
  for (int i = 0; i < 15; ++i) {
    const auto start = Stopwatch::now();
    client.send({.path = std::string(wire::kSignInWithPassword),
                 .body = fmt::format(R"({{"id":"{}","password":"wrong"}})", id)});
    milliseconds.push_back((Stopwatch::now() - start) / 1.0ms);
  }
  return percentile(milliseconds, 50);
}

// A wrong password must take as long for an id that exists as for one that does not.
bool measureSignInTimes(const ServerProcess& server, const std::string& location) {
  server::DatabasePool(location).use(
      [](server::Database& database) { server::addDevelopmentAccount(database, "dev", "open sesame"); });
  const double known = timeSignIns(server, "dev");
  const double unknown = timeSignIns(server, "nobody");
  const bool met =
      report(unknown > known * 0.8 && unknown < known * 1.25,
             fmt::format("a wrong password takes {:.1f} ms for a known id, {:.1f} ms for an unknown one "
                         "(within a quarter)",
                         known, unknown));

  return met;
}

// Another process holds a lock that every save needs, while players keep saving.
bool measureLockedDatabase(const ServerProcess& server, const std::string& location, Players& players) {
  constexpr auto kLocked = 10s;
  // The game's own patience: a call that started before the server's deadline runs to its end, and an answer
  // later than this would be lost on the game.
  constexpr double kDeadline = 2'000;
  std::promise<void> locked;
  std::jthread holder([&] {
    asOperator(location, [&](server::Database& database) {
      database.transaction([&] {
        if (database.isPostgres()) database.run("LOCK TABLE game_rows IN EXCLUSIVE MODE");
        locked.set_value();
        std::this_thread::sleep_for(kLocked);
      });
    });
  });
  locked.get_future().wait();

  const std::string values = saveValues();
  std::atomic<bool> stop = false;
  std::vector<std::vector<double>> saves(kSavers);
  std::vector<std::array<int, 3>> statuses(kSavers);  // 200, 503 and any other
  std::vector<std::jthread> savers;
  for (int i = 0; i < kSavers; ++i) {
    savers.emplace_back([&, i] {
      while (!stop) {
        const auto start = Stopwatch::now();
        const int status = players[i].save(values);
        saves[i].push_back((Stopwatch::now() - start) / 1.0ms);
        ++statuses[i][status == 200 ? 0 : status == 503 ? 1 : 2];
        std::this_thread::sleep_for(100ms);
      }
    });
  }
  const double clock = percentile(timePage(server, wire::kClockPage, kLocked - 1s), 99);
  holder.join();
  std::this_thread::sleep_for(1s);
  stop = true;
  savers.clear();
  Figures{players};

  std::vector<double> all;
  std::array<int, 3> counts{};
  for (int i = 0; i < kSavers; ++i) {
    all.insert(all.end(), saves[i].begin(), saves[i].end());
    for (int k = 0; k < 3; ++k) counts[k] += statuses[i][k];
  }
  const double slowest = all.empty() ? INFINITY : std::ranges::max(all);
  const bool met =
      report(clock < 50, fmt::format("clock page while a lock is held for {} s: p99 {:.2f} ms (under 50)",
                                     kLocked.count(), clock));
  return met &
         report(counts[1] > 0 && counts[2] == 0 && slowest < kDeadline,
                fmt::format("saves meanwhile: {} answered 200, {} 503, {} otherwise; the slowest in {:.0f} "
                            "ms (some 503, none otherwise, all under {:.0f})",
                            counts[0], counts[1], counts[2], slowest, kDeadline));
}

// Runs the named parts: "play" (the crowd of players, the ranks and the locked database), "locked" (the
// locked database alone, with the few players it needs) and "attacks".
bool measure(Engine engine, const std::vector<std::string>& parts) {
  const auto wanted = [&](std::string_view part) { return parts.empty() || std::ranges::count(parts, part); };
  double load = 0;
  getloadavg(&load, 1);
  fmt::print("{} ({} cores, load average {:.1f})\n", engine == Engine::Sqlite ? "SQLite" : "PostgreSQL",
             std::thread::hardware_concurrency(), load);
  const ScratchDatabase database(engine);
  const bool crowd = wanted("play");
  if (!crowd && !wanted("locked")) {
    bool met = !wanted("attacks") || measureAttacks(database.location());
    return (!wanted("addresses") || measureAttacksFromManyAddresses(database.location())) && met;
  }
  // The players all come from this machine's one address.
  const auto settings = database.folder() / "settings.toml";
  std::ofstream(settings) << "[service]\naccounts_per_address_per_hour = 0\n";
  const ServerProcess server(database.location(), 0, {"--timeout", "600", "--settings", settings.string()});
  Players players;
  for (int number = 0; number < (crowd ? kPlayers : kSavers); ++number) players.emplace_back(server, number);
  if (Figures(players).errors != 0) return report(false, "the players could not sign in");

  bool met = true;
  if (crowd) {
    met &= measurePlay(players);
    met &= measureRates(players);
    met &= measureRank(database.location(), players, "from 1 to 1e36", 10'000);
    met &= measureRank(database.location(), players, "all within a factor of 4", 168);
    met &= measureSignInTimes(server, database.location());
  }
  met &= measureLockedDatabase(server, database.location(), players);
  if (wanted("attacks")) met &= measureAttacks(database.location());
  if (wanted("addresses")) met &= measureAttacksFromManyAddresses(database.location());
  return met;
}

}  // namespace
}  // namespace torimel

int main(int argc, char** argv) try {
  const std::vector<std::string> parts(argv + 1, argv + argc);
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  const bool onSqlite = torimel::measure(torimel::Engine::Sqlite, parts);
  const bool onPostgres = torimel::measure(torimel::Engine::Postgres, parts);
  return onSqlite && onPostgres ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
