#include "server/attacks.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <thread>

#include "report.h"
#include "server/accounts.h"
#include "server/http_client.h"
#include "server/service.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

// Each attack comes from an address of its own, and each of the other players from one of theirs.
constexpr int kBystanders = 16;
constexpr int kPasswordBystanders = 4;  // Of them, these also sign in with a password now and then.
constexpr auto kRound = 250ms;
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 5s;
constexpr std::size_t kSaveBytes = 40'000;
constexpr double kShareGoal = 0.99;
constexpr double kLatencyGoal = 200;     // ms, at the 99th percentile
constexpr double kManyShareGoal = 0.95;  // From many attacking addresses.
constexpr double kMemoryGoal = 300;      // MB, the server's peak

std::string savedColumns(std::size_t bytes) {
  return R"({"table":"privatedata","columns":{"intData":{"S":")" + std::string(bytes, 's') + "\"}}}";
}

std::string passwordOf(int number) { return fmt::format("password of bystander {}", number); }

// A player who takes no part in the attack: it saves, and signs in again with its ID token, every round, and
// some of them sign in with a password every fourth round, each in a round of its own.
class Bystander final {
 public:
  Bystander(const ServerProcess& server, int number)
      : client_(server, fmt::format("127.1.0.{}", number + 1)), number_(number) {}

  void playRound(int round) {
    const auto reply = call({.path = std::string(wire::kSignInWithIdToken),
                             .body = fmt::format(R"({{"idToken":"{}","label":""}})", idTokenOf(number_))});
    if (const std::string token = textMember(reply.body, "accessToken"); !token.empty()) token_ = token;
    call({.path = std::string(wire::kInsertRow), .token = token_, .body = savedColumns(kSaveBytes)});
    if (number_ < kPasswordBystanders && round % kPasswordBystanders == number_) {
      call({.path = std::string(wire::kSignInWithPassword),
            .body = fmt::format(R"({{"id":"bystander{}","password":"{}"}})", number_, passwordOf(number_))});
    }
  }

  int calls = 0;
  std::vector<double> answered;   // The times of the calls answered 200, in milliseconds.
  std::vector<double> passwords;  // The same of the sign-ins with a password alone.

 private:
  wire::Reply call(const wire::Request& request) {
    const auto start = Stopwatch::now();
    wire::Reply reply = client_.send(request);
    ++calls;
    if (reply.status == 200) {
      answered.push_back((Stopwatch::now() - start) / 1.0ms);
      if (request.path == wire::kSignInWithPassword) passwords.push_back(answered.back());
    }
    return reply;
  }

  HttpClient client_;
  int number_;
  std::string token_;
};

using Attack = std::function<void(const std::vector<std::string>& from, const std::atomic<bool>& stop)>;

double percentile(std::vector<double> milliseconds, std::size_t percent) {
  std::ranges::sort(milliseconds);
  return milliseconds.empty() ? INFINITY : milliseconds[(milliseconds.size() - 1) * percent / 100];
}

// Runs the attack, and the bystanders meanwhile once it is under way, and reports what they got. The attack
// comes from the given addresses, or else from one of its own.
bool measure(const ServerProcess& server, std::string_view what, const Attack& attack,
             std::vector<std::string> from = {}, double shareGoal = kShareGoal) {
  static int attacks = 0;
  if (from.empty()) from.push_back(fmt::format("127.2.0.{}", ++attacks));
  std::atomic<bool> stop = false;
  std::jthread attacker([&] {
    try {
      attack(from, stop);
    } catch (const std::exception& error) {
      fmt::print(stderr, "the attack stopped early: {}\n", error.what());
    }
  });
  std::this_thread::sleep_for(kWarmUp);
  std::deque<Bystander> bystanders;
  for (int number = 0; number < kBystanders; ++number) bystanders.emplace_back(server, number);
  {
    std::vector<std::jthread> threads;
    const auto start = Stopwatch::now();
    for (Bystander& bystander : bystanders) {
      threads.emplace_back([&bystander, start] {
        for (int round = 0; Stopwatch::now() < start + kMeasured; ++round) {
          bystander.playRound(round);
          std::this_thread::sleep_until(start + kRound * (round + 1));
        }
      });
    }
  }
  stop = true;
  attacker.join();

  int calls = 0;
  std::vector<double> answered;
  std::vector<double> passwords;
  for (const Bystander& bystander : bystanders) {
    calls += bystander.calls;
    answered.insert(answered.end(), bystander.answered.begin(), bystander.answered.end());
    passwords.insert(passwords.end(), bystander.passwords.begin(), bystander.passwords.end());
  }
  const double share = calls == 0 ? 0 : static_cast<double>(answered.size()) / calls;
  const double p99 = percentile(answered, 99);
  const double megabytes = static_cast<double>(server.peakBytes()) / (1 << 20);
  return report(
      share >= shareGoal && p99 < kLatencyGoal && megabytes < kMemoryGoal,
      fmt::format("{}: other players' saves and sign-ins {:.1f}% answered 200 of {}, p99 {:.1f} ms; "
                  "the password sign-ins among them p50 {:.1f} ms; the server's peak {:.0f} MB "
                  "({:.0f}% or more, under {:.0f} ms, under {:.0f} MB)",
                  what, 100 * share, calls, p99, percentile(passwords, 50), megabytes, 100 * shareGoal,
                  kLatencyGoal, kMemoryGoal));
}

