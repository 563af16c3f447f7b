// Real server processes, reached over HTTP.

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <future>
#include <latch>
#include <random>
#include <thread>

#include "server/database.h"
#include "server/server_process.h"
#include "server/service_fixture.h"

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

// Holds, on a connection of its own, the locks that a save, a change of the status and a server's start-up
// need, until `release` is ready. Returns once it holds them.
std::jthread holdLocks(const std::string& location, std::shared_future<void> release) {
  std::promise<void> locked;
  std::future<void> held = locked.get_future();
  std::jthread holder([location, release, locked = std::move(locked)]() mutable {
    const auto hold = [&](server::Database& database) {
      database.transaction([&] {
        if (database.isPostgres()) database.run("LOCK TABLE game_rows, counters IN EXCLUSIVE MODE");
        locked.set_value();
        release.wait();
      });
    };
    server::DatabasePool(location).use(hold, server::kOperatorsPatience);
  });
  held.wait();
  return holder;
}

// Another process holds the lock that a save needs, for longer than the game waits, and the save holds the
// only worker meanwhile.
TEST_P(Hosted, ALockedDatabaseFailsTheSaveInTimeWhileThePagesAnswer) {
  const ServerProcess server(scratch_.location(), 0, {"--threads", "1"});
  auto& owner = player("owner", server.address());
  auto& visitor = device("visitor", server.address());
  std::promise<void> released;
  std::jthread holder = holdLocks(scratch_.location(), released.get_future().share());
  auto save = std::async(std::launch::async, [&] {
    return owner.backend.insertRow("privatedata", {{"n", 1}});
  });
  std::this_thread::sleep_for(200ms);
  EXPECT_THAT(readPage(visitor, wire::kClockPage).body, HasSubstr("<body>"));
  EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "1");
  EXPECT_THAT(save.get(), FailsWith("503", "busy"));
  released.set_value();
  holder.join();
  EXPECT_THAT(owner.backend.insertRow("privatedata", {{"n", 2}}), Succeeds());
}

// Nobody waits on them but the operator, who would rather they waited than failed.
TEST_P(Hosted, StartingAndTheOperatorsCommandsOutwaitALockThatFailsThePlayers) {
  std::promise<void> released;
  std::jthread holder = holdLocks(scratch_.location(), released.get_future().share());
  auto command = std::async(std::launch::async, [&] { operate({"status", "0"}); });
  std::jthread releaser([&] {
    std::this_thread::sleep_for(1500ms);
    released.set_value();
  });
  const ServerProcess server(scratch_.location());
  EXPECT_NO_THROW(command.get());
  EXPECT_EQ(readPage(device("visitor"), wire::kStatusPage).body, "0");
  holder.join();

  // The connection that made the server ready serves the players next, with their own patience.
  auto& owner = player("owner", server.address());
  std::promise<void> releasedAgain;
  holder = holdLocks(scratch_.location(), releasedAgain.get_future().share());
  EXPECT_THAT(owner.backend.insertRow("privatedata", {{"n", 1}}), FailsWith("503", "busy"));
  releasedAgain.set_value();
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

  EXPECT_EQ(std::ssize(owner.backend.ownRows("privatedata", "intData", 20).body["rows"].elements()), saved);
  EXPECT_THAT(owner.backend.refreshToken(), Succeeds());
  EXPECT_THAT(signIn(device("newcomer", server.address())), Succeeds());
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

TEST_P(Hosted, AFrozenServerTimesTheCallOut) {
  const ServerProcess server(scratch_.location());
  auto& owner = player("owner", server.address());
  server.freeze();
  EXPECT_FALSE(owner.connection.getPage(wire::kClockPage).poll());
  EXPECT_THAT(owner.backend.checkToken(), FailsWith("0", "Timeout"));
}

TEST_P(Hosted, BadAndStalledRequestsAreTurnedAway) {
  const ServerProcess server(scratch_.location(), 0, {"--timeout", "1"});
  const std::string post = "POST /api/rows/insert HTTP/1.1\r\nConnection: close\r\n";
  const std::pair<std::string, const char*> cases[] = {
      {"\x16\x03\x01 nonsense\r\n\r\n", "400"},
      {"GET /../etc/passwd HTTP/1.0\r\n\r\n", "404"},
      {"DELETE / HTTP/1.1\r\n\r\n", "405"},
      {post + "Content-Length: 2\r\n\r\n{}", "401"},
      {post + "Content-Length: 2000000\r\n\r\n" + std::string(2'000'000, ' '), "413"},
      {post + "Transfer-Encoding: chunked\r\n\r\nFFFFFF\r\n", "413"},
      {post + "X: " + std::string(20'000, 'x') + "\r\n\r\n", "413"},
      {"GET /update_check4.php?t=1 HTTP/1.0\r\n\r\n", "200"}};
  for (const auto& [request, status] : cases) {
    EXPECT_EQ(exchangeRaw(server, request).substr(9, 3), status) << request.substr(0, 90);
  }
  EXPECT_EQ(exchangeRaw(server, post + "Content-Length: 9\r\n\r\n{"), "");
}

TEST_P(Hosted, TwoServersMissAndDoubleNoChatLine) {
  const ServerProcess servers[] = {ServerProcess(scratch_.location()), ServerProcess(scratch_.location())};
  constexpr std::size_t kTalkers = 4;
  constexpr std::size_t kLines = 25;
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

TEST_P(Hosted, TheStatusPageFollowsTheOperatorWithinSeconds) {
  const ServerProcess server(scratch_.location());
  auto& visitor = device("visitor", server.address());
  EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "1");
  operate({"status", "0"});
  std::string status;
  for (const auto end = std::chrono::steady_clock::now() + 5s;
       status != "0" && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
    status = readPage(visitor, wire::kStatusPage).body;
  }
  EXPECT_EQ(status, "0");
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

// A server and an operator's command, or two servers, may start on a file that does not exist yet. Turning it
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

TEST(DatabaseAddress, IsNotQuotedWhenMalformed) {
  EXPECT_THAT([] { server::Service("postgresql://user:secret@[::1/game"); },
              testing::ThrowsMessage<server::DatabaseError>(Not(HasSubstr("secret"))));
}

using LostDatabase = ServiceTest;
INSTANTIATE_TEST_SUITE_P(, LostDatabase, testing::Values(Engine::Postgres), [](auto) { return "Postgres"; });

TEST_P(LostDatabase, Gives503AndThenRecovers) {
  const ServerProcess server(scratch_.location());
  auto& owner = player("owner", server.address());
  service_.operate([](server::Database& database, server::Moment) {
    database.rows(1,
                  "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
                  " WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
  });
  EXPECT_THAT(owner.backend.insertRow("privatedata", {}), FailsWith("503", "Unavailable"));
  EXPECT_THAT(owner.backend.insertRow("privatedata", {}), Succeeds());
}

}  // namespace
}  // namespace torimel
