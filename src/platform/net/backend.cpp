#include "platform/net/backend.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace torimel {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::chrono::seconds kStartedCallTimeout{3};
// The id of a service's database is a number of at most 19 digits.
constexpr std::size_t kServiceIdCharacters = 19;

Json typed(const std::string& text) { return {{"S", text}}; }

// A number travels as its shortest exact text, since JSON's own numbers have no infinity.
template <typename Number>
Json typed(Number number) {
  return {{"N", fmt::format("{}", number)}};
}

Json toJson(const std::vector<Column>& columns) {
  Json row = Json::object();
  for (const Column& column : columns) {
    row[column.name] = std::visit([](const auto& value) { return typed(value); }, column.value);
  }
  return row;
}

std::string_view nameOf(PostType type) { return type == PostType::Admin ? "admin" : "ranking"; }

// A token goes into a request header, so nothing but letters and digits may pass for one.
bool isToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Makes a failure of a success that lacks what the call is for.
BackendResult require(bool complete, BackendResult result) {
  return result.success && !complete ? BackendResult::from({200, ""}) : result;
}

}  // namespace

wire::Request Backend::request(std::string_view path, const Json& body) const {
  return {.path = std::string(path),
          .token = accessToken_,
          .body = body.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

BackendResult Backend::callOnce(std::string_view path, const Json& body) {
  return BackendResult::from(connection_.send(request(path, body)));
}

BackendResult Backend::call(std::string_view path, const Json& body) {
  BackendResult result = callOnce(path, body);
  // A call refused for its token was not carried out, so it is safe to repeat.
  if (result.statusCode == "401" && !refreshToken_.empty() && refreshToken().success) {
    return callOnce(path, body);
  }
  return result;
}

PendingReply Backend::start(std::string_view path, const Json& body) {
  return connection_.start(request(path, body), kStartedCallTimeout);
}

BackendResult Backend::signIn(std::string_view path, const Json& credentials) {
  accessToken_ = refreshToken_ = nickname_ = serviceId_ = "";
  BackendResult result = callOnce(path, credentials);
  // An account without a nickname starts afresh, so a missing member must not pass for an empty one.
  result = require(isToken(result.body["accessToken"].text()) && result.body["nickname"].exists(), result);
  accessToken_ = result.body["accessToken"].text();
  refreshToken_ = result.body["refreshToken"].text();
  nickname_ = result.body["nickname"].text(wire::kMaxNicknameCharacters);
  serviceId_ = result.body[wire::kServiceIdMember].text(kServiceIdCharacters);
  result.body = {};  // The tokens stay here, out of reach of the log.
  return result;
}

BackendResult Backend::signInWithPassword(std::string_view id, std::string_view password) {
  return signIn(wire::kSignInWithPassword, {{"id", id}, {"password", password}});
}

BackendResult Backend::signInWithIdToken(std::string_view idToken, std::string_view accountLabel) {
  return signIn(wire::kSignInWithIdToken, {{"idToken", idToken}, {"label", accountLabel}});
}

BackendResult Backend::checkToken() { return call(wire::kCheckToken, Json::object()); }

BackendResult Backend::refreshToken() {
  BackendResult result = callOnce(wire::kRefreshToken, {{"refreshToken", refreshToken_}});
  const std::string token = result.body["accessToken"].text();
  result = require(isToken(token), result);
  if (result.success) accessToken_ = token;
  result.body = {};
  return result;
}

BackendResult Backend::createNickname(std::string_view nickname) {
  BackendResult result = call(wire::kCreateNickname, {{"nickname", nickname}});
  if (result.success) nickname_ = nickname;
  return result;
}

PendingReply Backend::findUser(std::string_view nickname) {
  return start(wire::kFindUser, {{"nickname", nickname}});
}

BackendResult Backend::registerPushToken(std::string_view deviceToken) {
  return call(wire::kRegisterPushToken, {{"deviceToken", deviceToken}});
}

BackendResult Backend::insertRow(std::string_view table, const std::vector<Column>& columns,
                                 std::optional<std::string_view> onTopOf) {
  Json body{{"table", table}, {"columns", toJson(columns)}};
  if (onTopOf) body["onTopOf"] = *onTopOf;
  const BackendResult result = call(wire::kInsertRow, body);
  return require(!result.inDate.empty(), result);
}

std::size_t Backend::rowBytes(const std::vector<Column>& columns) {
  return toJson(columns).dump(-1, ' ', false, Json::error_handler_t::replace).size();
}

BackendResult Backend::ownRows(std::string_view table, std::string_view notEmptyColumn, int limit) {
  return call(wire::kOwnRows, {{"table", table}, {"notEmpty", notEmptyColumn}, {"limit", limit}});
}

BackendResult Backend::insertLog(std::string_view kind, const std::vector<Column>& columns) {
  return call(wire::kInsertLog, {{"kind", kind}, {"columns", toJson(columns)}});
}

BackendResult Backend::updateScore(std::string_view ranking, std::string_view table,
                                   std::string_view rowInDate, std::string_view column, float score) {
  return call(wire::kUpdateScore, {{"ranking", ranking},
                                   {"table", table},
                                   {"inDate", rowInDate},
                                   {"column", column},
                                   {"score", fmt::format("{}", score)}});
}

BackendResult Backend::ownRank(std::string_view ranking) { return call(wire::kRank, {{"ranking", ranking}}); }

PendingReply Backend::userRank(std::string_view ranking, std::string_view userInDate) {
  return start(wire::kRank, {{"ranking", ranking}, {"user", userInDate}});
}

BackendResult Backend::topRanks(std::string_view ranking, int limit) {
  return call(wire::kTopRanks, {{"ranking", ranking}, {"limit", limit}});
}

BackendResult Backend::listPosts(PostType type, int limit) {
  return call(wire::kListPosts, {{"type", nameOf(type)}, {"limit", limit}});
}

BackendResult Backend::claimPost(PostType type, std::string_view postInDate, std::string_view receipt) {
  return call(wire::kClaimPost, {{"type", nameOf(type)}, {"inDate", postInDate}, {"receipt", receipt}});
}

}  // namespace torimel
