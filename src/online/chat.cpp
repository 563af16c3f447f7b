/*
 * Keeps the player in one chat channel and draws its lines. Requests to join or leave only start
 * the change; its outcome arrives as an event, which listen polls for and passes to handle. The
 * value of data.chatindex carries the state between them: 0 once joined, 1 after a failed attempt,
 * which makes onmainchat try again. Lines reach the list through addLine, after the ranks of their
 * senders have been looked up.
 */
#include "online/chat.h"

#include <set>

#include "online/service.h"
#include "platform/log.h"
#include "platform/markup.h"
#include "store/data_controller.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/sound_controller.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr const char* kNotices[] = {
    "토리멜 채팅서버에 접속하였습니다\n채팅연결이 끊길 경우 재접속 해주시기 바랍니다",
    "부적절한 닉네임이나 욕설채팅은 정지될 수 있습니다\n바른말을 사용해주시기 바랍니다"};
constexpr const char* kTooFast = "채팅을 너무 빨리 보냈습니다. 잠시 후 다시 보내 주세요";
// 30 rows less the two notices leaves 28 recent lines, so filling the list afresh pushes no notice
// out of it.
constexpr std::size_t kMostRows = 30, kMostRecentLines = kMostRows - std::size(kNotices);

// The other players among the senders of the newest lines, as many lines as the list can hold.
std::set<std::string> otherSenders(const std::vector<ChatEvent>& events) {
  // A set, so that a player with several lines in the batch is looked up once. Own lines count
  // towards the limit as well, since they take up rows too.
  std::set<std::string> nicknames;
  std::size_t lines = 0;
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    for (const ChatLine& line : event->lines) {
      if (++lines <= kMostRows && line.remote) nicknames.insert(line.nickname);
    }
  }
  return nicknames;
}

void failToJoin(std::string notice) {
  toast(std::move(notice));
  data.chatindex = 1;
}

}  // namespace

void BackEndChat::onStart() {
  getchatchannel();
  start(listen());
}

void BackEndChat::getchatchannel() {
  const JsonView answer = clients().chat.channelList(wire::kChatGroup).body;
  const JsonView channel = answer["rows"][0];
  if (!channel.exists()) return logging::warning("채팅서버 연결실패");
  logging::info("{}", answer.dump());
  serverAddress = channel["serverAddress"].text();
  serverPort = channel["serverPort"].text();
  inDate = channel["inDate"].text();
  logging::info("채팅서버 연결성공");
  enterchatchannel();
}

void BackEndChat::enterchatchannel() const {
  // A port that is not a number, or is above 65535, skips the join and takes the same failure path
  // as a refused one.
  const auto port = parseNumber<std::uint16_t>(serverPort);
  const BackendResult errorInfo = port ? clients().chat.join(serverAddress, *port, wire::kChatGroup, inDate)
                                       : BackendResult{.message = "bad port"};
  if (errorInfo.success) return;
  logging::warning("The chat cannot be joined: {}", errorInfo.message);
  failToJoin("채팅서버 연결에 실패하였습니다");
}

// A rank costs two requests, so the lines wait for their senders' ranks and the game does not.
Routine BackEndChat::listen() {
  while (true) {
    co_await nextFrame();
    // The next poll waits until this batch has been handled, so slow rank requests delay later
    // lines but never reorder them.
    const std::vector<ChatEvent> events = clients().chat.poll();
    Ranks ranks;
    for (const std::string& nickname : otherSenders(events)) {
      // With the connection down the remaining lookups are dropped, but the events are still
      // handled, and senders without a rank show "-".
      if (!clients().connection.isUp()) break;
      auto user = backend().findUser(nickname);
      while (!user.poll()) co_await nextFrame();
      if (!user.ok()) continue;
      auto rank =
          backend().userRank(platform().settings.powerRanking, user.result().body["row"]["inDate"].text());
      while (!rank.poll()) co_await nextFrame();
      ranks[nickname] = rank.result().body["rows"][0]["rank"]["N"].integer().value_or(0);
    }
    for (const ChatEvent& event : events) handle(event, ranks);
  }
}

