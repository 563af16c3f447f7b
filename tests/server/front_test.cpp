// The parts of the HTTP front by themselves, on a clock that the test moves.

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "server/front/call_head.h"
#include "server/front/calls_in_hand.h"
#include "server/front/connection_share.h"
#include "server/front/forwarded_address.h"
#include "server/front/known_callers.h"
#include "server/front/password_pacing.h"
#include "server/front/workers.h"

namespace torimel::server {
namespace {

using namespace std::chrono_literals;

// A clock that stands still until the test, or a job, moves it.
class HandClock final {
 public:
  Stopwatch::time_point now() const { return Stopwatch::time_point{Stopwatch::duration{ticks_.load()}}; }
  void advance(Stopwatch::duration span) { ticks_ += span.count(); }
  Now function() {
    return [this] { return now(); };
  }

 private:
  std::atomic<Stopwatch::rep> ticks_ = Stopwatch::duration{1h}.count();
};

class Connection final : public Closable {
 public:
  bool closeUnlessBusy() override {
    if (busy) return false;
    closed = true;
    return true;
  }

  bool busy = false;
  bool closed = false;
};

class ConnectionShareTest : public testing::Test {
 protected:
  // A new connection from the address, which may be closed unless it is busy, from its admission on: the
  // server's strand may first run it much later.
  std::shared_ptr<Connection> open(const std::string& holder, bool busy = false) {
    auto connection = std::make_shared<Connection>();
    connection->busy = busy;
    if (!share_.admit(connection, holder)) return nullptr;
    connections_.push_back(connection);
    return connection;
  }

  // What the server does as a closed connection goes.
  void letClosedGo() {
    std::erase_if(connections_, [&](const auto& connection) {
      if (!connection->closed) return false;
      share_.leave(*connection);
      return true;
    });
  }

  std::vector<int> closedOf(const std::vector<std::shared_ptr<Connection>>& connections) const {
    std::vector<int> closed;
    for (const auto& connection : connections) closed.push_back(connection->closed);
    return closed;
  }

