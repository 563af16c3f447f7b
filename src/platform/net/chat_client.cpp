#include "platform/net/chat_client.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace torimel {
namespace {

constexpr double kFetchIntervalSeconds = 1;

ChatLine toLine(const JsonView& line) {
  return {line["nickname"].text(wire::kMaxNicknameCharacters),
          line["message"].text(wire::kMaxChatLineCharacters), !line["own"].exists()};
}

ChatEvent failure(ChatEvent::Kind kind, const BackendResult& result) {
  return {kind, result.errorCode + ": " + result.message};
}

}  // namespace

BackendResult ChatClient::channelList(std::string_view group) {
  return backend_.call(wire::kChatChannels, {{"group", group}});
}

BackendResult ChatClient::join(std::string_view serverAddress, std::uint16_t serverPort,
                               std::string_view group, std::string_view channelInDate) {
  fetch_.reset();
  channel_.clear();
  events_.clear();
  // The empty address stands for the game service itself, and the access token goes to no one else.
  if (!serverAddress.empty() || serverPort != 0) {
    return BackendResult::from({wire::kNotSent, "the channel is on another server"});
  }

  const BackendResult result = backend_.call(wire::kJoinChat, {{"group", group}, {"channel", channelInDate}});
  if (result.statusCode == "403") {
    events_.push_back(failure(ChatEvent::Kind::Joined, result));
    return {.success = true, .statusCode = "200"};
  }
  if (!result.success) return result;

  channel_ = channelInDate;
  cursor_ = result.body["cursor"].text();
  nextFetch_ = backend_.connection_.now() + kFetchIntervalSeconds;
  ChatEvent recent{ChatEvent::Kind::RecentLines};
  for (const JsonView& line : result.body["lines"].elements(wire::kRecentChatLines))
    recent.lines.push_back(toLine(line));
  events_ = {{ChatEvent::Kind::Joined}, std::move(recent)};
  return result;
}

BackendResult ChatClient::send(std::string_view message) {
  const BackendResult result = backend_.call(wire::kSendChat, {{"channel", channel_}, {"message", message}});
  // A line that may have been taken is fetched at once, to show it if it was.
  if (result.outcome != wire::Outcome::NotDone) nextFetch_ = 0;
  if (!result.success) events_.push_back(failure(ChatEvent::Kind::Message, result));
  return result;
}

void ChatClient::leave() {
  fetch_.reset();
  channel_.clear();
  events_.push_back({ChatEvent::Kind::Left});
}

// While the server is silent the fetches go out even without a channel. It is then one of them that finds out
// whether the server is back, instead of a call that holds the frame.
std::vector<ChatEvent> ChatClient::poll() {
  const Connection& connection = backend_.connection_;
  if (fetch_) {
    if (fetch_->poll()) {
      receive(fetch_->result());
      fetch_.reset();
    }
  } else if ((!channel_.empty() || !connection.isUp()) && connection.now() >= nextFetch_) {
    fetch();
  }
  return std::exchange(events_, {});
}

void ChatClient::fetch() {
  nextFetch_ = backend_.connection_.now() + kFetchIntervalSeconds;
  fetch_ = backend_.start(wire::kFetchChat, {{"channel", channel_}, {"cursor", cursor_}});
}

// A failed fetch leaves the cursor where it is, so the next one makes up for it. That also covers an expired
// access token, which the game's next blocking call refreshes.
void ChatClient::receive(const BackendResult& result) {
  if (!result.body["cursor"].exists()) return;
  cursor_ = result.body["cursor"].text();
  for (const JsonView& line : result.body["lines"].elements(wire::kChatLinesPerFetch)) {
    events_.push_back({.kind = ChatEvent::Kind::Message, .lines = {toLine(line)}});
  }
}

}  // namespace torimel
