// The clients against a scripted service that misbehaves.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/core.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "server/hostile_server.h"
#include "server/service_fixture.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

class Clients : public testing::Test {
 protected:
  wire::Reply answer(const wire::Request&) {
    ++requests_;
    return reply_;
  }

  wire::Reply reply_;
  int requests_ = 0;
  double seconds_ = 0;
  Connection connection_{makeEmbeddedTransport(std::bind_front(&Clients::answer, this)),
                         [this] { return seconds_; }};
  Backend backend_{connection_};
};

TEST_F(Clients, CallsFailAtOnceForAWhileAfterSilence) {
  EXPECT_THAT(backend_.checkToken(), FailsWith("0", "NetworkError"));
  reply_ = {200, "{}"};
  seconds_ = Connection::kFailFastSeconds - 0.1;
  EXPECT_THAT(backend_.checkToken(), FailsWith("0", "NetworkError"));
  EXPECT_EQ(requests_, 1);
  seconds_ = Connection::kFailFastSeconds;
  EXPECT_THAT(backend_.checkToken(), Succeeds());

  connection_.setNetworkOn(false);
  EXPECT_THAT(backend_.checkToken(), FailsWith("0", "NetworkError"));
  PendingReply page = connection_.getPage(wire::kClockPage);
  EXPECT_TRUE(page.poll() && !page.ok());
  connection_.setNetworkOn(true);
  EXPECT_THAT(backend_.checkToken(), Succeeds());
}

// A refusal means that the call was not carried out. A reply that says the database stopped answering during
// the call leaves that open, as a lost one does, and the calls then fail at once for a while as after
// silence.
TEST_F(Clients, TellsACallNotDoneFromOneWhoseOutcomeIsUnknown) {
  const std::pair<wire::Reply, bool> cases[] = {
      {{503, R"({"errorCode":"Unavailable","message":"the server is too busy to answer in time"})"}, false},
      {{401, R"({"errorCode":"BadUnauthorizedException","message":"the access token is unknown"})"}, false},
      {{504, R"({"errorCode":"OutcomeUnknown","message":"the database stopped answering"})"}, true},
      {{502, "<html>Bad Gateway</html>"}, true},
      {{wire::kNoAnswer, "Timeout was reached"}, true},
      {{wire::kNotSent, "Could not connect to server"}, false}};
  for (const auto& [reply, unknown] : cases) {
    seconds_ += Connection::kFailFastSeconds;
    reply_ = reply;
    const BackendResult result = backend_.insertLog("mycash", {});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outcome, unknown ? wire::Outcome::MaybeDone : wire::Outcome::NotDone) << reply.status;
  }
}

// The connection is kept alive after the first call, and a kept-alive connection that closes before any reply
// would be tried again on a new one as a matter of course. A call that is safe to repeat is, and gets
// through; one that is not is never sent twice, and is left in doubt.
TEST_F(Clients, OverHttpRepeatOnlyWhatIsSafeToRepeat) {
  const std::string log(wire::kInsertLog), check(wire::kCheckToken), chat(wire::kSendChat);
  // Each path with the ordinal of its request that is read whole, as if carried out, and left unanswered.
  const std::set<std::pair<std::string, int>> dropped{{log, 1}, {check, 3}, {chat, 1}};
  HostileServer server([&dropped, seen = std::map<std::string, int>()](
                           const wire::Request& request) mutable -> std::optional<std::string> {
    if (dropped.contains({request.path, ++seen[request.path]})) return {};
    return httpReply(200, "{}");
  });
  Connection connection(makeHttpTransport(server.address()), [this] { return seconds_; });
  Backend backend(connection);
  ChatClient chatClient(backend);
  EXPECT_THAT(backend.checkToken(), Succeeds());
  const BackendResult logged = backend.insertLog("mycash", {});
  EXPECT_THAT(logged, FailsWith("0", "NetworkError"));
  EXPECT_EQ(logged.outcome, wire::Outcome::MaybeDone);
  EXPECT_THAT(logged.message, HasSubstr("not sent again"));
  seconds_ += Connection::kFailFastSeconds;
  EXPECT_THAT(backend.checkToken(), Succeeds());
  EXPECT_THAT(backend.checkToken(), Succeeds());
  EXPECT_EQ(chatClient.send("hello").outcome, wire::Outcome::MaybeDone);
  EXPECT_THAT(server.paths(), ElementsAre(check, log, check, check, check, chat));

  // A request to a port where nothing listens never left.
  std::string nowhere;
  {
    const HostileServer closed("");
    nowhere = closed.address();
  }
  Connection unreachable(makeHttpTransport(nowhere), [this] { return seconds_; });
  const BackendResult refused = Backend(unreachable).insertLog("mycash", {});
  EXPECT_THAT(refused, FailsWith("0", "NetworkError"));
  EXPECT_EQ(refused.outcome, wire::Outcome::NotDone);
}

