#include "online/chat.h"

#include "support/online_test.h"

namespace torimel {
namespace {

void join(ChatClient& chat) {
  chat.join("", 0, "chatchennel", chat.channelList("chatchennel").body["rows"][0]["inDate"].text());
}

class Chat : public OnlineTest {
 protected:
  ChatClient& talker(const std::string& nickname, std::optional<float> power = {}) {
    ChatClient& chat = otherPlayer(nickname, power).chat;
    join(chat);
    return chat;
  }

  // The open panel's lines, without the two notices.
  std::vector<std::string> lines() {
    auto all = texts();
    std::erase_if(all, [](const std::string& text) { return !text.starts_with('<'); });
    return all;
  }

  void openChat() {
    tap("BackEndChat.onmainchat");
    wait(1);
  }

  void say(const std::string& words) {
    type("BackEndChat.textchat", words);
    tap("BackEndChat.sendchatmessage");
    wait(0.1f);
  }
};

TEST_F(Chat, PlayersSeeEachOtherWithTheirRanksAndCannotForgeALine) {
  ChatClient& rival = talker("고수", 1e9f);
  talker("신입").send("<color=#00FF00>안녕</color>");
  wait(1.1f);
  EXPECT_TRUE(shows("<-위>신입\n<color=#00FF00>안녕</color>"));

  openChat();
  rival.send("어서 와");
  say("반가워요");
  EXPECT_THAT(lines(),
              testing::ElementsAre(HasSubstr("신입"), "<1위>고수\n어서 와", "<1위>마법사1\n반가워요"));
  EXPECT_EQ(BackEndChat::Instance().subchatpanelchat->get(), "<color=#00FF00><1위>마법사1</color>\n반가워요");
  EXPECT_EQ(BackEndChat::Instance().textchat->text(), "");
  say(std::string(100, 'W'));
  EXPECT_THAT(problems(), IsEmpty());

  rival.leave();
  join(rival);
  EXPECT_EQ(rival.poll().at(1).lines.at(1).message, "반가워요");

  tap("EnterController.showheropanel");
  wait(1);
  back();
  wait(1);
  EXPECT_TRUE(offers("BackEndChat.onmainchat"));
  EXPECT_FALSE(offers("BackEndChat.offmainchat"));
}

// A number that a player types longer than a line has to break, and is no fault of the screen; a shorter one,
// in words with no space between them, moves whole to the next line.
TEST_F(Chat, ANumberBreaksOnlyWhereItIsLongerThanALine) {
  openChat();
  say(std::string(70, '7'));
  wait(1.1f);
  say("今日は午後三時にイベントがあってポイントを12345678もらいました。とても嬉しいです");
  EXPECT_THAT(lines(), Contains(HasSubstr("12345678もらいました")));
  EXPECT_THAT(problems(), IsEmpty());
}

// What a player types is sent as others would see it: a line that would show nothing is not sent at all.
TEST_F(Chat, SendsNoInvisibleLineAndNoDirectionMarksButKeepsEmojiWhole) {
  openChat();
  std::vector<std::string> sent;
  clients().connection.interfere([&](const wire::Request& request, wire::Reply&) {
    if (request.path == wire::kSendChat) sent.push_back(JsonView::parse(request.body)["message"].text());
  });
  for (const char* blank : {"", "\u200B\u200B", "\u3164 \u2800\u3000", "\u202E\u2066\uFEFF"}) {
    say(blank);
    EXPECT_EQ(BackEndChat::Instance().textchat->text(), "");
  }
  EXPECT_THAT(sent, IsEmpty());

  say("\uFEFF\u202E안녕\u202C 😀 漢字 ok \u2067é\u2069 👩\u200D👧 ❤\uFE0F");
  EXPECT_THAT(sent, testing::ElementsAre("안녕 😀 漢字 ok é 👩\u200D👧 ❤\uFE0F"));
  EXPECT_EQ(lines().back(), "<1위>마법사1\n" + sent.front());
  // Every letter has a face that draws it, and the joiners draw nothing.
  EXPECT_THAT(problems(), IsEmpty());
  ChatClient& friendly = talker("친구");
  EXPECT_EQ(friendly.poll().at(1).lines.at(0).message, sent.front());
}

// Whether the request never left or the service refused the line, the player is told, and can send it again.
TEST_F(Chat, ALineThatCannotBeSentIsKeptInTheField) {
  openChat();
  clients().connection.setNetworkOn(false);
  say("들리나요");
  EXPECT_TRUE(shows("채팅을 보내지 못했습니다"));
  EXPECT_EQ(BackEndChat::Instance().textchat->text(), "들리나요");
  clients().connection.setNetworkOn(true);
  wait(3);
  for (const wire::Reply& spoilt :
       {wire::Reply{503, "{}"}, wire::Reply{403, R"({"errorCode": "Forbidden", "message": "banned"})"}}) {
    SCOPED_TRACE(spoilt.status);
    spoilReplies(wire::kSendChat, spoilt);
    say("들리나요");
    EXPECT_TRUE(shows("채팅을 보내지 못했습니다"));
    EXPECT_EQ(BackEndChat::Instance().textchat->text(), "들리나요");
    mendReplies();
    wait(3);
    tap("BackEndChat.sendchatmessage");
    wait(0.1f);
    EXPECT_EQ(lines().back(), "<1위>마법사1\n들리나요");
    EXPECT_EQ(BackEndChat::Instance().textchat->text(), "");
  }
}

// A line whose answer was lost may have been taken, so it leaves the field rather than be sent twice, and
// shows once when it was.
TEST_F(Chat, ALineThatMayHaveBeenSentIsNotOfferedAgain) {
  openChat();
  for (const wire::Reply& lost :
       {wire::Reply{wire::kNoAnswer, "Timeout was reached"},
        wire::Reply{504,
                    R"({"errorCode": "OutcomeUnknown", "message": "the database stopped answering"})"}}) {
    SCOPED_TRACE(lost.status);
    spoilReplies(wire::kSendChat, lost);
    const std::string line = fmt::format("들리나요 {}", lost.status);
    say(line);
    mendReplies();
    EXPECT_TRUE(shows("채팅이 전해졌는지 확인하지 못했습니다"));
    EXPECT_EQ(BackEndChat::Instance().textchat->text(), "");
    wait(6);
    EXPECT_EQ(std::ranges::count(lines(), "<1위>마법사1\n" + line), 1);
  }
}

// A line refused for coming too soon after the others stays in the field, with the reason, until its turn.
TEST_F(Chat, ALineTooSoonAfterTheOthersIsKeptUntilItsTurn) {
  openChat();
  constexpr const char* kTooFast = "채팅을 너무 빨리 보냈습니다. 잠시 후 다시 보내 주세요";
  int sent = 0;
  while (sent < 10 && !shows(kTooFast)) say(std::to_string(++sent));
  EXPECT_LT(sent, 10);
  EXPECT_EQ(BackEndChat::Instance().textchat->text(), std::to_string(sent));
  EXPECT_NE(lines().back(), "<1위>마법사1\n" + std::to_string(sent));
  wait(1);
  tap("BackEndChat.sendchatmessage");
  wait(0.1f);
  EXPECT_EQ(lines().back(), "<1위>마법사1\n" + std::to_string(sent));
}

TEST_F(Chat, KeepsThirtyRowsAndLooksRanksUpOffTheFrame) {
  ChatClient& other = talker("수다");
  for (int i = 1; i <= 40; ++i, othersSeconds_ += 1) other.send(std::to_string(i));
  restart();
  clients().connection.interfere([](const wire::Request& request, wire::Reply&) {
    EXPECT_NE(request.path, wire::kFindUser) << "the lookup held the frame";
  });
  enter();
  openChat();
  ASSERT_EQ(lines().size(), 28u);
  EXPECT_EQ(lines().front(), "<-위>수다\n13");
  EXPECT_TRUE(mentions("접속하였습니다"));
  say("끝");
  EXPECT_FALSE(mentions("접속하였습니다"));
  EXPECT_TRUE(mentions("바른말"));
}

TEST_F(Chat, JoinsAgainOnOpeningAfterAFailedJoinAndOnRequest) {
  restart();
  spoilReplies(wire::kJoinChat, {503, "{}"});
  enter();
  EXPECT_EQ(data.chatindex(), 1);
  mendReplies();
  openChat();
  EXPECT_EQ(data.chatindex(), 0);

  restart();
  spoilReplies(wire::kChatChannels, {200, "{}"});
  enter();
  mendReplies();
  openChat();
  EXPECT_FALSE(mentions("접속하였습니다"));
  tap("BackEndChat.exitchat");
  frames(2);
  say("들리나요");
  EXPECT_THAT(lines(), testing::ElementsAre("<1위>마법사1\n들리나요"));
  back();
  frames(1);
  EXPECT_TRUE(offers("BackEndChat.onmainchat"));
}

}  // namespace
}  // namespace torimel
