// The client of the game service's accounts, tables, rankings and post box. It holds the sign-in for the
// whole run of the game. No call throws, and each blocks, briefly, unless it returns a PendingReply.
//
// Any call can fail with "0" (no answer) or "504" (the service's database stopped answering during the call),
// after which the call may or may not have been carried out, as after a lost reply; or with "503" (the
// service is too busy, or its database away), "401" (not signed in) or "400" (a bad argument), after which it
// was not. The result's outcome says which, by the rule of wire/outcome.h. A blocking call refreshes an
// access token that has run out, and tries again: only a call that was not carried out is repeated.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/net/backend_result.h"
#include "platform/net/connection.h"

namespace torimel {

// A text comes back as {"S": text}, a number as {"N": its decimal text}.
struct Column {
  std::string name;
  std::variant<std::string, int, float> value;
};

enum class PostType { Admin, Ranking };

class Backend final {
 public:
  static constexpr int kDefaultRowLimit = 10;

  explicit Backend(Connection& connection) : connection_(connection) {}

  // Both sign-ins fail with "401" and "BadUnauthorizedException" for wrong credentials, and with "403" and
  // "BadPlayer" for a banned account. An ID token of an unknown account makes that account.
  BackendResult signInWithPassword(std::string_view id, std::string_view password);
  BackendResult signInWithIdToken(std::string_view idToken, std::string_view accountLabel);

  BackendResult checkToken();
  BackendResult refreshToken();

  // The signed-in account's nickname; empty while it has none.
  const std::string& nickname() const { return nickname_; }
  // The id of the service's database, the same wherever it is reached; empty for an older service.
  const std::string& serviceId() const { return serviceId_; }

  // "409" if it is taken; "400" if it is empty, has a "blank" at an end, or is "too long" (20 characters).
  BackendResult createNickname(std::string_view nickname);

  // Body: "row" with the user's id "inDate", a plain text. "404" if nobody has the nickname.
  PendingReply findUser(std::string_view nickname);

  BackendResult registerPushToken(std::string_view deviceToken);

  // The tables are "privatedata", "rankdata" and "publicdata". The result's inDate names the new row. "404"
  // for another table, "413" for a row over 400 KB. With `onTopOf`, "409" unless the table's newest row has
  // that text in its column wire::kCopyColumn (or the table has no row with one, and the text is empty).
  BackendResult insertRow(std::string_view table, const std::vector<Column>& columns,
                          std::optional<std::string_view> onTopOf = {});
  // The size of a row's columns as the service measures it against that limit.
  static std::size_t rowBytes(const std::vector<Column>& columns);

  // Body: "rows", newest first, of the account's own rows in which the column is there and not empty; no
  // such row is a success with no rows. Each row has its "inDate", and "stored", when the service stored it
  // in seconds since 1970. In "rankdata", "banindex" always tells whether the account is banned.
  BackendResult ownRows(std::string_view table, std::string_view notEmptyColumn,
                        int limit = kDefaultRowLimit);

  // The one kind of log is "mycash".
  BackendResult insertLog(std::string_view kind, const std::vector<Column>& columns);

  // Writes the score into the account's own row and into the ranking. "404" if the account has no such row,
  // "403" if it is banned, "412" if it has no nickname, "400" for NaN or a column of another ranking.
  BackendResult updateScore(std::string_view ranking, std::string_view table, std::string_view rowInDate,
                            std::string_view column, float score);

  // Body of all three: "rows" of "rank" ("N"), "nickname" ("S") and "score" ("N"), and the plain number
  // "totalCount". Equal scores share a rank. The first two fail with "404" for a player who is not ranked.
  BackendResult ownRank(std::string_view ranking);
  PendingReply userRank(std::string_view ranking, std::string_view userInDate);
  BackendResult topRanks(std::string_view ranking, int limit);

  // Body: "postList", newest first, of the plain "inDate", "title", "expirationDate" and "items". An item has
  // "itemCount" and "item", whose second member is the item's id: item["item"][1].text().
  BackendResult listPosts(PostType type, int limit);

  // Body: "postItems". "409" if the account has claimed the post under another receipt, or none; "404" if it
  // has expired or is someone else's; "403" when banned. A claim whose answer was lost can be repeated with
  // the same `receipt`, and is then answered again.
  BackendResult claimPost(PostType type, std::string_view postInDate, std::string_view receipt = {});

 private:
  friend class ChatClient;

  wire::Request request(std::string_view path, const nlohmann::ordered_json& body) const;
  BackendResult callOnce(std::string_view path, const nlohmann::ordered_json& body);
  BackendResult call(std::string_view path, const nlohmann::ordered_json& body);
  PendingReply start(std::string_view path, const nlohmann::ordered_json& body);
  BackendResult signIn(std::string_view path, const nlohmann::ordered_json& credentials);

  Connection& connection_;
  std::string accessToken_;
  std::string refreshToken_;
  std::string nickname_;
  std::string serviceId_;
};

}  // namespace torimel
