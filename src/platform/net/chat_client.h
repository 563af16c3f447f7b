// The client of the public chat channel. It speaks as the account that the backend has signed in, and must
// not outlive that backend. Only poll() gives out events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/backend.h"

namespace torimel {

struct ChatLine {
  std::string nickname;
  std::string message;  // Filtered words are always masked. Colour tags are not: show it as plain text.
  bool remote = true;   // False for the player's own line.
};

// The service announces nobody else's coming and going, so Joined and Left are always the player's own.
struct ChatEvent {
  enum class Kind { Joined, RecentLines, Message, Left };

  Kind kind;
  std::string error;            // Empty unless the join failed, or the player's line was refused.
  std::vector<ChatLine> lines;  // RecentLines: newest first. Message without an error: the one line.
};

class ChatClient final {
 public:
  explicit ChatClient(Backend& backend) : backend_(backend) {}

  // Blocks. Body: "rows" of the plain "serverAddress", "serverPort" and "inDate". The one group is
  // wire::kChatGroup.
  BackendResult channelList(std::string_view group);

  // Blocks. After a success the next poll gives Joined and RecentLines, or only Joined, with an error, if the
  // service turned the player away. Later polls give every new line once, in order, also after an outage.
  BackendResult join(std::string_view serverAddress, std::uint16_t serverPort, std::string_view group,
                     std::string_view channelInDate);

  // Blocks, and says whether the service took the line, by its outcome. The line comes back as a Message, or
  // a Message with an error does: for a blank line, one of more than wire::kMaxChatLineCharacters, a banned
  // player, one of more lines than the account may send at a time ("429") or a failed request. A line that
  // may have been taken is never sent again, so that none shows twice: if it was taken it comes back as a
  // Message all the same.
  BackendResult send(std::string_view message);

  // The next poll gives Left, whether or not the channel was joined.
  void leave();

  // Never waits, and costs next to nothing when there is no news; call it every frame.
  std::vector<ChatEvent> poll();

 private:
  void fetch();
  void receive(const BackendResult& result);

  Backend& backend_;
  std::vector<ChatEvent> events_;
  std::string channel_;  // Empty while not joined.
  std::string cursor_;   // Names the last line that was handed over.
  std::optional<PendingReply> fetch_;
  double nextFetch_ = 0;
};

}  // namespace torimel
