// The clients against a scripted service that misbehaves.

#include "server/service_fixture.h"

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
      {{wire::kNoAnswer, "Timeout was reached"}, true}};
  for (const auto& [reply, unknown] : cases) {
    seconds_ += Connection::kFailFastSeconds;
    reply_ = reply;
    const BackendResult result = backend_.insertLog("mycash", {});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outcomeUnknown, unknown) << reply.status;
  }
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