// Runs `work` on so many threads, each with its number, until the attack stops. An attacker that cannot
// connect, as when its ports are all waiting to close, pauses a moment.
void onNumberedThreads(int count, const std::atomic<bool>& stop, const std::function<void(int)>& work) {
  std::vector<std::jthread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&, i] {
      while (!stop) {
        try {
          work(i);
        } catch (const std::runtime_error&) {
          std::this_thread::sleep_for(10ms);
        }
      }
    });
  }
}

void onThreads(int count, const std::atomic<bool>& stop, const std::function<void()>& work) {
  onNumberedThreads(count, stop, [&](int) { work(); });
}

int connectOrNot(const ServerProcess& server, const std::string& from, int receiveWindow = 0) {
  try {
    return server.connect(from, receiveWindow);
  } catch (const std::runtime_error&) {
    return -1;
  }
}

void sendAll(int socket, std::string_view bytes) { send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// Connections that send wrong passwords for a known id as fast as they are answered, from the attack's
// address or each from one of its own.
void wrongPasswords(const ServerProcess& server, const std::string& from, const std::atomic<bool>& stop,
                    bool fromMany) {
  constexpr int kConnections = 64;
  std::atomic<int> connections = 0;
  onThreads(kConnections, stop, [&] {
    const int number = connections++ % kConnections;
    HttpClient client(server, fromMany ? fmt::format("127.3.0.{}", number + 1) : from);
    while (!stop && client.send({.path = std::string(wire::kSignInWithPassword),
                                 .body = R"({"id":"bystander0","password":"wrong"})"})
                            .status != wire::kNoAnswer) {
    }
  });
}

// One account asks for all of its largest rows on many connections at once, and hangs up once the reply
// begins, or after a second without one.
void heavyReads(const ServerProcess& server, const std::string& from, const std::atomic<bool>& stop) {
  constexpr int kConnections = 150;
  HttpClient owner(server, from);
  const std::string token =
      textMember(owner
                     .send({.path = std::string(wire::kSignInWithIdToken),
                            .body = fmt::format(R"({{"idToken":"{}","label":""}})", idTokenOf(-1))})
                     .body,
                 "accessToken");
  for (int row = 0; row < 20; ++row) {
    owner.send({.path = std::string(wire::kInsertRow), .token = token, .body = savedColumns(400'000)});
  }
  const std::string_view body = R"({"table":"privatedata","notEmpty":"intData","limit":99})";
  const std::string request = fmt::format(
      "POST {} HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
      wire::kOwnRows, token, body.size(), body);
  onThreads(kConnections, stop, [&] {
    const int socket = server.connect(from);
    const timeval patience{.tv_sec = 1};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sendAll(socket, request);
    char block[4096];
    recv(socket, block, sizeof block, 0);
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(socket);
  });
}

// Connections that declare a large body and send it a byte a second, opened again whenever one is closed.
void slowBodies(const ServerProcess& server, const std::string& from, const std::atomic<bool>& stop) {
  constexpr int kConnections = 400;
  constexpr std::string_view kHeader =
      "POST /api/rows/insert HTTP/1.1\r\nHost: bench\r\nContent-Length: 100000\r\n\r\n";
  std::vector<int> sockets(kConnections, -1);
  while (!stop) {
    for (int& socket : sockets) {
      if (socket >= 0 && send(socket, "x", 1, MSG_NOSIGNAL) == 1) continue;
      if (socket >= 0) close(socket);
      if ((socket = connectOrNot(server, from)) >= 0) sendAll(socket, kHeader);
    }
    for (int tenth = 0; tenth < 10 && !stop; ++tenth) std::this_thread::sleep_for(100ms);
  }
  for (const int socket : sockets) close(socket);
}

// Many connections that are opened and closed again at once, among a crowd that holds connections and sends
// nothing, so that the server stays at its cap and each new connection has to close another.
void churn(const ServerProcess& server, const std::string& from, const std::atomic<bool>& stop) {
  constexpr int kSilent = 250;
  constexpr int kChurners = 8;
  std::jthread crowd([&] {
    std::vector<int> sockets(kSilent, -1);
    while (!stop) {
      for (int& socket : sockets) {
        char byte = 0;
        if (socket >= 0 && recv(socket, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN) continue;
        if (socket >= 0) close(socket);
        socket = connectOrNot(server, from);
      }
      std::this_thread::sleep_for(100ms);
    }
    for (const int socket : sockets) close(socket);
  });
  onThreads(kChurners, stop, [&] {
    HttpClient client(server, from);
    client.send({.method = wire::Method::Get, .path = std::string(wire::kStatusPage)});
  });
}

// Whether the server has closed the connection, or reset it, whatever the connection still holds unread.
bool closedByServer(int socket) {
  pollfd watched{.fd = socket, .events = POLLRDHUP};
  return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Keeps so many connections open from the addresses in turn, each opened again once the server closes it,
// and sends `start(connection)` on each as it opens. Checks them ten times a second.
void holdConnections(const ServerProcess& server, const std::vector<std::string>& from,
                     const std::atomic<bool>& stop, int count, int receiveWindow,
                     const std::function<std::string(int)>& start) {
  std::vector<int> sockets(count, -1);
  while (!stop) {
    for (int i = 0; i < count; ++i) {
      int& socket = sockets[i];
      if (socket >= 0 && !closedByServer(socket)) continue;
      if (socket >= 0) close(socket);
      socket = connectOrNot(server, from[i % from.size()], receiveWindow);
      if (socket < 0) continue;
      const std::string bytes = start(i);
      send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    for (int tenth = 0; tenth < 10 && !stop; ++tenth) std::this_thread::sleep_for(10ms);
  }
  for (const int socket : sockets) close(socket);
}

// Accounts of an address, made as a player's game makes them, with a nickname if asked. Each run of the
// benchmark makes accounts of its own.
std::vector<std::string> accountsOf(const ServerProcess& server, const std::string& from, int count,
                                    bool named = false) {
  static std::atomic<int> made = 1'000'000;
  HttpClient client(server, from);
  std::vector<std::string> tokens;
  for (int i = 0; i < count; ++i) {
    const int number = made++;
    const auto reply =
        client.send({.path = std::string(wire::kSignInWithIdToken),
                     .body = fmt::format(R"({{"idToken":"{}","label":""}})", idTokenOf(number))});
    tokens.push_back(textMember(reply.body, "accessToken"));
    if (named) {
      client.send({.path = std::string(wire::kCreateNickname),
                   .token = tokens.back(),
                   .body = fmt::format(R"({{"nickname":"flood{}"}})", number)});
    }
  }
  return tokens;
}

// Connections that send 700 requests for the clock page ahead of their replies and never read them, with a
// small receive window.
void unreadReplies(const ServerProcess& server, const std::vector<std::string>& from,
                   const std::atomic<bool>& stop) {
  std::string requests;
  for (int i = 0; i < 700; ++i) requests += "GET / HTTP/1.1\r\nHost: bench\r\n\r\n";
  holdConnections(server, from, stop, 350, 4096, [&](int) { return requests; });
}

// Connections that send a megabyte of nested arrays as fast as they are answered: half to the token check
// with a forged token, half as saves of an account of their address.
void deepBodies(const ServerProcess& server, const std::vector<std::string>& from,
                const std::atomic<bool>& stop) {
  std::vector<std::string> tokens;
  for (const std::string& address : from) tokens.push_back(accountsOf(server, address, 1)[0]);
  const std::string nested =
      std::string(wire::kMaxRequestBytes / 2, '[') + std::string(wire::kMaxRequestBytes / 2, ']');
  const int connections = std::max<int>(32, static_cast<int>(from.size()));
  onNumberedThreads(connections, stop, [&](int i) {
    const std::size_t address = i % from.size();
    HttpClient client(server, from[address]);
    const bool forged = i % 2 == 0;
    while (!stop) {
      client.send({.path = std::string(forged ? wire::kCheckToken : wire::kInsertRow),
                   .token = forged ? "forged" : tokens[address],
                   .body = nested});
    }
  });
}

// A thousand connections that declare a body of a megabyte, as saves of four accounts of their address, and
// send all of it but its last byte.
void heldBodies(const ServerProcess& server, const std::vector<std::string>& from,
                const std::atomic<bool>& stop) {
  constexpr int kAccounts = 4;
  std::vector<std::vector<std::string>> tokens;
  for (const std::string& address : from) tokens.push_back(accountsOf(server, address, kAccounts));
  const std::string body(wire::kMaxRequestBytes - 1, ' ');
  holdConnections(server, from, stop, 1'000, 0, [&](int i) {
    const std::size_t address = i % from.size();
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
        wire::kInsertRow, tokens[address][(i / from.size()) % kAccounts], wire::kMaxRequestBytes, body);
  });
}

// Accounts, one of each address, that send chat lines on 16 connections or more, as fast as they are
// answered.
void chatFlood(const ServerProcess& server, const std::vector<std::string>& from,
               const std::atomic<bool>& stop) {
  std::vector<std::string> tokens;
  for (const std::string& address : from) tokens.push_back(accountsOf(server, address, 1, true)[0]);
  const int connections = std::max<int>(16, static_cast<int>(from.size()));
  onNumberedThreads(connections, stop, [&](int i) {
    const std::size_t address = i % from.size();
    HttpClient client(server, from[address]);
    while (!stop) {
      client.send({.path = std::string(wire::kSendChat),
                   .token = tokens[address],
                   .body = R"({"channel":"public","message":"flood"})"});
    }
  });
}

// Connections that ask for new accounts, each with a key of its own, as fast as they are answered, long past
// their addresses' share of new accounts.
void newAccounts(const ServerProcess& server, const std::vector<std::string>& from,
                 const std::atomic<bool>& stop) {
  static std::atomic<int> keys = 100'000'000;
  const int connections = std::max<int>(64, static_cast<int>(from.size()));
  onNumberedThreads(connections, stop, [&](int i) {
    HttpClient client(server, from[i % from.size()]);
    while (!stop) {
      client.send({.path = std::string(wire::kSignInWithIdToken),
                   .body = fmt::format(R"({{"idToken":"{}","label":""}})", idTokenOf(keys++))});
    }
  });
}

void addPasswordBystanders(const std::string& location) {
  server::DatabasePool(location).use([](server::Database& database) {
    for (int number = 0; number < kPasswordBystanders; ++number) {
      try {
        server::addDevelopmentAccount(database, fmt::format("bystander{}", number), passwordOf(number));
      } catch (const server::Refusal&) {
        // It is there from an earlier part.
      }
    }
  });
}

}  // namespace

bool measureAttacks(const std::string& location) {
  bool met = true;
  const ServerProcess server(location);
  addPasswordBystanders(location);
  met &= measure(server, "64 connections send wrong passwords",
                 [&](const std::vector<std::string>& from, const std::atomic<bool>& stop) {
                   wrongPasswords(server, from[0], stop, false);
                 });
  met &= measure(server, "64 addresses send wrong passwords",
                 [&](const std::vector<std::string>& from, const std::atomic<bool>& stop) {
                   wrongPasswords(server, from[0], stop, true);
                 });
  met &= measure(server, "one account reads its largest rows on 150 connections",
                 [&](const std::vector<std::string>& from, const std::atomic<bool>& stop) {
                   heavyReads(server, from[0], stop);
                 });
  const ServerProcess capped(location, 0, {"--connections", "300"});
  met &= measure(capped, "400 slow bodies at a cap of 300 connections",
                 [&](const std::vector<std::string>& from, const std::atomic<bool>& stop) {
                   slowBodies(capped, from[0], stop);
                 });
  met &= measure(capped, "connections churn at a cap of 300",
                 [&](const std::vector<std::string>& from, const std::atomic<bool>& stop) {
                   churn(capped, from[0], stop);
                 });
  return met;
}

}  // namespace torimel

namespace torimel {

bool measureAttacksFromManyAddresses(const std::string& location) {
  using Item = std::pair<const char*, void (*)(const ServerProcess&, const std::vector<std::string>&,
                                               const std::atomic<bool>&)>;
  const Item items[] = {{"350 connections leave 700 requests each unread", unreadReplies},
                        {"megabytes of nested arrays", deepBodies},
                        {"1,000 megabyte bodies held one byte short", heldBodies},
                        {"chat lines as fast as answered", chatFlood},
                        {"new accounts as fast as answered", newAccounts}};
  bool met = true;
  for (std::size_t item = 0; item < std::size(items); ++item) {
    for (const int count : {1, 16, 64}) {
      std::vector<std::string> from;
      for (int i = 0; i < count; ++i) from.push_back(fmt::format("127.{}.{}.{}", 10 + item, count, i + 1));
      const ServerProcess server(location, 0, {"--connections", "300"});
      addPasswordBystanders(location);
      const auto attack = items[item].second;
      met &= measure(
          server, fmt::format("{} from {} address{}", items[item].first, count, count == 1 ? "" : "es"),
          [&](const std::vector<std::string>& addresses, const std::atomic<bool>& stop) {
            attack(server, addresses, stop);
          },
          from, count == 1 ? kShareGoal : kManyShareGoal);
    }
  }
  return met;
}

}  // namespace torimel