void BackEndChat::handle(const ChatEvent& event, const Ranks& ranks) {
  switch (event.kind) {
    case ChatEvent::Kind::Joined:
      if (!event.error.empty()) return failToJoin("채팅서버 연결에 실패하였습니다2");
      data.chatindex = 0;
      return;
    case ChatEvent::Kind::RecentLines:
      showRecentLines(event.lines, ranks);
      return scrollrect->scrollToBottom();
    case ChatEvent::Kind::Message:
      for (const ChatLine& line : event.lines) {
        addLine(line, !line.remote, ranks);
        if (!line.remote) sound.starttouch();
      }
      return scrollrect->scrollToBottom();
    case ChatEvent::Kind::Left:
      // The flag is cleared as it is read, so one exitchat leads to one rejoin, and leaving for
      // another reason leads to none.
      if (!std::exchange(rejoinAfterLeaving_, false)) return;
      logging::info("채널에서 퇴장했습니다");
      return getchatchannel();
  }
}

void BackEndChat::showRecentLines(const std::vector<ChatLine>& lines, const Ranks& ranks) const {
  scrollrect->content().destroyChildren();
  for (const char* notice : kNotices) chatprf(scrollrect->content(), notice);
  // The lines come newest first, so they are added from the back: of 40 lines, lines[27] goes in
  // first and lines[0] last, at the bottom. The 12 oldest are not shown.
  for (std::size_t count = std::min(lines.size(), kMostRecentLines); count > 0; --count) {
    const ChatLine& line = lines[count - 1];
    addLine(line, line.nickname == data.mynickname(), ranks);
  }
}

void BackEndChat::addLine(const ChatLine& line, bool own, const Ranks& ranks) const {
  const int rank = own ? data.myrank() : ranks.contains(line.nickname) ? ranks.at(line.nickname) : 0;
  const std::string markup = fmt::format(
      "<color={}><{}위>{}</color>\n{}", own ? "#00FF00" : "#FFE100", rank > 0 ? std::to_string(rank) : "-",
      literal(own ? data.mynickname() : line.nickname), literal(line.message));
  Widget& list = scrollrect->content();
  // The oldest row goes before the new one is added, which keeps the list at 30. The notices are
  // at the front, so they are the first to go.
  if (list.children().size() >= kMostRows) list.children().front()->destroy();
  chatprf(list, markup);
  // The strip holds one line, so after a run of calls it shows the last one added.
  subchatpanelchat->set(markup);
}

void BackEndChat::onmainchat() {
  if (data.chatindex() == 1) getchatchannel();
  chatani->setInt("state", PanelController::kChatOpen);
}

void BackEndChat::offmainchat() const { chatani->setInt("state", PanelController::kChatShown); }

// A line that would show nothing is not sent, as if the field had been empty. One that the service did not
// take stays in the field, to be sent again. One that it may have taken does not, since sent again it might
// show twice; it shows once if it was taken.
void BackEndChat::sendchatmessage() const {
  const std::u32string line = asShownToOthers(decodeUtf8(textchat->text()));
  if (isBlank(line)) return textchat->setText("");
  const BackendResult result = clients().chat.send(encodeUtf8(line));
  // Tested before the outcome, so that sending too fast gets its own message. Returning here
  // leaves the text in the field.
  if (result.statusCode == "429") return toast(kTooFast);
  if (result.outcome == wire::Outcome::NotDone) return toast("채팅을 보내지 못했습니다");
  // No return here: the field is cleared below, as after a line that was taken.
  if (result.outcome == wire::Outcome::MaybeDone) toast("채팅이 전해졌는지 확인하지 못했습니다");
  textchat->setText("");
}

void BackEndChat::exitchat() {
  // Set before leaving, because the handler of the Left event reads it to decide whether to join
  // again.
  rejoinAfterLeaving_ = true;
  exit();
}

void BackEndChat::exit() const { clients().chat.leave(); }

}  // namespace torimel
