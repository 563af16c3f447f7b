#include "platform/net/chat_client.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace torimel {
namespace {

constexpr double kFetchIntervalSeconds = 1;
constexpr std::chrono::seconds kFetchTimeout{3};

ChatLine toLine(const JsonView& line) {
  return {line["nickname"].text(), line["message"].text(), !line["own"].exists()};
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
    return BackendResult::from({wire::kNoAnswer, "the channel is on another server"});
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
  for (const JsonView& line : result.body["lines"].elements()) recent.lines.push_back(toLine(line));
  events_ = {{ChatEvent::Kind::Joined}, std::move(recent)};
  return result;
}

void ChatClient::send(std::string_view message) {
  const BackendResult result = backend_.call(wire::kSendChat, {{"channel", channel_}, {"message", message}});
  if (result.success) {
    nextFetch_ = 0;
  } else {
    events_.push_back(failure(ChatEvent::Kind::Message, result));
  }
}

void ChatClient::leave() {
  fetch_.reset();
  channel_.clear();
  events_.push_back({ChatEvent::Kind::Left});
}

std::vector<ChatEvent> ChatClient::poll() {
  if (fetch_) {
    if (fetch_->poll()) {
      receive(BackendResult::from(fetch_->reply()));
      fetch_.reset();
    }
  } else if (!channel_.empty() && backend_.connection_.now() >= nextFetch_) {
    fetch();
  }
  return std::exchange(events_, {});
}

void ChatClient::fetch() {
  nextFetch_ = backend_.connection_.now() + kFetchIntervalSeconds;
  const auto request = backend_.request(wire::kFetchChat, {{"channel", channel_}, {"cursor", cursor_}});
  fetch_ = backend_.connection_.start(request, kFetchTimeout);
}

// A failed fetch leaves the cursor where it is, so the next one makes up for it. That also covers an expired
// access token, which the game's next blocking call refreshes.
void ChatClient::receive(const BackendResult& result) {
  if (!result.body["cursor"].exists()) return;
  cursor_ = result.body["cursor"].text();
  for (const JsonView& line : result.body["lines"].elements()) {
    events_.push_back({.kind = ChatEvent::Kind::Message, .lines = {toLine(line)}});
  }
}

}  // namespace torimel