  ConnectionShare share_{4, 1000, 600};
  std::vector<std::shared_ptr<Connection>> connections_;
};

TEST_F(ConnectionShareTest, ANewcomerAtTheCapTakesThePlaceOfTheAddressThatHoldsTheMost) {
  const std::vector<std::shared_ptr<Connection>> crowd = {open("crowd"), open("crowd"), open("crowd")};
  const auto player = open("player");
  ASSERT_NE(open("newcomer"), nullptr);
  EXPECT_THAT(closedOf(crowd), testing::ElementsAre(1, 0, 0));
  EXPECT_FALSE(player->closed);
  // The count leaves the closed one out at once, so it never passes the cap while that one closes.
  EXPECT_EQ(share_.connections(), 4U);
  // The crowd, which holds the most, now gives way to itself; the player, who would hold as much as the crowd
  // with another, gives way to itself too.
  ASSERT_NE(open("crowd"), nullptr);
  EXPECT_THAT(closedOf(crowd), testing::ElementsAre(1, 1, 0));
  ASSERT_NE(open("player"), nullptr);
  EXPECT_THAT(closedOf(crowd), testing::ElementsAre(1, 1, 0));
  EXPECT_TRUE(player->closed);
  letClosedGo();
  EXPECT_EQ(share_.connections(), 4U);
}

TEST_F(ConnectionShareTest, AConnectionIsClosedOnlyWhileItMayBe) {
  const auto busy = open("a", true);
  const auto stalled = open("a", true);
  open("b", true);
  open("c", true);
  share_.stopClosable(*stalled);
  EXPECT_EQ(open("d"), nullptr);
  // Its reply has stalled, so it may go after all; the busy one of the same address stays.
  stalled->busy = false;
  share_.startClosable(connections_[1]);
  EXPECT_NE(open("d"), nullptr);
  EXPECT_TRUE(stalled->closed);
  EXPECT_FALSE(busy->closed);
  // One that leaves by itself is counted out once, however it went.
  letClosedGo();
  share_.leave(*stalled);
  EXPECT_EQ(share_.connections(), 4U);
}

// The bodies of one address have a share of their own, and past the bound on all of them, a new body takes
// the room of the address that holds the most, never that of its own.
TEST_F(ConnectionShareTest, BodiesHaveABoundInAllAndAShareForEachAddress) {
  const auto first = open("crowd");
  const auto second = open("crowd");
  const auto player = open("player");
  EXPECT_TRUE(share_.reserveBody(first, "crowd", 400));
  EXPECT_FALSE(share_.reserveBody(second, "crowd", 300));
  EXPECT_TRUE(share_.reserveBody(second, "crowd", 200));
  EXPECT_TRUE(share_.reserveBody(player, "player", 500));
  EXPECT_TRUE(first->closed);
  EXPECT_FALSE(second->closed);
  EXPECT_EQ(share_.bodyBytes(), 700U);
  // A body that has been read lets go of its room.
  share_.releaseBody(*player);
  EXPECT_EQ(share_.bodyBytes(), 200U);
  // Of those that hold more, the one that holds the most gives way; none gives way to one that would then
  // hold as much.
  const auto other = open("other");
  EXPECT_TRUE(share_.reserveBody(other, "other", 600));
  EXPECT_TRUE(share_.reserveBody(player, "player", 400));
  EXPECT_TRUE(other->closed);
  EXPECT_FALSE(second->closed);
  EXPECT_FALSE(share_.reserveBody(open("late"), "late", 600));
  EXPECT_FALSE(player->closed);
  EXPECT_FALSE(second->closed);
}

// Behind a proxy, every connection comes from the proxy's address, while each body counts as its caller's.
TEST_F(ConnectionShareTest, ABodyCountsAsItsCallersAddress) {
  EXPECT_TRUE(share_.reserveBody(open("proxy"), "player", 400));
  EXPECT_TRUE(share_.reserveBody(open("proxy"), "other player", 400));
  EXPECT_FALSE(share_.reserveBody(open("proxy"), "player", 400));
}

// An account has its share of the calls in hand on every session, an address on all of its accounts, and a
// password check its own share of the address's. Giving back what was never taken takes nothing.
TEST(CallsInHand, AreCountedByAccountAddressAndPasswordCheck) {
  CallsInHand calls;
  const Caller account{.address = "192.0.2.1", .account = "7"};
  const Caller stranger{.address = "192.0.2.9", .account = "8"};
  calls.give(stranger);
  for (int call = 0; call < CallsInHand::kPerAccount; ++call) EXPECT_TRUE(calls.take(account)) << call;
  EXPECT_FALSE(calls.take({.address = "192.0.2.2", .account = "7"}));

  const Caller signIn{.address = "198.51.100.1"};
  const Caller check{.address = "198.51.100.1", .checksPassword = true};
  EXPECT_TRUE(calls.take(check));
  EXPECT_FALSE(calls.take(check));
  for (int call = 1; call < CallsInHand::kPerAddress; ++call) EXPECT_TRUE(calls.take(signIn)) << call;
  EXPECT_FALSE(calls.take(signIn));
  calls.give(check);
  EXPECT_TRUE(calls.take(signIn));
  calls.give(account);
  EXPECT_TRUE(calls.take(account));
}

TEST(PasswordPacing, CountsEachWrongPasswordHalfAsMuchAMinuteLater) {
  HandClock clock;
  PasswordPacing pacing(clock.function());
  for (int i = 0; i < 4; ++i) pacing.noteWrongPassword("192.0.2.1");
  pacing.noteWrongPassword("2001:db8:0:1::1");
  EXPECT_DOUBLE_EQ(pacing.wrongPasswords("192.0.2.1"), 4);
  EXPECT_DOUBLE_EQ(pacing.wrongPasswords("2001:db8:0:1::2"), 1);
  clock.advance(1min);
  EXPECT_DOUBLE_EQ(pacing.wrongPasswords("192.0.2.1"), 2);
  EXPECT_DOUBLE_EQ(pacing.wrongPasswords("192.0.2.2"), 0);
  // Those long quiet are forgotten once many addresses have been counted.
  clock.advance(10min);
  for (int i = 0; i < 1024; ++i) pacing.noteWrongPassword(fmt::format("10.0.{}.{}", i / 256, i % 256));
  EXPECT_EQ(pacing.remembered(), 1024U);
}

TEST(KnownCallers, RememberATokensAccountForAMinute) {
  HandClock clock;
  KnownCallers callers(clock.function());
  callers.remember("token", "7");
  clock.advance(KnownCallers::kRemembered - 1s);
  EXPECT_EQ(callers.accountOf("token"), "7");
  EXPECT_EQ(callers.accountOf("other"), std::nullopt);
  clock.advance(1s);
  EXPECT_EQ(callers.accountOf("token"), std::nullopt);
  callers.remember("token", "7");
  callers.forget("token");
  EXPECT_EQ(callers.accountOf("token"), std::nullopt);
}

TEST(ClientAddress, IsTheLastThatATrustedProxyNames) {
  using Headers = std::vector<std::string_view>;
  EXPECT_EQ(clientAddress("10.0.0.1", {"192.0.2.1"}, false), "10.0.0.1");
  EXPECT_EQ(clientAddress("10.0.0.1", {}, true), "10.0.0.1");
  EXPECT_EQ(clientAddress("10.0.0.1", Headers{"1.1.1.1, 192.0.2.2", " 192.0.2.3 \t"}, true), "192.0.2.3");
  EXPECT_EQ(clientAddress("10.0.0.1", Headers{"192.0.2.4,"}, true), "10.0.0.1");
}

// What the header alone tells, before any body is read: the call, or the refusal that it gets at once.
TEST(CallHead, TellsWhatACallNeedsOrRefusesItBeforeItsBody) {
  const auto head = [](const std::string& text) {
    namespace http = boost::beast::http;
    http::request_parser<http::string_body> parser;
    parser.body_limit(boost::none);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(text), error);
    EXPECT_TRUE(parser.is_header_done()) << text;
    return readCallHead(parser, "10.0.0.1", true);
  };
  const std::string post = "POST /api/rows/insert?x=1 HTTP/1.1\r\nAuthorization: Bearer t\r\n";
  const CallHead save = head(post + "X-Forwarded-For: 192.0.2.1\r\nContent-Length: 2\r\n\r\n");
  EXPECT_EQ(save.refusal, std::nullopt);
  EXPECT_EQ(save.call.path, wire::kInsertRow);
  EXPECT_EQ(save.call.token, "t");
  EXPECT_EQ(save.call.address, "192.0.2.1");
  EXPECT_EQ(save.bodyBytes, wire::kMaxRequestBytes);
  EXPECT_TRUE(save.signedIn && save.keepAlive);
  EXPECT_FALSE(head("POST /api/sign-in/id-token HTTP/1.1\r\nContent-Length: 2\r\n\r\n").signedIn);
  EXPECT_EQ(head("GET / HTTP/1.1\r\n\r\n").work, Service::Work::Page);