TEST_F(Clients, ChatFetchesOnceASecondOfGameTime) {
  reply_ = {200, R"({"cursor":"0","lines":[]})"};
  ChatClient chat(backend_);
  chat.join("", 0, "group", "channel");
  for (int step = 0; step < 630; ++step, seconds_ += 1 / 60.0) chat.poll();
  EXPECT_EQ(requests_, 1 + 10);
}

TEST_F(Clients, AChatThatNeverJoinedStillFindsOutWhenASilentServerIsBack) {
  ChatClient chat(backend_);
  chat.channelList("group");
  for (; seconds_ < 4 * Connection::kFailFastSeconds; seconds_ += 0.25) {
    chat.poll();
    ASSERT_FALSE(connection_.isUp()) << "a call would hold the frame at " << seconds_;
  }
  reply_ = {404, "{}"};
  for (int step = 0; step < 6; ++step, seconds_ += 0.25) chat.poll();
  EXPECT_TRUE(connection_.isUp());
}

TEST_F(Clients, NonsenseIsNeverASuccess) {
  const std::string endless =
      R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + R"(,"b":1})";
  for (const std::string& body :
       Texts{"", "<html>Sign in to the Wi-Fi</html>", "[]", "{}", endless, R"({"accessToken":"a"})",
             R"({"accessToken":"a\r\nb","nickname":""})"}) {
    reply_ = {200, body};
    EXPECT_THAT(backend_.signInWithIdToken("token", ""), FailsWith("200", "BadReply"));
    EXPECT_THAT(backend_.insertRow("privatedata", {}), FailsWith("200", "BadReply"));
  }
}

