#include "platform/net/backend_result.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "wire/text_rules.h"

namespace torimel {

bool nestsTooDeeply(std::string_view text) {
  constexpr int kMaxDepth = 32;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      depth += (c == '[' || c == '{') - (c == ']' || c == '}');
      if (depth > kMaxDepth) return true;
    }
  }
  return false;
}

JsonView JsonView::parse(std::string_view text) {
  JsonView view;
  if (nestsTooDeeply(text)) return view;
  auto value = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!value.is_discarded()) view.value_ = std::make_shared<nlohmann::ordered_json>(std::move(value));
  return view;
}

JsonView JsonView::at(const nlohmann::ordered_json& value) const {
  JsonView view;
  view.value_ = {value_, &value};
  return view;
}

bool JsonView::isArray() const { return value_ && value_->is_array(); }

bool JsonView::isText() const { return value_ && value_->is_string(); }

bool JsonView::isNumber() const { return value_ && value_->is_number(); }

JsonView JsonView::operator[](std::string_view name) const {
  if (!value_) return {};
  const auto found = value_->find(name);
  return found == value_->end() ? JsonView{} : at(*found);
}

JsonView JsonView::operator[](std::size_t position) const {
  if (!value_ || !value_->is_structured() || position >= value_->size()) return {};
  return at(*std::next(value_->begin(), static_cast<std::ptrdiff_t>(position)));
}

std::vector<JsonView> JsonView::elements() const { return elements(std::numeric_limits<std::size_t>::max()); }

std::vector<JsonView> JsonView::elements(std::size_t most) const {
  std::vector<JsonView> views;
  if (!value_ || !value_->is_array()) return views;
  for (const auto& element : *value_) {
    if (views.size() == most) break;
    views.push_back(at(element));
  }
  return views;
}

std::string JsonView::text() const {
  if (value_ && value_->is_string()) return value_->get<std::string>();
  return value_ && value_->is_number() ? dump() : "";
}

std::string JsonView::text(std::size_t most) const {
  if (value_ && value_->is_string())
    return std::string(firstCharacters(value_->get_ref<const std::string&>(), most));
  return text();
}

std::optional<int> JsonView::integer() const { return parseNumber<int>(text()); }

std::optional<float> JsonView::number() const { return parseNumber<float>(text()); }

std::string JsonView::dump() const { return value_ ? value_->dump() : ""; }

BackendResult BackendResult::from(const wire::Reply& reply) {
  BackendResult result{.statusCode = std::to_string(reply.status), .outcome = wire::outcomeOf(reply.status)};
  if (reply.status == wire::kNoAnswer || reply.status == wire::kNotSent) {
    result.statusCode = "0";
    result.errorCode = reply.body.starts_with(wire::kUntrustedCertificate) ? "UntrustedCertificate"
                       : reply.body.starts_with(wire::kTooSlow)            ? "SlowServer"
                                                                           : "NetworkError";
    result.message = reply.body;
    return result;
  }

  const JsonView body = JsonView::parse(reply.body);
  if (reply.status == 200 && body.exists() && reply.body[reply.body.find_first_not_of(" \t\r\n")] == '{') {
    result.success = true;
    result.inDate = body["inDate"].text();
    result.body = body;
  } else if (body["errorCode"].exists()) {
    result.errorCode = body["errorCode"].text();
    result.message = body["message"].text();
  } else {
    // A 200 that cannot be read was spoilt on its way, or came from something between, perhaps after the
    // call had been carried out.
    if (reply.status == 200) result.outcome = wire::Outcome::MaybeDone;
    result.errorCode = "BadReply";
    result.message = "the answer did not come from the game service";
  }
  return result;
}

}  // namespace torimel
