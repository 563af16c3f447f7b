// Real server processes, reached over HTTP.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <future>
#include <latch>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "server/database.h"
#include "server/front/calls_in_hand.h"
#include "server/front/connection_share.h"
#include "server/log.h"
#include "server/server_process.h"
#include "server/service_fixture.h"
#include "wire/log_text.h"

namespace torimel {
namespace {

TEST_ON_BOTH_ENGINES(Hosted);

// Sends the bytes and returns all that comes back until the server closes the connection.
std::string exchangeRaw(const ServerProcess& server, const std::string& bytes) {
  const int socket = server.connect();
  send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  std::string received;
  for (char c = 0; read(socket, &c, 1) == 1;) received += c;
  close(socket);
  return received;
}

// Whether a socket that does not share its port could be bound to the loopback port now.
bool isFree(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socket);
  return bound;
}

// Asks for the status page on a kept-alive connection. Returns the reply's status, or nothing if the server
// has closed the connection.
std::string statusOn(int socket) {
  constexpr std::string_view kRequest = "GET /update_check4.php HTTP/1.1\r\nHost: test\r\n\r\n";
  send(socket, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
  std::string received;
  while (received.find("\r\n\r\n") == std::string::npos || !received.ends_with('1')) {
    char block[512];
    const auto size = read(socket, block, sizeof block);
    if (size <= 0) return "";
    received.append(block, static_cast<std::size_t>(size));
  }
  const std::string status = received.substr(9, 3);
  // The server counts the connection as waiting again only once it has finished writing, which the client
  // can see no sign of; without a pause, which one is the idlest would depend on the threads' timing.
  std::this_thread::sleep_for(50ms);
  return status;
}

TEST_P(Hosted, AFullServerClosesTheIdlestConnectionToTakeANewOne) {
  const ServerProcess server(scratch_.location(), 0, {"--connections", "3"});
  std::vector<int> sockets;
  for (int i = 0; i < 4; ++i) {
    sockets.push_back(server.connect());
    EXPECT_EQ(statusOn(sockets.back()), "200") << i;
  }
  EXPECT_EQ(statusOn(sockets[0]), "");
  EXPECT_EQ(statusOn(sockets[1]), "200");
  // The second is now the latest to have been busy, so the third goes next.
  sockets.push_back(server.connect());
  EXPECT_EQ(statusOn(sockets.back()), "200");
  EXPECT_EQ(statusOn(sockets[2]), "");
  EXPECT_EQ(statusOn(sockets[1]), "200");
  for (const int socket : sockets) close(socket);
}

// A connection that trickles its request has no call in hand yet, so it is closed before one that is idle
// for less long.
TEST_P(Hosted, AFullServerClosesAConnectionThatTricklesItsRequest) {
  const ServerProcess server(scratch_.location(), 0, {"--connections", "2"});
  const int trickler = server.connect();
  const std::string_view start = "POST /api/sign-in/id-token HTTP/1.1\r\nContent-Length: 10000\r\n\r\n{";
  send(trickler, start.data(), start.size(), MSG_NOSIGNAL);
  const timeval patience{.tv_sec = 2};
  setsockopt(trickler, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::this_thread::sleep_for(50ms);
  const int idle = server.connect();
  EXPECT_EQ(statusOn(idle), "200");
  const int newcomer = server.connect();
  EXPECT_EQ(statusOn(newcomer), "200");
  char byte = 0;
  EXPECT_EQ(read(trickler, &byte, 1), 0);
  EXPECT_EQ(statusOn(idle), "200");
  for (const int socket : {trickler, idle, newcomer}) close(socket);
}

// Sends one call on a kept-alive connection. Returns the whole reply, or nothing if the server has closed the
// connection without one.
std::string callOn(int socket, std::string_view path, std::string_view token, std::string_view body) {
  const std::string request = fmt::format(
      "POST {} HTTP/1.1\r\nHost: test\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}", path,
      token, body.size(), body);
  send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string received;
  for (;;) {
    char block[4096];
    const auto size = read(socket, block, sizeof block);
    if (size <= 0) return "";
    received.append(block, static_cast<std::size_t>(size));
    const auto end = received.find("\r\n\r\n");
    const auto length = received.find("Content-Length: ");
    if (end == std::string::npos || length == std::string::npos) continue;
    if (received.size() >= end + 4 + std::stoul(received.substr(length + 16))) return received;
  }
}

// Signs in as the development account "dev", whose password is "open sesame", and returns its access token.
std::string signInAsDeveloper(const ServerProcess& server) {
  const int socket = server.connect();
  const std::string reply =
      callOn(socket, wire::kSignInWithPassword, "", R"({"id":"dev","password":"open sesame"})");
  close(socket);
  const auto at = reply.find(R"("accessToken":")") + 15;
  return reply.substr(at, reply.find('"', at) - at);
}

// The texts of the entries in the purchase log, which keeps far more of them than a table keeps rows.
Texts loggedEntries(const std::string& location) {
  Texts entries;
  server::DatabasePool(location).use([&](server::Database& database) {
    for (const auto& row : database.rows(1, "SELECT content FROM game_rows WHERE table_name = 'log:mycash'"))
      entries.push_back(row.text(0));
  });
  return entries;
}

// New connections keep coming to a full server, and each closes one that waits for a request. A call that was
// already taken up must not go with it: whatever went unanswered was not carried out.
TEST_P(Hosted, ClosingTheIdlestConnectionDropsNoCallInHand) {
  const ServerProcess server(scratch_.location(), 0, {"--connections", "3"});
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  int socket = server.connect();

  std::atomic<bool> stop = false;
  std::vector<std::jthread> churners;
  for (int i = 0; i < 2; ++i) {
    churners.emplace_back([&] {
      while (!stop) close(server.connect());
    });
  }
  Texts unanswered;
  for (int entry = 0; entry < 400; ++entry) {
    const std::string text = "entry" + std::to_string(entry);
    const std::string reply =
        callOn(socket, wire::kInsertLog, token,
               fmt::format(R"({{"kind":"mycash","columns":{{"n":{{"S":"{}"}}}}}})", text));
    if (reply.starts_with("HTTP/1.1 200")) continue;
    unanswered.push_back(text);
    close(socket);
    socket = server.connect();
  }
  close(socket);
  stop = true;
  churners.clear();
  Texts carriedOut;
  for (const std::string& entry : loggedEntries(scratch_.location())) {
    for (const std::string& text : unanswered) {
      if (entry.find('"' + text + '"') != std::string::npos) carriedOut.push_back(text);
    }
  }
  EXPECT_THAT(carriedOut, IsEmpty()) << unanswered.size() << " went unanswered";
}

// Another process holds the lock that a save needs, for longer than the game waits, and the save holds the
// only worker meanwhile.
TEST_P(Hosted, ALockedDatabaseFailsTheSaveInTimeWhileThePagesAnswer) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  auto& owner = player("owner", server.address());
  auto& visitor = device("visitor", server.address());
  HeldLock lock(scratch_.location());
  auto save = std::async(std::launch::async, [&] {
    return owner.backend.insertRow("privatedata", {{"n", 1}});
  });
  std::this_thread::sleep_for(200ms);
  EXPECT_THAT(readPage(visitor, wire::kClockPage).body, HasSubstr("<body>"));
  EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "1");
  EXPECT_THAT(save.get(), FailsWith("503", "busy"));
  lock.release();
  EXPECT_THAT(owner.backend.insertRow("privatedata", {{"n", 2}}), Succeeds());
}

// Nobody waits on them but the operator, who would rather they waited than failed.
TEST_P(Hosted, StartingAndTheOperatorsCommandsOutwaitALockThatFailsThePlayers) {
  HeldLock lock(scratch_.location());
  auto command = std::async(std::launch::async, [&] { operate({"status", "0"}); });
  std::jthread releaser([&] {
    std::this_thread::sleep_for(1500ms);
    lock.release();
  });
  const ServerProcess server(scratch_.location());
  EXPECT_NO_THROW(command.get());
  EXPECT_EQ(readPage(device("visitor"), wire::kStatusPage).body, "0");
  releaser.join();

  // The connection that made the server ready serves the players next, with their own patience.
  auto& owner = player("owner", server.address());
  HeldLock again(scratch_.location());
  EXPECT_THAT(owner.backend.insertRow("privatedata", {{"n", 1}}), FailsWith("503", "busy"));
}

// Past the operator's bound, saves are refused as if the disk were full, and all the rest goes on.
TEST_P(Hosted, SavesStopAtTheOperatorsBoundOnStorageWhileTheRestGoesOn) {
  constexpr std::int64_t kMegabyte = 1024 * 1024;
  std::int64_t held = 0;
  service_.operate([&](server::Database& database, server::Moment) { held = database.storedBytes(); });
  const std::int64_t bound = (held / kMegabyte + 3) * kMegabyte;
  const auto settings = scratch_.folder() / "bounded.toml";
  std::ofstream(settings) << "[service]\nstorage_megabytes = " << bound / kMegabyte << '\n';
  const ServerProcess server(scratch_.location(), 0, {"--settings", settings.string()});
  auto& owner = player("owner", server.address());

  // Letters at random, which no database can store in much less room.
  constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
  std::mt19937 random(7);
  std::string save(390'000, ' ');
  for (char& letter : save) letter = kLetters[random() % kLetters.size()];
  std::int64_t saved = 0;
  BackendResult refused;
  while (saved * std::ssize(save) < 2 * (bound - held)) {
    refused = owner.backend.insertRow("privatedata", {{"intData", save}});
    if (!refused.success) break;
    ++saved;
  }
  EXPECT_THAT(refused, FailsWith("503", "storage is full"));
  EXPECT_GT(saved, 0);
  EXPECT_LE(saved * std::ssize(save), bound - held);

  std::int64_t stored = 0;
  service_.operate([&](server::Database& database, server::Moment) {
    stored = database.integer("SELECT COUNT(*) FROM game_rows WHERE table_name = 'privatedata'").value_or(0);
  });
  EXPECT_EQ(stored, saved);
  EXPECT_EQ(owner.backend.ownRows("privatedata", "intData").body["rows"][0]["intData"]["S"].text(), save);
  EXPECT_THAT(owner.backend.refreshToken(), Succeeds());
  EXPECT_THAT(signIn(device("newcomer", server.address())), Succeeds());
}

// With one worker, the second save waits behind the first, which waits for the lock until its patience runs
// out. The second then starts before its deadline but can finish only after it, once the lock is let go: it
// is carried out, so it must be answered with its result, and a 503 must mean that it was not.
TEST_P(Hosted, A503MeansTheCallWasNotCarriedOut) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  ServiceClients* savers[] = {&player("first", server.address()), &player("second", server.address())};
  HeldLock lock(scratch_.location());
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::future<BackendResult>> saves;
  for (ServiceClients* saver : savers) {
    saves.push_back(std::async(std::launch::async, [saver] {
      return saver->backend.insertRow("privatedata", {{"mark", "saved"}});
    }));
    std::this_thread::sleep_for(50ms);
  }
  std::this_thread::sleep_until(start + 1600ms);
  lock.release();
  for (std::size_t i = 0; i < std::size(savers); ++i) {
    const BackendResult save = saves[i].get();
    const bool stored = savers[i]->backend.ownRows("privatedata", "mark").body["rows"][0].exists();
    EXPECT_EQ(stored, save.success) << i << ": " << save.statusCode << ' ' << save.message;
  }
}

// The only worker is held up by a save that waits for a lock, so the calls that follow stay in hand. One more
// than a caller may have is refused at once, whether the caller is an account, on however many sessions, or
// an address, which a trusted proxy names last, in the last of its headers. An address is one line's: all of
// an IPv6 line counts as one.
TEST_P(Hosted, ACallerWithTooManyCallsInHandIsRefusedAtOnce) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1", "--trust-proxy"});
  auto& owner = player("owner", server.address());
  operate({"add-account", "dev"}, "open sesame\n");
  // Each session's token is checked once before the lock, so that the front knows its account meanwhile.
  Texts sessions;
  for (int session = 0; session <= server::CallsInHand::kPerAccount; ++session) {
    sessions.push_back(signInAsDeveloper(server));
    const int socket = server.connect();
    EXPECT_THAT(callOn(socket, wire::kCheckToken, sessions.back(), "{}"), HasSubstr("200 OK"));
    close(socket);
  }
  // An unknown token is checked on the only worker too, so its call waits there with the rest.
  enum class Token { Session, None, Unknown };
  struct Case {
    const char* caller;
    int allowed;
    Token token;
    std::string (*forwarded)(int call);
  };
  const Case cases[] = {
      {"account", server::CallsInHand::kPerAccount, Token::Session,
       [](int) -> std::string { return "10.0.0.9, 192.0.2.7"; }},
      {"address", server::CallsInHand::kPerAddress, Token::None,
       [](int) -> std::string { return "10.0.0.9, 192.0.2.1"; }},
      {"address with unknown tokens", server::CallsInHand::kPerAddress, Token::Unknown,
       [](int) -> std::string { return "192.0.2.3"; }},
      {"address behind a forged header", server::CallsInHand::kPerAddress, Token::None,
       [](int call) { return fmt::format("10.0.0.{}\r\nX-Forwarded-For: 192.0.2.2", call); }},
      {"IPv6 line", server::CallsInHand::kPerAddress, Token::None,
       [](int call) { return fmt::format("2001:db8:0:1::{:x}", call + 1); }}};
  for (const auto& [caller, allowed, token, forwarded] : cases) {
    HeldLock lock(scratch_.location());
    auto save = std::async(std::launch::async, [&] { return owner.backend.insertRow("privatedata", {}); });
    std::this_thread::sleep_for(100ms);
    const auto request = [&](int call, const char* connection) {
      return fmt::format(
          "POST {} HTTP/1.1\r\nAuthorization: Bearer {}\r\nX-Forwarded-For: {}\r\n"
          "Connection: {}\r\nContent-Length: 2\r\n\r\n{{}}",
          token == Token::None ? wire::kSignInWithIdToken : wire::kCheckToken,
          token == Token::Session   ? sessions[call]
          : token == Token::Unknown ? fmt::format("unknown{}", call)
                                    : "",
          forwarded(call), connection);
    };
    std::vector<int> sockets;
    for (int call = 0; call < allowed; ++call) {
      sockets.push_back(server.connect());
      const std::string bytes = request(call, "keep-alive");
      send(sockets.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    std::this_thread::sleep_for(100ms);
    const std::string refused = exchangeRaw(server, request(allowed, "close"));
    EXPECT_THAT(refused, HasSubstr("too many calls in hand")) << caller;
    lock.release();
    save.get();
    for (const int socket : sockets) close(socket);
  }
}

// Many addresses send wrong passwords as fast as they are answered, one at a time each, which keeps the
// checks' queue full. A right password from an address that sends few wrong ones still goes ahead of them.
TEST_P(Hosted, WrongPasswordsFromManyAddressesLeaveRoomForTheRightOnes) {
  const ServerProcess server(scratch_.location());
  operate({"add-account", "dev"}, "open sesame\n");
  std::atomic<bool> stop = false;
  std::vector<std::jthread> flood;
  for (int i = 1; i <= 64; ++i) {
    flood.emplace_back([&, from = "127.0.3." + std::to_string(i)] {
      int socket = server.connect(from);
      while (!stop) {
        if (!callOn(socket, wire::kSignInWithPassword, "", R"({"id":"dev","password":"wrong"})").empty())
          continue;
        close(socket);
        socket = server.connect(from);
      }
      close(socket);
    });
  }
  // Long enough for each of them to have had a check, so that none goes ahead of the right password.
  std::this_thread::sleep_for(4s);
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int socket = server.connect();
    EXPECT_THAT(callOn(socket, wire::kSignInWithPassword, "", R"({"id":"dev","password":"open sesame"})"),
                testing::StartsWith("HTTP/1.1 200"))
        << attempt;
    close(socket);
  }
  stop = true;
}

// A call waits behind a save that holds the only worker, and its client hangs up meanwhile: it is then not
// carried out at all.
TEST_P(Hosted, ACallWhoseClientHasGoneIsNotCarriedOut) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  auto& owner = player("owner", server.address());
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  HeldLock lock(scratch_.location());
  auto save = std::async(std::launch::async, [&] { return owner.backend.insertRow("privatedata", {}); });
  std::this_thread::sleep_for(100ms);
  const int socket = server.connect();
  const std::string body = R"({"kind":"mycash","columns":{"left":{"S":"yes"}}})";
  const std::string request =
      fmt::format("POST /api/log HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}", token,
                  body.size(), body);
  send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::this_thread::sleep_for(100ms);
  const linger reset{.l_onoff = 1, .l_linger = 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(socket);
  std::this_thread::sleep_for(100ms);
  lock.release();
  save.get();
  EXPECT_THAT(owner.backend.checkToken(), Succeeds());
  EXPECT_THAT(loggedEntries(scratch_.location()), IsEmpty());
}

// A client that closes its side once its request is sent has still asked for the call, and can read the
// reply: whether the call starts before or after the close, it is carried out and answered.
TEST_P(Hosted, AClientThatClosesItsSideAfterItsRequestIsAnswered) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  auto& owner = player("owner", server.address());
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  const auto send = [&](int entry) {
    const int socket = server.connect();
    const std::string body = fmt::format(R"({{"kind":"mycash","columns":{{"entry":{{"S":"{}"}}}}}})", entry);
    const std::string request =
        fmt::format("POST /api/log HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                    token, body.size(), body);
    ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    shutdown(socket, SHUT_WR);
    return socket;
  };
  const auto replyOn = [](int socket) {
    std::string received;
    for (char c = 0; read(socket, &c, 1) == 1;) received += c;
    close(socket);
    return received.substr(0, 12);
  };
  // The first is carried out at once; the second waits behind a save that holds the only worker.
  EXPECT_EQ(replyOn(send(1)), "HTTP/1.1 200");
  HeldLock lock(scratch_.location());
  auto save = std::async(std::launch::async, [&] { return owner.backend.insertRow("privatedata", {}); });
  std::this_thread::sleep_for(100ms);
  const int waiting = send(2);
  std::this_thread::sleep_for(100ms);
  lock.release();
  save.get();
  EXPECT_EQ(replyOn(waiting), "HTTP/1.1 200");
  EXPECT_EQ(loggedEntries(scratch_.location()).size(), 2U);
}

TEST_P(Hosted, AnAcknowledgedSaveSurvivesAKillAndTheGameCarriesOn) {
  ServerProcess killed(scratch_.location());
  auto& owner = player("owner", killed.address());
  const std::string save(300'000, 's');
  ASSERT_THAT(owner.backend.insertRow("privatedata", {{"intData", save}}), Succeeds());
  killed.stop(SIGKILL);
  EXPECT_THAT(owner.backend.checkToken(), FailsWith("0", "NetworkError"));

  ServerProcess restarted(scratch_.location(), killed.port());
  EXPECT_EQ(readPage(owner, wire::kStatusPage).body, "1");
  EXPECT_EQ(owner.backend.ownRows("privatedata", "intData").body["rows"][0]["intData"]["S"].text(), save);
  EXPECT_EQ(restarted.stop(SIGTERM), 0);
}

// A server that a test stops keeps its port, which no socket asking for any free port can then be given, as
// another test's server or client would be, so that it can be started there again.
TEST_P(Hosted, AStoppedServersPortIsKeptToStartItAgain) {
  ServerProcess stopped(scratch_.location());
  EXPECT_EQ(stopped.stop(SIGTERM), 0);
  EXPECT_FALSE(isFree(stopped.port()));
  const ServerProcess started(scratch_.location(), stopped.port());
  EXPECT_EQ(started.port(), stopped.port());
}

TEST_P(Hosted, AFrozenServerTimesTheCallOut) {
  const ServerProcess server(scratch_.location());
  auto& owner = player("owner", server.address());
  server.freeze();
  EXPECT_FALSE(owner.connection.getPage(wire::kClockPage).poll());
  EXPECT_THAT(owner.backend.checkToken(), FailsWith("0", "SlowServer"));
}

TEST_P(Hosted, BadAndStalledRequestsAreTurnedAway) {
  const ServerProcess server(scratch_.location(), 0, {"--timeout", "1"});
  const std::string post = "POST /api/rows/insert HTTP/1.1\r\nConnection: close\r\n";
  const std::string signIn = "POST /api/sign-in/id-token HTTP/1.1\r\nConnection: close\r\n";
  const std::pair<std::string, const char*> cases[] = {
      {"\x16\x03\x01 nonsense\r\n\r\n", "400"},
      {"GET /../etc/passwd HTTP/1.0\r\n\r\n", "404"},
      {"DELETE / HTTP/1.1\r\n\r\n", "405"},
      {post + "Content-Length: 2\r\n\r\n{}", "401"},
      {post + "Content-Length: 2000000\r\n\r\n" + std::string(2'000'000, ' '), "413"},
      {post + "Transfer-Encoding: chunked\r\n\r\nFFFFFF\r\n", "401"},
      {signIn + "Transfer-Encoding: chunked\r\n\r\nFFFFFF\r\n", "413"},
      {post + "X: " + std::string(20'000, 'x') + "\r\n\r\n", "413"},
      {"GET /update_check4.php?t=1 HTTP/1.0\r\n\r\n", "200"}};
  for (const auto& [request, status] : cases) {
    EXPECT_EQ(exchangeRaw(server, request).substr(9, 3), status) << request.substr(0, 90);
  }
  EXPECT_EQ(exchangeRaw(server, signIn + "Content-Length: 9\r\n\r\n{"), "");
}

// A client may send requests ahead of their replies, but only so many are answered before the connection
// closes, so that one that never reads cannot keep its connection by asking for more.
TEST_P(Hosted, RequestsSentAheadOfTheirRepliesAreBounded) {
  const ServerProcess server(scratch_.location());
  const int socket = server.connect();
  std::string requests;
  for (int i = 0; i < 100; ++i) requests += "GET / HTTP/1.1\r\nHost: test\r\n\r\n";
  send(socket, requests.data(), requests.size(), MSG_NOSIGNAL);
  const timeval patience{.tv_sec = 2};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string received;
  char block[4096];
  for (ssize_t size = 0; (size = read(socket, block, sizeof block)) > 0;) received.append(block, size);
  close(socket);
  int replies = 0;
  for (auto at = received.find("HTTP/1.1 200"); at != std::string::npos;
       at = received.find("HTTP/1.1 200", at + 1))
    ++replies;
  EXPECT_GT(replies, 1);
  EXPECT_LE(replies, 17);
  EXPECT_THAT(received.substr(received.rfind("HTTP/1.1")), HasSubstr("Connection: close"));
}

// Saves rows of the account's that make a reply of nearly 1 MB, and returns the request for it.
std::string askForLargeRows(const ServerProcess& server, const std::string& token) {
  const std::string row =
      R"({"table":"privatedata","columns":{"a":{"S":")" + std::string(300'000, 'a') + "\"}}}";
  const int saver = server.connect();
  for (int i = 0; i < 3; ++i) EXPECT_THAT(callOn(saver, wire::kInsertRow, token, row), HasSubstr("200 OK"));
  close(saver);
  const std::string_view body = R"({"table":"privatedata","notEmpty":"a","limit":3})";
  return fmt::format("POST {} HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                     wire::kOwnRows, token, body.size(), body);
}

// A call is in hand until its reply is ready, not until the client has read it: a client that has its answer,
// or most of it, may ask again at once on another connection and is not refused for the call just answered.
TEST_P(Hosted, AReplyBeingWrittenHoldsNoneOfItsCallersCallsInHand) {
  const ServerProcess server(scratch_.location());
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  const std::string request = askForLargeRows(server, token);
  std::vector<int> readers;
  for (int i = 0; i < server::CallsInHand::kPerAccount; ++i) {
    readers.push_back(server.connect("127.0.0.1", 4096));
    send(readers.back(), request.data(), request.size(), MSG_NOSIGNAL);
  }
  std::this_thread::sleep_for(500ms);
  const int again = server.connect();
  EXPECT_THAT(callOn(again, wire::kCheckToken, token, "{}"), HasSubstr("200 OK"));
  close(again);
  for (const int socket : readers) close(socket);
}

// Clients that ask for many large replies and never read them hold every connection. A reply that makes no
// progress for a while lets its connection be closed to make room, so a newcomer still gets in.
TEST_P(Hosted, RepliesThatAClientDoesNotReadKeepNobodyOut) {
  const ServerProcess server(scratch_.location(), 0, {"--connections", "2"});
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  const std::string request = askForLargeRows(server, token);
  std::vector<int> readers;
  for (int i = 0; i < 2; ++i) {
    const int socket = server.connect("127.0.0.1", 4096);
    for (int copy = 0; copy < 10; ++copy) send(socket, request.data(), request.size(), MSG_NOSIGNAL);
    readers.push_back(socket);
  }
  std::this_thread::sleep_for(1500ms);
  const int newcomer = server.connect("127.0.0.2");
  EXPECT_EQ(statusOn(newcomer), "200");
  for (const int socket : readers) close(socket);
  close(newcomer);
}

// A caller is known before its body is read: a wrong token is refused at once, with no wait for the body that
// it declares; a body is held only within its address's share of the room for bodies, and parsed only if it
// nests no deeper than a call needs.
TEST_P(Hosted, BodiesAreReadOnlyForKnownCallersWithinTheirShare) {
  const ServerProcess server(scratch_.location());
  const std::string declared =
      fmt::format("POST {} HTTP/1.1\r\nAuthorization: Bearer {{}}\r\nContent-Length: {}\r\n\r\n{{{{",
                  wire::kInsertRow, wire::kMaxRequestBytes);
  EXPECT_THAT(exchangeRaw(server, fmt::format(fmt::runtime(declared), "forged")), HasSubstr("401"));

  // Three accounts of one address each begin as many large saves as they may have in hand.
  Texts tokens;
  for (int account = 0; account < 3; ++account) {
    operate({"add-account", fmt::format("dev{}", account)}, "open sesame\n");
    const int socket = server.connect();
    const std::string reply = callOn(socket, wire::kSignInWithPassword, "",
                                     fmt::format(R"({{"id":"dev{}","password":"open sesame"}})", account));
    close(socket);
    const auto at = reply.find(R"("accessToken":")") + 15;
    tokens.push_back(reply.substr(at, reply.find('"', at) - at));
  }
  // A body that nests deeper than any call takes is refused before it is parsed.
  const int deep = server.connect();
  const std::string nested = std::string(400'000, '[') + std::string(400'000, ']');
  EXPECT_THAT(
      callOn(deep, wire::kInsertRow, tokens[0], R"({"table":"privatedata","columns":)" + nested + "}"),
      HasSubstr("nests too deeply"));
  close(deep);

  std::vector<int> sockets;
  for (const std::string& token : tokens) {
    for (int call = 0; call < server::CallsInHand::kPerAccount; ++call) {
      sockets.push_back(server.connect());
      const std::string request = fmt::format(fmt::runtime(declared), token);
      send(sockets.back(), request.data(), request.size(), MSG_NOSIGNAL);
      std::this_thread::sleep_for(20ms);
    }
  }
  int refused = 0;
  for (const int socket : sockets) {
    const timeval patience{.tv_usec = 100'000};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char block[512] = {};
    read(socket, block, sizeof block - 1);
    if (std::string_view(block).find("reading too many") != std::string_view::npos) ++refused;
    close(socket);
  }
  EXPECT_EQ(refused, 12 - server::ConnectionShare::kBodyBytesPerAddress / wire::kMaxRequestBytes);
}

TEST_P(Hosted, TwoServersMissAndDoubleNoChatLine) {
  // All the talkers come from one address, and each sends as many lines as an account may at once.
  const auto settings = scratch_.folder() / "unlimited.toml";
  std::ofstream(settings) << "[service]\naccounts_per_address_per_hour = 0\n";
  const std::vector<std::string> options = {"--settings", settings.string()};
  const ServerProcess servers[] = {ServerProcess(scratch_.location(), 0, options),
                                   ServerProcess(scratch_.location(), 0, options)};
  constexpr std::size_t kTalkers = 20;
  constexpr std::size_t kLines = 5;
  std::vector<ServiceClients*> talkers;
  for (std::size_t i = 0; i < kTalkers; ++i) {
    talkers.push_back(&player("t" + std::to_string(i), servers[i % 2].address()));
    joinChat(*talkers.back());
  }
  // The talkers have threads of their own, so the listener's clock must be another one than theirs.
  double seconds = 0;
  ServiceClients listener(
      makeHttpTransport(servers[0].address()), [&] { return ++seconds; },
      GameServices(scratch_.folder() / "listener", [] { return server::systemTime().utc; }));
  signIn(listener);
  joinChat(listener);

  Texts expected;
  std::vector<std::jthread> threads;
  for (std::size_t i = 0; i < kTalkers; ++i) {
    Texts lines;
    for (std::size_t n = 0; n < kLines; ++n) lines.push_back(std::to_string(i * kLines + n));
    expected.insert(expected.end(), lines.begin(), lines.end());
    threads.emplace_back([lines, &chat = talkers[i]->chat] {
      for (const std::string& line : lines) chat.send(line);
    });
  }
  Texts heard;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (heard.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
    for (const ChatEvent& event : listener.chat.poll()) {
      if (event.kind == ChatEvent::Kind::Message) heard.push_back(event.lines.at(0).message);
    }
  }
  EXPECT_THAT(heard, testing::UnorderedElementsAreArray(expected));
}

// The page follows the operator within seconds, also while calls from many addresses keep the only worker's
// queue full.
TEST_P(Hosted, TheStatusPageFollowsTheOperatorWithinSeconds) {
  struct Case {
    int flooders;
    std::chrono::seconds patience;
  };
  for (const auto& [flooders, patience] : {Case{0, 5s}, Case{96, 2s}}) {
    const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
    auto& visitor = device("visitor", server.address());
    operate({"status", "1"});
    std::atomic<bool> stop = false;
    std::vector<std::jthread> flood;
    for (int i = 1; i <= flooders; ++i) {
      flood.emplace_back([&, from = "127.0.1." + std::to_string(i)] {
        const int socket = server.connect(from);
        while (!stop && !callOn(socket, wire::kCheckToken, "unknown", "{}").empty()) {
        }
        close(socket);
      });
    }
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "1");
    operate({"status", "0"});
    std::string status;
    for (const auto end = std::chrono::steady_clock::now() + patience;
         status != "0" && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
      status = readPage(visitor, wire::kStatusPage).body;
    }
    EXPECT_EQ(status, "0") << flooders << " flooders";
    stop = true;
  }
}

TEST(DatabaseErrors, TellAFullDiskFromALostDatabase) {
  const ScratchDatabase scratch(Engine::Sqlite);
  const auto fill = [](server::Database& database) {
    database.define("CREATE TABLE filler (content TEXT)");
    database.rows(1, "PRAGMA max_page_count = 64");
    database.transaction([&] {
      for (int i = 0; i < 100; ++i) database.run("INSERT INTO filler VALUES (?)", {std::string(4'000, 'x')});
    });
  };
  EXPECT_THAT([&] { server::DatabasePool(scratch.location()).use(fill); },
              testing::Throws<server::DatabaseError>(
                  testing::Field(&server::DatabaseError::kind, server::DatabaseError::Kind::Full)));
}

// Two writes of one server come while another process holds the file's lock, the second just after the first.
// The second waits for the server's own writer, which the first holds until its patience runs out, and then
// for the file: the two waits together must stay within its patience, or a save would be answered after the
// game has stopped waiting for it.
TEST(DatabaseFile, AWriteWaitsForBothLocksWithinOnePatience) {
  constexpr auto kPatience = 500ms;
  const ScratchDatabase scratch(Engine::Sqlite);
  server::DatabasePool(scratch.location()).use([](server::Database& database) {
    database.define("CREATE TABLE marks (n INTEGER)");
  });
  HeldLock lock(scratch.location());
  server::DatabasePool pool(scratch.location());
  const auto write = [&] {
    const auto start = std::chrono::steady_clock::now();
    try {
      pool.use(
          [](server::Database& database) {
            database.transaction([&] { database.run("INSERT INTO marks VALUES (1)"); });
          },
          kPatience);
    } catch (const server::DatabaseError&) {
    }
    return std::chrono::steady_clock::now() - start;
  };
  auto first = std::async(std::launch::async, write);
  std::this_thread::sleep_for(20ms);
  EXPECT_LT(write(), kPatience * 3 / 2);
  first.get();
}

// Two servers may start at once on a file that does not exist yet. Turning it
// to WAL needs the file to itself, so whichever comes second must wait for the first.
TEST(DatabaseFile, TwoServicesOpenANewFileAtOnce) {
  for (int round = 0; round < 10; ++round) {
    const ScratchDatabase scratch(Engine::Sqlite);
    std::latch start(2);
    const auto open = [&] {
      start.arrive_and_wait();
      server::Service service(scratch.location());
    };
    std::future<void> first = std::async(std::launch::async, open);
    std::future<void> second = std::async(std::launch::async, open);
    EXPECT_NO_THROW(first.get()) << round;
    EXPECT_NO_THROW(second.get()) << round;
  }
}

// The file holds every account's password hash and saves.
TEST(DatabaseFile, IsMadeForItsOwnerAlone) {
  const ScratchDatabase scratch(Engine::Sqlite);
  const server::Service service(scratch.location());
  for (const char* suffix : {"", "-wal", "-shm"}) {
    using std::filesystem::perms;
    const auto permissions = std::filesystem::status(scratch.location() + suffix).permissions();
    EXPECT_EQ(permissions & (perms::group_all | perms::others_all), perms::none) << suffix;
    EXPECT_NE(permissions & perms::owner_read, perms::none) << suffix;
  }
}

// The log tells an operator who follows it that the database is back, once.
TEST(DatabaseFile, TheLogSaysWhenTheDatabaseAnswersAgain) {
  const ScratchDatabase scratch(Engine::Sqlite);
  const auto folder = scratch.folder() / "later";
  server::DatabasePool pool((folder / "torimel.db").string());
  const auto use = [&] { pool.use([](server::Database& database) { database.integer("SELECT 1"); }); };
  EXPECT_THROW(use(), server::DatabaseError);
  EXPECT_THROW(use(), server::DatabaseError);
  std::filesystem::create_directory(folder);
  testing::internal::CaptureStderr();
  use();
  use();
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << logged;
  EXPECT_THAT(logged, HasSubstr("The database answers again, after "));
}

// A condition that recurs many times a second, such as a full disk, is one line when it begins, however many
// lines its message has; its count follows once its minute is over.
TEST(OccasionalLog, WritesOneLineWhenAConditionBegins) {
  server::OccasionalLog full("Writing to the database failed, since its disk is full");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 100; ++i) full.note("/api/rows/insert: database or disk is full\nat page 64");
  server::OccasionalLog::flushAll();
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << logged;
  EXPECT_THAT(logged, HasSubstr("its disk is full: /api/rows/insert: database or disk is full at page 64"));
}

// The game's own service has no thread to let the counts out each minute, so a count kept back goes out with
// the next line or, at the latest, when the service goes.
TEST(OccasionalLog, LetsOutWhatItKeptBackWhenItGoes) {
  testing::internal::CaptureStderr();
  {
    server::OccasionalLog busy("Waiting on the database failed");
    for (int i = 0; i < 3; ++i) busy.note("/api/rows/insert: database is locked");
  }
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::ranges::count(logged, '\n'), 2) << logged;
  EXPECT_THAT(logged, HasSubstr("2 more times since the line before"));
}

// A server's error, a request's path or a player's text would otherwise reach the terminal as it is, and
// could set its title, clear it or forge a line.
TEST(Logs, EscapeTheControlsOfWhatOthersWrote) {
  const std::pair<std::string, std::string> cases[] = {
      {"차단 사유 😀 a\\b", "차단 사유 😀 a\\b"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"a\nb\tc\x7f", "a\\x0Ab\\x09c\\x7F"},
      {"\u009b31m \u202Eevil\u2066", "\\x9B31m \\u{202E}evil\\u{2066}"},
      {"\xff\xc0\xaf\xed\xa0\x80\xe2\x82", "\\xFF\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x82"}};
  for (const auto& [text, logged] : cases) EXPECT_EQ(escapedForLog(text), logged) << logged;

  testing::internal::CaptureStderr();
  logging::warning("차단된 사용자 입니다. 차단 사유 : {}", "\x1b]0;owned\x07");
  server::logFailure("/api/\x1b[2J", "bad\x1b[1A");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << written;
  EXPECT_THAT(written, HasSubstr("\\x1B]0;owned\\x07"));
  EXPECT_EQ(std::ranges::count(written, '\n'), 2) << written;
}

TEST(DatabaseAddress, IsNotQuotedWhenMalformed) {
  EXPECT_THAT([] { server::Service("postgresql://user:secret@[::1/game"); },
              testing::ThrowsMessage<server::DatabaseError>(Not(HasSubstr("secret"))));
}

using LostDatabase = ServiceTest;
INSTANTIATE_TEST_SUITE_P(, LostDatabase, testing::Values(Engine::Postgres), [](auto) { return "Postgres"; });

// The connections to the database break while the server holds them, so the next call cannot tell how far it
// got, and the one after it connects again.
TEST_P(LostDatabase, LeavesTheOutcomeOpenAndThenRecovers) {
  const ServerProcess server(scratch_.location());
  auto& owner = player("owner", server.address());
  service_.operate([](server::Database& database, server::Moment) {
    database.rows(1,
                  "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
                  " WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
  });
  EXPECT_THAT(owner.backend.insertRow("privatedata", {}), FailsWith("504", "OutcomeUnknown"));
  EXPECT_THAT(owner.backend.insertRow("privatedata", {}), Succeeds());
}

// The backends that serve the connections which the fixture did not open, as those of a server.
std::vector<pid_t> backendsBut(server::Service& service, const std::vector<pid_t>& known = {}) {
  std::vector<pid_t> backends;
  service.operate([&](server::Database& database, server::Moment) {
    for (const auto& row :
         database.rows(1,
                       "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend'"
                       " AND pid <> pg_backend_pid()")) {
      const auto pid = static_cast<pid_t>(row.integer(0));
      if (std::ranges::find(known, pid) == known.end()) backends.push_back(pid);
    }
  });
  return backends;
}

// The database stops answering altogether, as a frozen one does, while a save waits on it. A server that is
// told to stop must still stop, once its patience with the calls in hand is over.
TEST_P(LostDatabase, AServerStopsWhileItsDatabaseIsFrozen) {
  const std::vector<pid_t> fixtures = backendsBut(service_);
  ServerProcess server(scratch_.location());
  auto& owner = player("owner", server.address());
  const std::vector<pid_t> frozen = backendsBut(service_, fixtures);
  for (const pid_t backend : frozen) kill(backend, SIGSTOP);
  auto save = std::async(std::launch::async, [&] { return owner.backend.insertRow("privatedata", {}); });
  std::this_thread::sleep_for(200ms);
  auto stopped = std::async(std::launch::async, [&] { return server.stop(SIGTERM); });
  const bool inTime = stopped.wait_for(20s) == std::future_status::ready;
  for (const pid_t backend : frozen) kill(backend, SIGCONT);
  EXPECT_TRUE(inTime);
  EXPECT_EQ(stopped.get(), 0);
  EXPECT_FALSE(save.get().success);
}

// Every process of the database, but the one that serves the fixture, stops as with SIGSTOP while the kernel
// still acknowledges what is sent to them, until this goes.
class FrozenDatabase final {
 public:
  explicit FrozenDatabase(server::Service& service) {
    service.operate([&](server::Database& database, server::Moment) {
      for (const auto& row :
           database.rows(1, "SELECT pid FROM pg_stat_activity WHERE pid <> pg_backend_pid()"))
        processes_.push_back(static_cast<pid_t>(row.integer(0)));
      processes_.push_back(parentOf(static_cast<pid_t>(database.integer("SELECT pg_backend_pid()").value())));
    });
    for (const pid_t process : processes_) kill(process, SIGSTOP);
  }

  ~FrozenDatabase() {
    for (const pid_t process : processes_) kill(process, SIGCONT);
  }

 private:
  static pid_t parentOf(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may hold blanks; then come the state and the parent.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
  }

  std::vector<pid_t> processes_;
};

// The status of a call's reply, and how long it took; no status if none came within 10 s.
struct Answer {
  std::string status;
  std::chrono::milliseconds took;
};

Answer answerOf(const ServerProcess& server, std::string_view path, std::string_view token,
                std::string_view body) {
  const int socket = server.connect();
  const timeval patience{.tv_sec = 10};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  const auto start = std::chrono::steady_clock::now();
  const std::string reply = callOn(socket, path, token, body);
  close(socket);
  return {reply.size() > 12 ? reply.substr(9, 3) : "",
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)};
}

// While the database is frozen, every call is answered within a few seconds: 504 if it began on one of the
// connections that the server had open, 503 if it waited in vain for a new one. A server told to stop with
// calls in hand answers each of them, and exits within 5 s.
TEST_P(LostDatabase, AFrozenDatabaseLeavesNoCallUnanswered) {
  ServerProcess server(scratch_.location(), 0, {"--threads", "4"});
  operate({"add-account", "dev"}, "open sesame\n");
  const std::string token = signInAsDeveloper(server);
  const std::string save = R"({"table":"privatedata","columns":{}})";
  for (const bool stopping : {false, true}) {
    SCOPED_TRACE(stopping ? "stopping" : "serving");
    std::vector<std::future<Answer>> calls;
    {
      const FrozenDatabase frozen(service_);
      for (int i = 0; i < 6; ++i) {
        calls.push_back(std::async(std::launch::async, [&, i] {
          return i % 2 == 0 ? answerOf(server, wire::kCheckToken, token, "{}")
                            : answerOf(server, wire::kInsertRow, token, save);
        }));
      }
      if (stopping) {
        std::this_thread::sleep_for(300ms);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(server.stop(SIGTERM), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
      }
      for (auto& call : calls) {
        const Answer answer = call.get();
        EXPECT_THAT(answer.status, testing::AnyOf("503", "504"));
        EXPECT_LT(answer.took, 4s);
      }
    }
    // The workers' pace of late lets calls start again within seconds.
    std::string status;
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         !stopping && status != "200" && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
      status = answerOf(server, wire::kCheckToken, token, "{}").status;
    }
    EXPECT_EQ(status, stopping ? "" : "200");
  }
}

using SlowDatabase = ServiceTest;
INSTANTIATE_TEST_SUITE_P(, SlowDatabase, testing::Values(Engine::Postgres), [](auto) { return "Postgres"; });

// A first sign-in makes its account in one transaction and then waits in vain for the sessions' lock. The
// account stays made, so the failure must not say that nothing was done.
TEST_P(SlowDatabase, AFailureAfterACommitLeavesTheOutcomeOpen) {
  HeldLock sessions(scratch_.location(), "LOCK TABLE sessions IN ACCESS EXCLUSIVE MODE");
  EXPECT_THAT(signIn(device("newcomer")), FailsWith("504", "OutcomeUnknown"));
  sessions.release();
  EXPECT_THAT(signIn(device("newcomer")), Succeeds());
}

// A save starts at once, and then waits for one lock and for another, each less than its patience but the two
// longer than the call's deadline. Since it started, it runs to its end and is answered with its result. So
// slow a call is soon forgotten: the calls after it start again within seconds, though none of them has
// finished meanwhile to show that they are quick.
TEST_P(SlowDatabase, ACallThatStartedIsAnsweredWithItsResultPastItsDeadline) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  auto& owner = player("owner", server.address());
  HeldLock sessions(scratch_.location(), "LOCK TABLE sessions IN ACCESS EXCLUSIVE MODE");
  HeldLock rows(scratch_.location());
  const auto start = std::chrono::steady_clock::now();
  auto save = std::async(std::launch::async, [&] {
    return owner.backend.insertRow("privatedata", {{"mark", "saved"}});
  });
  std::this_thread::sleep_until(start + 850ms);
  sessions.release();
  std::this_thread::sleep_until(start + 1700ms);
  rows.release();
  EXPECT_THAT(save.get(), Succeeds());
  BackendResult stored;
  for (const auto end = std::chrono::steady_clock::now() + 5s;
       !stored.success && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
    gameSeconds_ += 1;  // Each look is a frame of its own, with a frame's time for its calls.
    stored = owner.backend.ownRows("privatedata", "mark");
  }
  EXPECT_TRUE(stored.body["rows"][0].exists()) << stored.statusCode << ' ' << stored.message;
}

}  // namespace
}  // namespace torimel
