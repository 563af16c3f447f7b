#include "server/service.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/accounts.h"
#include "server/chat.h"
#include "server/log.h"
#include "server/posts.h"
#include "server/rankings.h"
#include "server/rows.h"
#include "server/schema.h"
#include "wire/id_token.h"
#include "wire/outcome.h"

namespace torimel::server {
namespace {

enum class Access { Anyone, SignedIn };

// Enough for an empty object, which is all that a call without members needs; enough for a few short
// members, each escaped at its longest; and enough for a log entry so escaped.
constexpr std::size_t kNoBody = 16;
constexpr std::size_t kSmallBody = 16 * 1024;
constexpr std::size_t kLogBody = 8 * wire::kMaxLogEntryBytes;

struct Route {
  std::string_view path;
  Json (*handler)(const Call&);
  Access access = Access::SignedIn;
  std::size_t bodyBytes = kSmallBody;
};

// Deeper JSON than any call takes would only cost its parser time and memory.
constexpr int kDeepestBody = 16;

Json listPostsWithRewards(const Call& call) {
  rewardFinishedDays(call.database, call.settings, call.now);
  return listPosts(call);
}

constexpr Route kRoutes[] = {
    {wire::kFetchChat, fetchChat},
    {wire::kSendChat, sendChat},
    {wire::kJoinChat, joinChat},
    {wire::kChatChannels, chatChannels},
    {wire::kSignInWithPassword, signInWithPassword, Access::Anyone},
    {wire::kSignInWithIdToken, signInWithIdToken, Access::Anyone},
    {wire::kRefreshToken, refreshToken, Access::Anyone},
    {wire::kCheckToken, [](const Call&) { return Json::object(); }, Access::SignedIn, kNoBody},
    {wire::kCreateNickname, createNickname},
    {wire::kFindUser, findUser},
    {wire::kRegisterPushToken, registerPushToken},
    {wire::kInsertRow, insertRow, Access::SignedIn, wire::kMaxRequestBytes},
    {wire::kOwnRows, ownRows},
    {wire::kInsertLog, insertLog, Access::SignedIn, kLogBody},
    {wire::kUpdateScore, updateScore},
    {wire::kRank, rankOfPlayer},
    {wire::kTopRanks, topRanks},
    {wire::kListPosts, listPostsWithRewards},
    {wire::kClaimPost, claimPost},
};

void requireMethod(const wire::Request& request, wire::Method method) {
  if (request.method != method) throw Refusal(405, "BadMethod", "pages take GET and calls take POST");
}

// Whether the JSON nests arrays and objects deeper than so many, as far as a quick look can tell without
// parsing it: brackets within texts do not count.
bool nestsDeeperThan(std::string_view json, int most) {
  int depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inText) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

bool isPage(const wire::Request& request) {
  return request.path == wire::kClockPage || request.path == wire::kStatusPage;
}

std::string_view explanation(DatabaseError::Kind kind) {
  switch (kind) {
    case DatabaseError::Kind::Busy: return "the database is busy";
    case DatabaseError::Kind::Full: return "the server's storage is full";
    case DatabaseError::Kind::Damaged:
    case DatabaseError::Kind::Unreachable: break;
  }
  return "the database is unavailable";
}

}  // namespace

Service::Service(std::string database, ServiceSettings settings, Clock clock,
                 std::chrono::milliseconds startingPatience)
    : databases_(std::move(database)), settings_(std::move(settings)), clock_(std::move(clock)) {
  wire::startCryptography();
  databases_.use([&](Database& database) { createTables(database, clock_()); }, startingPatience);
  readStatus();
}

// A refusal is the handler's word that nothing of the call was carried out, and it comes before any write of
// the call's own. Any other failure is answered as not done, by wire::outcomeOf, only if nothing was
// committed and the database was not lost during the call.
wire::Reply Service::handle(const wire::Request& request) {
  Progress progress;
  try {
    return {200, answer(request, progress)};
  } catch (const Refusal& refusal) {
    return errorReply(refusal.status, refusal.errorCode, refusal.what());
  } catch (const std::exception&) {
    return failure(request, progress);
  }
}

wire::Reply Service::failure(const wire::Request& request, const Progress& progress) {
  std::string_view why = "the call failed after it had written, so it may or may not have been done";
  try {
    throw;
  } catch (const DatabaseError& error) {
    // A lock held elsewhere, or a full disk, fails every request that needs it.
    OccasionalLog& log = error.kind == DatabaseError::Kind::Busy   ? busy_
                         : error.kind == DatabaseError::Kind::Full ? full_
                                                                   : unreachable_;
    log.note(fmt::format("{}: {}", request.path, error.what()));
    // A call that fails as busy or full rolls back, but one whose connection broke may have been committed.
    if (progress.started && error.kind == DatabaseError::Kind::Unreachable) {
      why = "the database stopped answering during the call, which may or may not have been done";
    } else if (!progress.committed) {
      return errorReply(503, "Unavailable", explanation(error.kind));
    }
  } catch (const std::exception& error) {
    logFailure(request.path, error.what());
    if (!progress.committed) return errorReply(500, "InternalError", "the service failed");
  }
  return errorReply(wire::kOutcomeUnknownStatus, wire::kOutcomeUnknown, why);
}

void Service::operate(const std::function<void(Database&, Moment)>& command) {
  databases_.use([&](Database& database) { command(database, clock_()); }, kOperatorsPatience);
}

Service::Work Service::workOf(const wire::Request& request) {
  if (isPage(request)) return Work::Page;
  return request.path == wire::kSignInWithPassword ? Work::Hashing : Work::Storage;
}

std::optional<Service::Needs> Service::needsOf(std::string_view path) {
  const Route* route = std::ranges::find(kRoutes, path, &Route::path);
  if (route == std::end(kRoutes)) return std::nullopt;
  return Needs{.bodyBytes = route->bodyBytes, .signedIn = route->access == Access::SignedIn};
}

std::optional<std::int64_t> Service::accountOf(std::string_view accessToken) {
  std::optional<std::int64_t> account;
  databases_.use([&](Database& database) {
    try {
      account = authenticate(database, accessToken, clock_()).id;
    } catch (const Refusal&) {
    }
  });
  return account;
}

wire::Reply Service::page(const wire::Request& request) const {
  try {
    requireMethod(request, wire::Method::Get);
    return {200, request.path == wire::kClockPage ? clockPage(clock_()) : std::to_string(status_.load())};
  } catch (const Refusal& refusal) {
    return errorReply(refusal.status, refusal.errorCode, refusal.what());
  }
}

std::string Service::readStatus() {
  databases_.use([&](Database& database) {
    status_ = database.integer("SELECT value FROM counters WHERE name = 'status'").value();
  });
  return std::to_string(status_.load());
}

std::string Service::answer(const wire::Request& request, Progress& progress) {
  if (isPage(request)) {
    requireMethod(request, wire::Method::Get);
    return request.path == wire::kClockPage ? clockPage(clock_()) : readStatus();
  }

  const Route* route = std::ranges::find(kRoutes, request.path, &Route::path);
  if (route == std::end(kRoutes)) throw notFound("path");
  requireMethod(request, wire::Method::Post);
  if (request.body.size() > route->bodyBytes) throw Refusal(413, "TooLarge", "the body is too large");
  if (nestsDeeperThan(request.body, kDeepestBody)) throw badRequest("bad body: it nests too deeply");
  const Json body = Json::parse(request.body, nullptr, false);
  if (!body.is_object()) throw badRequest("bad body: a JSON object in UTF-8 is expected");

  std::string text;
  databases_.use([&](Database& database) {
    progress.started = true;
    const std::uint64_t commits = database.commits();
    try {
      Call call{database, settings_, storage_, clock_(), body, request.address};
      if (route->access == Access::SignedIn) call.account = authenticate(database, request.token, call.now);
      text = route->handler(call).dump();
    } catch (...) {
      progress.committed = database.commits() != commits;
      throw;
    }
  });
  return text;
}

wire::Reply errorReply(int status, std::string_view errorCode, std::string_view message) {
  return {status, Json{{"errorCode", errorCode}, {"message", message}}.dump()};
}

}  // namespace torimel::server