  const std::pair<std::string, int> refusals[] = {
      {"PUT / HTTP/1.1\r\n\r\n", 405},
      {"GET / HTTP/1.1\r\nContent-Length: 1\r\n\r\n", 413},
      {"POST /api/nothing HTTP/1.1\r\nContent-Length: 2\r\n\r\n", 404},
      {post + "Content-Length: 1048577\r\n\r\n", 413},
      {"POST /api/token/check HTTP/1.1\r\nAuthorization: Bearer t\r\nContent-Length: 17\r\n\r\n", 413},
      {"POST /api/log HTTP/1.1\r\nContent-Length: 2\r\n\r\n", 401},
      {"POST /api/log HTTP/1.1\r\nAuthorization: Basic t\r\nContent-Length: 2\r\n\r\n", 401}};
  for (const auto& [text, status] : refusals) {
    const CallHead refused = head(text);
    EXPECT_EQ(refused.refusal ? refused.refusal->status : 0, status) << text;
  }
}

// The jobs are timed on the clock that the test moves: each one here takes as long as it moves the clock.
class WorkersTest : public testing::Test {
 protected:
  // Offers a job that takes so long, and returns whether it was carried out.
  bool carriedOut(Stopwatch::duration takes, Stopwatch::duration deadline = 1500ms) {
    std::atomic<bool> done = false;
    auto job = std::make_shared<int>();
    const std::weak_ptr<int> held = job;
    if (!workers_.offer(clock_.now() + deadline, std::make_shared<WaitingCall>(), [&, job = std::move(job)] {
          clock_.advance(takes);
          done = true;
        })) {
      return false;
    }
    // The workers let go of a job once it has run, or once they have decided not to start it.
    while (!held.expired()) std::this_thread::sleep_for(1ms);
    return done;
  }

  HandClock clock_;
  Workers workers_{1, 4, 5ms, clock_.function()};
};

TEST_F(WorkersTest, AJobThatCouldNotFinishByItsDeadlineIsNotStarted) {
  EXPECT_FALSE(carriedOut(0ms, 4ms));
  EXPECT_TRUE(carriedOut(2s));
  // The slowest of late would miss the deadline, so the next is refused, until the slow spell has faded.
  EXPECT_FALSE(carriedOut(1ms));
  clock_.advance(1s);
  EXPECT_TRUE(carriedOut(1ms));
}

}  // namespace
}  // namespace torimel::server
