// What a call of the backend returns, and a view of its JSON body that is safe whatever the server sent.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/messages.h"
#include "wire/outcome.h"

namespace torimel {

// Copying, comparing and printing JSON recurse, so a text nested without end would overflow the stack: no
// text that the game or its service writes nests more deeply than this says.
bool nestsTooDeeply(std::string_view text);

// A place in a JSON body, of which it shares ownership. Nothing here throws: a step to a place that is not
// there gives a value that does not exist, so a whole path can be tested at its end.
//   std::optional<int> rank = result.body["rows"][0]["rank"]["N"].integer();
class JsonView final {
 public:
  JsonView() = default;

  // Does not exist if the text is not JSON.
  static JsonView parse(std::string_view text);

  bool exists() const { return value_ != nullptr; }
  bool isArray() const;
  bool isText() const;
  bool isNumber() const;

  JsonView operator[](std::string_view name) const;

  // An array's element, or an object's member by its position.
  JsonView operator[](std::size_t position) const;

  // The elements of an array; anything else has none.
  std::vector<JsonView> elements() const;
  // The first `most` of them, for a list that the service makes no longer.
  std::vector<JsonView> elements(std::size_t most) const;

  // A text as it is and a number in decimal; anything else is the empty text.
  std::string text() const;
  // The text cut to the first `most` characters, for what the service takes no longer.
  std::string text(std::size_t most) const;

  // Both read a number, or a text that holds one, as "N" does. Only a whole number that fits is an integer.
  std::optional<int> integer() const;
  std::optional<float> number() const;

  // The value as JSON, for the log.
  std::string dump() const;

 private:
  JsonView at(const nlohmann::ordered_json& value) const;

  std::shared_ptr<const nlohmann::ordered_json> value_;
};

struct BackendResult {
  // Success means the status "200" and a JSON object for a body.
  static BackendResult from(const wire::Reply& reply);

  bool success = false;
  std::string statusCode;  // "200", "404" and so on; "0" when no answer came, or the request never left.
  // Empty on success; "NetworkError" when no answer came, "SlowServer" when none came in time, or
  // "UntrustedCertificate" when the server's certificate failed the check; "BadReply" for nonsense.
  std::string errorCode;
  std::string message;
  std::string inDate;  // The id of the row that an insert made; empty on failure.
  JsonView body;       // Does not exist on failure, nor where it would hold tokens.

  // Whether the call was carried out, by wire::outcomeOf, except that a 200 whose body cannot be read, or
  // lacks what the call is for, may or may not have been. Only what wire::isRepeatable calls safe is made
  // again after MaybeDone.
  wire::Outcome outcome = wire::Outcome::NotDone;
};

}  // namespace torimel
