// One request as its handler sees it. A call lives for the length of that request.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/clock.h"
#include "server/database.h"
#include "server/service_settings.h"
#include "server/storage_bound.h"

namespace torimel::server {

// Members are kept, and written, in the order of their names.
using Json = nlohmann::json;

// Thrown to turn a request or an operator's command down.
struct Refusal final : std::runtime_error {
  Refusal(int status, const char* errorCode, const std::string& message)
      : std::runtime_error(message), status(status), errorCode(errorCode) {}

  int status;
  const char* errorCode;
};

Refusal badRequest(const std::string& message);
Refusal unauthorized(const std::string& message);
Refusal notFound(std::string_view what);

struct Account {
  // Throws the refusal that a banned player gets.
  void requireNotBanned() const;

  std::int64_t id = 0;
  bool banned = false;
};

struct Call {
  // These read a member of the body, and refuse the request if it is missing or of another type.
  const std::string& text(const char* name) const;
  std::int64_t limit(std::int64_t highest) const;

  // Reads an id, which travels as a text. A text that is no id gives -1, which names nothing.
  std::int64_t id(const char* name) const;

  Database& database;
  const ServiceSettings& settings;
  StorageBound& storage;
  Moment now;
  const Json& body;
  std::string_view address;  // The client's network address, or empty within the game's own process.
  Account account;           // The caller, in the calls that need a sign-in.
};

// The list of a reply, which stops short of the wire's bound in bytes as the reply will be sent, since no
// game reads past it, though it always holds its first element.
class ReplyList final {
 public:
  explicit ReplyList(std::string name);
  // Whether `element` is taken. Once one is not, the list is full.
  bool add(Json element);
  // The reply: an object of the list alone.
  Json reply() &&;

 private:
  std::string name_;
  std::vector<Json> elements_;
  std::size_t bytes_;
};

// Column values as they travel.
Json typedText(std::string_view text);
Json typedNumber(std::string_view digits);

}  // namespace torimel::server
