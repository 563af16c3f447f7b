#include "server/chat.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "server/accounts.h"
#include "server/text.h"
#include "server/word_filter.h"
#include "wire/messages.h"

namespace torimel::server {
namespace {

constexpr std::string_view kChannel = "public";

constexpr std::int64_t kKeptLines = 1000;
constexpr auto kRecentLines = static_cast<std::int64_t>(wire::kRecentChatLines);
constexpr auto kLinesPerFetch = static_cast<std::int64_t>(wire::kChatLinesPerFetch);

// An account may send this many lines at once, and then one a second, so that no one can crowd the others'
// lines out of those kept before their readers have fetched them.
constexpr std::int64_t kLinesAtOnce = 5;
constexpr std::int64_t kSecondsPerLine = 1;

void checkGroup(const Call& call) {
  if (call.text("group") != wire::kChatGroup) throw notFound("group");
}

void checkAccess(const Call& call) {
  if (call.text("channel") != kChannel) throw notFound("channel");
  call.account.requireNotBanned();
}

// Each row is a line's id, account, nickname and message.
Json answer(const Call& call, const std::vector<SqlRow>& rows, std::int64_t cursor) {
  Json lines = Json::array();
  for (const SqlRow& row : rows) {
    cursor = std::max(cursor, row.integer(0));
    lines.push_back({{"nickname", row.text(2)}, {"message", row.text(3)}});
    if (row.integer(1) == call.account.id) lines.back()["own"] = true;
  }
  Json body;
  body["cursor"] = std::to_string(cursor);
  body["lines"] = std::move(lines);
  return body;
}

// The moment from which the account's allowance counts, were it to send a line now: each line moves it on by
// kSecondsPerLine, and the allowance is used up once it is kLinesAtOnce lines ahead of now. A moment further
// ahead than that can only come of a clock set back, and counts as now.
std::int64_t paceOf(const Call& call, std::optional<std::int64_t> due) {
  const std::int64_t now = call.now.seconds();
  const std::int64_t pace = due && *due <= now + kLinesAtOnce * kSecondsPerLine ? std::max(*due, now) : now;
  if (pace - now > (kLinesAtOnce - 1) * kSecondsPerLine) {
    throw Refusal(429, "TooManyLines",
                  fmt::format("an account may send {} lines at once, and then one a second", kLinesAtOnce));
  }
  return pace;
}

}  // namespace

Json chatChannels(const Call& call) {
  checkGroup(call);
  // The empty address says that the channel is on this very service.
  const Json channel = {{"serverAddress", ""}, {"serverPort", "0"}, {"inDate", kChannel}};
  return {{"rows", Json::array({channel})}};
}

Json joinChat(const Call& call) {
  checkGroup(call);
  checkAccess(call);
  const auto newestFirst = call.database.rows(
      4, "SELECT id, account, nickname, message FROM chat_lines ORDER BY id DESC LIMIT ?", {kRecentLines});
  return answer(call, newestFirst, 0);
}

Json sendChat(const Call& call) {
  checkAccess(call);
  const auto line = lineForOthers(call.text("message"), wire::kMaxChatLineCharacters);
  if (!line) {
    throw badRequest(
        fmt::format("bad message: one line of 1 to {} characters is expected", wire::kMaxChatLineCharacters));
  }
  const std::string message = maskFilteredWords(*line);
  const std::string nickname = nicknameOf(call.database, call.account);
  // A line over the account's allowance is refused before it waits for the lines of everyone else.
  paceOf(call, call.database.integer("SELECT due FROM chat_pace WHERE account = ?", {call.account.id}));
  call.database.transaction([&] {
    // The account's row is there before it is locked, so that lines sent at once from several devices wait
    // for each other even when none has been sent before, rather than each finding no row and going.
    call.database.run("INSERT INTO chat_pace VALUES (?, ?) ON CONFLICT (account) DO NOTHING",
                      {call.account.id, call.now.seconds()});
    const std::int64_t pace =
        paceOf(call, call.database.integer("UPDATE chat_pace SET due = due WHERE account = ? RETURNING due",
                                           {call.account.id}));
    call.database.run("UPDATE chat_pace SET due = ? WHERE account = ?",
                      {pace + kSecondsPerLine, call.account.id});
    // The counter stays locked until the commit, so lines become visible in the order of their numbers and no
    // cursor can pass a line that is still on its way.
    const std::int64_t id =
        call.database
            .integer("UPDATE counters SET value = value + 1 WHERE name = 'chat_line' RETURNING value")
            .value();
    call.database.run("INSERT INTO chat_lines VALUES (?, ?, ?, ?)", {id, call.account.id, nickname, message});
    call.database.run("DELETE FROM chat_lines WHERE id <= ?", {id - kKeptLines});
  });
  return Json::object();
}

Json fetchChat(const Call& call) {
  checkAccess(call);
  const std::int64_t cursor = call.id("cursor");
  if (cursor < 0) throw badRequest("bad cursor");
  const auto oldestFirst = call.database.rows(
      4, "SELECT id, account, nickname, message FROM chat_lines WHERE id > ? ORDER BY id LIMIT ?",
      {cursor, kLinesPerFetch});
  return answer(call, oldestFirst, cursor);
}

}  // namespace torimel::server
