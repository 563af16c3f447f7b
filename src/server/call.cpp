/*
 * Reads checked values out of a request's JSON body and builds pieces of the reply. A reader that
 * meets a bad member throws a Refusal, so a handler goes on only with values that passed.
 */
#include "server/call.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "wire/messages.h"
#include "wire/text_rules.h"

namespace torimel::server {

Refusal badRequest(const std::string& message) { return {400, "BadRequest", message}; }

Refusal unauthorized(const std::string& message) { return {401, "BadUnauthorizedException", message}; }

Refusal notFound(std::string_view what) { return {404, "NotFound", fmt::format("{} not found", what)}; }

void Account::requireNotBanned() const {
  if (banned) throw Refusal(403, "BadPlayer", "the account is banned");
}

// The reference points into the body, so it lasts no longer than the body does.
const std::string& Call::text(const char* name) const {
  const auto member = body.find(name);
  const auto* value = member == body.end() ? nullptr : member->get_ptr<const std::string*>();
  // PostgreSQL would cut a text short at a NUL.
  if (!value || value->find('\0') != std::string::npos) {
    throw badRequest(fmt::format("bad {}: a text is expected", name));
  }
  return *value;
}

std::int64_t Call::limit(std::int64_t highest) const {
  const auto member = body.find("limit");
  // A missing or non-integer limit becomes 0, which the range check below refuses.
  const auto value = member != body.end() && member->is_number_integer() ? member->get<std::int64_t>() : 0;
  if (value < 1 || value > highest) throw badRequest(fmt::format("bad limit: 1 to {} is expected", highest));
  return value;
}

// A missing id is still refused by text(); only a text that fails to parse becomes -1.
std::int64_t Call::id(const char* name) const { return parseNumber<std::int64_t>(text(name)).value_or(-1); }

// The count starts at the empty reply's size: for "rows", {"rows":[]} is 11 bytes.
ReplyList::ReplyList(std::string name)
    : name_(std::move(name)), bytes_(Json{{name_, Json::array()}}.dump().size()) {}

bool ReplyList::add(Json element) {
  // The extra byte is the comma before every element but the first.
  const std::size_t bytes = element.dump().size() + (elements_.empty() ? 0 : std::size_t{1});
  if (!elements_.empty() && bytes_ + bytes > wire::kMaxReplyBytes) return false;
  bytes_ += bytes;
  elements_.push_back(std::move(element));
  return true;
}

// Moves the elements out, so the list is spent afterwards.
Json ReplyList::reply() && { return {{name_, std::move(elements_)}}; }

Json typedText(std::string_view text) { return {{"S", text}}; }

Json typedNumber(std::string_view digits) { return {{"N", digits}}; }

}  // namespace torimel::server
