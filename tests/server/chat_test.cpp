#include <latch>

#include "server/service_fixture.h"
#include "server/word_filter.h"

namespace torimel {
namespace {

TEST_ON_BOTH_ENGINES(Chat);

TEST_P(Chat, JoiningGivesTheRecentLinesAndThenEachNewOneOnce) {
  auto& early = player("early");
  auto& late = player("late");
  joinChat(early);
  early.chat.send("one");
  early.chat.send("two");

  joinChat(late);
  const auto events = late.chat.poll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, ChatEvent::Kind::Joined);
  EXPECT_EQ(events[1].kind, ChatEvent::Kind::RecentLines);
  EXPECT_THAT(events[1].lines, ElementsAre(testing::FieldsAre("early", "two", true),
                                           testing::FieldsAre("early", "one", true)));

  // The player's own line does not wait for the next second.
  late.chat.send("three");
  late.chat.poll();
  EXPECT_THAT(late.chat.poll().at(0).lines, ElementsAre(testing::FieldsAre("late", "three", false)));
  EXPECT_THAT(hear(early), ElementsAre("one", "two", "three"));

  late.connection.setNetworkOn(false);
  early.chat.send("four");
  EXPECT_THAT(hear(late), IsEmpty());
  late.connection.setNetworkOn(true);
  EXPECT_THAT(hear(late), ElementsAre("four"));
  EXPECT_THAT(hear(late), IsEmpty());

  late.chat.leave();
  EXPECT_EQ(late.chat.poll().at(0).kind, ChatEvent::Kind::Left);
  early.chat.send("five");
  EXPECT_THAT(hear(late), IsEmpty());
}

TEST_P(Chat, RefusesBadLinesAndMasksWords) {
  auto& talker = player("talker");
  joinChat(talker);
  std::string longest;
  for (std::size_t i = 0; i < wire::kMaxChatLineCharacters; ++i) longest += "가";
  // Blanks of every kind, and a line of nothing but direction marks.
  for (const std::string& line : Texts{"", "  ", "\u200B", "\u3164\u3000\u2800", "\u200D\uFE0F",
                                       "\u202E\u2066", "a\nb", "a\u2028b", "a\u2029b", longest + "a"}) {
    talker.chat.send(line);
    EXPECT_THAT(hear(talker), ElementsAre("(refused)")) << line;
  }
  talker.chat.send(longest);
  talker.chat.send("이 씨발놈아");
  // The direction marks and the byte order mark go, even where they would have made the line too long; an
  // emoji keeps its joiner.
  talker.chat.send("\uFEFF\u202Eok\u202C \u2067" + longest.substr(9) + "\u2069");
  talker.chat.send("👩\u200D👩\u200D👧 ❤\uFE0F");
  EXPECT_THAT(hear(talker),
              ElementsAre(longest, "이 ***아", "ok " + longest.substr(9), "👩\u200D👩\u200D👧 ❤\uFE0F"));
}

// Whoever else is talking, an account sends a few lines at once and then one a second, and a line refused
// for that was not sent. A clock set back holds nobody back.
TEST_P(Chat, AnAccountSendsAFewLinesAtOnceAndThenOneASecond) {
  auto& chatty = player("chatty");
  auto& other = player("other");
  joinChat(chatty);
  joinChat(other);
  Texts taken;
  const auto say = [&](ServiceClients& speaker, const std::string& line) {
    const BackendResult result = speaker.chat.send(line);
    if (result.success) taken.push_back(line);
    return result;
  };
  for (int i = 0; i < 5; ++i) EXPECT_THAT(say(chatty, std::to_string(i)), Succeeds()) << i;
  EXPECT_THAT(say(chatty, "refused"), FailsWith("429", "TooManyLines"));
  EXPECT_EQ(chatty.chat.send("refused").outcome, wire::Outcome::NotDone);
  EXPECT_THAT(say(other, "other"), Succeeds());
  now_ = now_.after(1s);
  EXPECT_THAT(say(chatty, "a second later"), Succeeds());
  EXPECT_THAT(say(chatty, "refused"), FailsWith("429", "TooManyLines"));
  now_ = now_.after(-1h);
  EXPECT_THAT(say(chatty, "an hour back"), Succeeds());
  EXPECT_THAT(hear(other), testing::ElementsAreArray(taken));
}

// However many devices of one account send their first lines at the same moment, no more go than may at once.
TEST_P(Chat, AnAccountsDevicesSendingAtOnceShareOneAllowance) {
  std::vector<ServiceClients*> devices;
  for (int i = 0; i < 12; ++i) {
    devices.push_back(&player("chatty"));
    joinChat(*devices.back());
  }
  std::atomic<int> taken = 0;
  {
    std::latch ready(std::ssize(devices));
    std::vector<std::jthread> threads;
    for (ServiceClients* device : devices) {
      threads.emplace_back([&, device] {
        ready.arrive_and_wait();
        if (device->chat.send("hello").success) ++taken;
      });
    }
  }
  EXPECT_EQ(taken, 5);
}

TEST(WordFilter, MasksEnglishWordsOnlyWhenWhole) {
  EXPECT_EQ(server::maskFilteredWords("Shit, my class pass! ass야"), "****, my class pass! ***야");
}

}  // namespace
}  // namespace torimel