// A server may send texts of any length, which the game would lay out letter by letter: it keeps only as much
// of each as the service takes from a player.
TEST_F(Clients, TextsThatOthersWroteAreCutToTheLengthsThatTheServiceTakes) {
  const auto hangul = [](std::size_t letters) {
    std::string text;
    for (std::size_t i = 0; i < letters; ++i) text += "가";
    return text;
  };
  reply_ = {200, fmt::format(R"({{"accessToken":"a","nickname":"{}"}})", hangul(32'000))};
  ASSERT_THAT(backend_.signInWithIdToken("token", ""), Succeeds());
  EXPECT_EQ(backend_.nickname(), hangul(wire::kMaxNicknameCharacters));

  reply_ = {200, fmt::format(R"({{"cursor":"1","lines":[{{"nickname":"{}","message":"{}"}}]}})",
                             hangul(32'000), std::string(128'000, 'W'))};
  ChatClient chat(backend_);
  chat.join("", 0, "group", "channel");
  const auto events = chat.poll();
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(events[1].lines.size(), 1u);
  EXPECT_EQ(events[1].lines[0].nickname, hangul(wire::kMaxNicknameCharacters));
  EXPECT_EQ(events[1].lines[0].message, std::string(wire::kMaxChatLineCharacters, 'W'));

  // So are the lists: no more lines than joining or a fetch brings from the service.
  std::string lines = R"({"cursor":"2","lines":[)";
  for (int i = 0; i < 1000; ++i) lines += R"({"nickname":"a","message":"b"},)";
  lines.back() = ']';
  reply_ = {200, lines + "}"};
  chat.join("", 0, "group", "channel");
  EXPECT_EQ(chat.poll().at(1).lines.size(), wire::kRecentChatLines);
  seconds_ += 2;
  chat.poll();
  EXPECT_EQ(chat.poll().size(), wire::kChatLinesPerFetch);
  EXPECT_EQ(firstCharacters("가나", 1), "가");
  EXPECT_EQ(firstCharacters("a가", 5), "a가");
}

// The sign-in's tokens travel in the clear on plain HTTP, so it reaches only this machine unless the player
// has said that it may go further.
TEST(HttpTransport, TakesPlainHttpOnlyForThisMachine) {
  const auto taken = [](const char* address, bool unsafePlainHttp) {
    try {
      makeHttpTransport(address, unsafePlainHttp);
      return true;
    } catch (const std::invalid_argument&) {
      return false;
    }
  };
  const std::pair<const char*, bool> cases[] = {{"https://torimel.example", true},
                                                {"http://127.0.0.1:8080", true},
                                                {"http://127.255.0.9/", true},
                                                {"http://localhost:80", true},
                                                {"http://[::1]:8080", true},
                                                {"http://torimel.example", false},
                                                {"http://10.0.0.2:8080", false},
                                                {"http://127.0.0.1.example", false},
                                                {"http://127.0.0.1@torimel.example", false},
                                                {"http://localhost.example/", false},
                                                {"http://[::ffff:8.8.8.8]", false}};
  for (const auto& [address, safe] : cases) {
    EXPECT_EQ(taken(address, false), safe) << address;
    EXPECT_TRUE(taken(address, true)) << address;
  }
}

// A proxy that the environment names would carry a loopback call, tokens and all, off this machine.
TEST(HttpTransport, ReachesThisMachineWithoutAProxy) {
  const HostileServer server(httpReply(200, "{}"));
  setenv("http_proxy", "http://127.0.0.1:9", 1);
  const wire::Reply reply = makeHttpTransport(server.address())->send({.path = "/"}, std::chrono::seconds{5});
  unsetenv("http_proxy");
  EXPECT_EQ(reply.status, 200) << reply.body;
}

// No reply is read further than the wire allows: a page is a few bytes, a call's answer a megabyte. A longer
// one is nonsense from a server that did answer, which may have carried the call out.
TEST(HttpTransport, StopsReadingAReplyLongerThanAnyCanBe) {
  const struct {
    wire::Method method;
    std::size_t bytes;
    bool taken;
  } cases[] = {{wire::Method::Get, 100, true},
               {wire::Method::Get, wire::kMaxPageBytes + 1, false},
               {wire::Method::Post, wire::kMaxReplyBytes, true},
               {wire::Method::Post, wire::kMaxReplyBytes + 1, false},
               {wire::Method::Post, 16 * wire::kMaxReplyBytes, false}};
  for (const auto& [method, bytes, taken] : cases) {
    HostileServer server(httpReply(200, std::string(bytes, ' ')));
    const wire::Reply reply =
        makeHttpTransport(server.address())->send({.method = method, .path = "/"}, std::chrono::seconds{5});
    EXPECT_EQ(reply.status, 200) << bytes;
    if (taken) {
      EXPECT_EQ(reply.body.size(), bytes);
    } else {
      EXPECT_THAT(reply.body, HasSubstr("longer")) << bytes;
      EXPECT_THAT(BackendResult::from(reply), FailsWith("200", "BadReply"));
      EXPECT_EQ(BackendResult::from(reply).outcome, wire::Outcome::MaybeDone);
    }
  }
}

// The calls of one frame share one limit, so that a slow server holds the frame no longer than one call may:
// once the frame's time is spent, its later calls fail as too slow. A call cut short by the earlier calls of
// its frame says nothing of a server that answers within the limit, so the next frame calls as ever.
TEST_F(Clients, TheCallsOfOneFrameShareOneLimit) {
  constexpr auto kLate = Connection::kCallTimeout * 6 / 10;
  HostileServer server([&](const wire::Request&) {
    std::this_thread::sleep_for(kLate);
    return httpReply(200, "{}");
  });
  Connection connection(makeHttpTransport(server.address()), [this] { return seconds_; });
  Backend backend(connection);
  EXPECT_THAT(backend.checkToken(), Succeeds());
  EXPECT_THAT(backend.checkToken(), FailsWith("0", "SlowServer"));
  EXPECT_THAT(backend.checkToken(), FailsWith("0", "SlowServer"));
  EXPECT_EQ(server.paths().size(), 2u) << "the third had no time left to be sent";
  seconds_ += 1 / 60.0;
  EXPECT_THAT(backend.checkToken(), Succeeds());
  EXPECT_EQ(server.paths().size(), 3u);
}

// A certificate that fails the check says so, and why, rather than passing for a lost connection.
TEST(HttpTransport, TellsAnUntrustedCertificateFromALostConnection) {
  const SelfSignedServer server;
  const wire::Reply reply = makeHttpTransport(server.address())->send({.path = "/"}, std::chrono::seconds{5});
  EXPECT_EQ(reply.status, wire::kNotSent);
  EXPECT_THAT(reply.body, testing::StartsWith(std::string(wire::kUntrustedCertificate)));
  EXPECT_THAT(reply.body, HasSubstr("self-signed"));
  EXPECT_EQ(BackendResult::from(reply).errorCode, "UntrustedCertificate");

  HostileServer silent([](const wire::Request&) { return std::nullopt; });
  const wire::Reply lost = makeHttpTransport(silent.address())->send({.path = "/"}, std::chrono::seconds{5});
  EXPECT_EQ(BackendResult::from(lost).errorCode, "NetworkError");
  EXPECT_THAT(lost.body, HasSubstr("Empty reply"));
}

TEST(JsonView, GivesNothingForWhatIsMissingOrOfAnotherType) {
  const auto json = JsonView::parse(R"({"z":[1.5,"3000000000",null],"a":"7"})");
  EXPECT_EQ(json[1].integer(), 7);
  EXPECT_EQ(json["z"][0].number(), 1.5f);
  for (const JsonView& value : {json["z"][0], json["z"][1], json["z"][2], json["z"][3], json["z"]["x"],
                                json["a"][0], json["x"]["y"][0], json}) {
    EXPECT_EQ(value.integer(), std::nullopt);
  }
  EXPECT_THAT(json.elements(), IsEmpty());
}

}  // namespace
}  // namespace torimel
