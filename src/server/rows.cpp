#include "server/rows.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "wire/messages.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

// The game reads only the newest row; the others let an operator undo a bad save. With the limits on their
// size, these bound what one account can keep: 3 tables of 20 rows of 400 KB, and 1,000 log entries of 4 KB,
// are 28 MB.
constexpr std::int64_t kKeptRows = 20;
constexpr std::int64_t kKeptLogEntries = 1000;
constexpr std::int64_t kMaxLimit = 99;

const std::string& tableOf(const Call& call) {
  const std::string& table = call.text("table");
  if (table != wire::kPrivateTable && table != wire::kRankTable && table != wire::kPublicTable)
    throw notFound("table");
  return table;
}

bool isTyped(const Json& value) {
  if (!value.is_object() || value.size() != 1 || !value.front().is_string()) return false;
  return value.contains("S") ||
         (value.contains("N") && parseNumber<double>(value.front().get_ref<const std::string&>()));
}

std::string checkedColumns(const Call& call, std::size_t maxBytes) {
  const auto columns = call.body.find("columns");
  if (columns == call.body.end() || !columns->is_object() ||
      !std::all_of(columns->begin(), columns->end(), isTyped)) {
    throw badRequest(R"(bad columns: each must be {"S": text} or {"N": a number's text})");
  }
  std::string content = columns->dump();
  if (content.size() > maxBytes) {
    throw Refusal(413, "TooLarge", fmt::format("the columns are over {} KB", maxBytes / 1024));
  }
  return content;
}

// A save that names the copy that it was made on top of is stored only while that copy is still the newest,
// so that no device overwrites, unseen, what another device saved since. A row without a copy column is "".
void requireOnTop(const Call& call, std::string_view table, const std::string& onTopOf) {
  // Writing the account's row makes the account's other saves wait their turn.
  call.database.run("UPDATE accounts SET banned = banned WHERE id = ?", {call.account.id});
  const auto newest = call.database.row(
      1, "SELECT content FROM game_rows WHERE account = ? AND table_name = ? ORDER BY id DESC LIMIT 1",
      {call.account.id, table});
  std::string copy;
  if (newest) {
    const Json content = Json::parse(newest->text(0));
    const auto column = content.find(wire::kCopyColumn);
    if (column != content.end() && column->is_object() && column->contains("S") && (*column)["S"].is_string())
      copy = (*column)["S"];
  }
  if (copy != onTopOf)
    throw Refusal(409, "Conflict", "another copy was saved since the one that this save was made on top of");
}

Json append(const Call& call, std::string_view table, std::int64_t kept, std::size_t maxBytes) {
  const std::string content = checkedColumns(call, maxBytes);
  const auto onTopOf = call.body.find("onTopOf");
  if (onTopOf != call.body.end() && !onTopOf->is_string())
    throw badRequest("bad onTopOf: a text is expected");
  call.storage.reserve([&] { return call.database.storedBytes(); }, content.size());
  const std::int64_t account = call.account.id;
  std::int64_t id = 0;
  call.database.transaction([&] {
    if (onTopOf != call.body.end()) requireOnTop(call, table, onTopOf->get<std::string>());
    id = call.database
             .integer(
                 "INSERT INTO game_rows (account, table_name, created, content) VALUES (?, ?, ?, ?) "
                 "RETURNING id",
                 {account, table, call.now.seconds(), content})
             .value();
    call.database.run(
        "DELETE FROM game_rows WHERE account = ? AND table_name = ? AND id <= (SELECT id FROM game_rows"
        " WHERE account = ? AND table_name = ? ORDER BY id DESC LIMIT 1 OFFSET ?)",
        {account, table, account, table, kept});
  });
  return {{"inDate", std::to_string(id)}};
}

bool isFilled(const Json& row, const std::string& column) {
  return row.contains(column) && row[column].front() != "";
}

}  // namespace

Json insertRow(const Call& call) { return append(call, tableOf(call), kKeptRows, wire::kMaxRowBytes); }

Json insertLog(const Call& call) {
  if (call.text("kind") != wire::kPurchaseLog) throw notFound("log");
  return append(call, "log:mycash", kKeptLogEntries, wire::kMaxLogEntryBytes);
}

Json ownRows(const Call& call) {
  const std::string& table = tableOf(call);
  const std::string& notEmpty = call.text("notEmpty");
  const std::int64_t limit = call.limit(kMaxLimit);

  // Saves are large, so no more of them are read at a time than could still be wanted, and the reply stops
  // short of its bound in bytes, though it always holds the newest row.
  constexpr auto kRowsAtATime = static_cast<std::int64_t>(wire::kMaxReplyBytes / wire::kMaxRowBytes + 1);
  ReplyList rows("rows");
  std::int64_t taken = 0;
  std::int64_t before = std::numeric_limits<std::int64_t>::max();
  while (taken < limit) {
    const auto page =
        call.database.rows(3,
                           "SELECT id, content, created FROM game_rows WHERE account = ? AND table_name = ?"
                           " AND id < ? ORDER BY id DESC LIMIT ?",
                           {call.account.id, table, before, std::min(kRowsAtATime, limit - taken)});
    if (page.empty()) break;
    before = page.back().integer(0);
    for (const SqlRow& stored : page) {
      Json row = Json::parse(stored.text(1));
      row["inDate"] = typedText(stored.text(0));
      // When the service stored the row, in seconds since 1970: the date of a copy loaded long after.
      row["stored"] = typedNumber(std::to_string(stored.integer(2)));
      // The ban is the account's, so no row that the client writes can lift it.
      if (table == wire::kRankTable) row["banindex"] = typedNumber(call.account.banned ? "1" : "0");
      if (!isFilled(row, notEmpty) || taken == limit) continue;
      if (!rows.add(std::move(row))) return std::move(rows).reply();
      ++taken;
    }
  }
  return std::move(rows).reply();
}

void writeRankColumn(const Call& call, std::int64_t row, const std::string& column, const Json& value) {
  const auto stored =
      call.database.row(1, "SELECT content FROM game_rows WHERE id = ? AND account = ? AND table_name = ?",
                        {row, call.account.id, wire::kRankTable});
  if (!stored) throw notFound("row");
  Json content = Json::parse(stored->text(0));
  content[column] = value;
  call.database.run("UPDATE game_rows SET content = ? WHERE id = ?", {content.dump(), row});
}

}  // namespace torimel::server
