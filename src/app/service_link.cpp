#include "app/service_link.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>
#include <tuple>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "server/operator_commands.h"
#include "server/service.h"
#include "wire/messages.h"
#include "wire/settings_file.h"

namespace torimel {
namespace {

// A backup or a sync tool may hold the file's lock for a few seconds, so a busy file is tried again for a
// while as the game starts, before the player is told. Once he has been told, each of his taps on "try
// again" is one short try, within the frame.
constexpr std::chrono::seconds kOpeningPatience{5};
constexpr std::chrono::milliseconds kOpeningPause{250};

ServiceFileProblem::Kind problemOf(server::DatabaseError::Kind kind) {
  using Kind = server::DatabaseError::Kind;
  switch (kind) {
    case Kind::Damaged: return ServiceFileProblem::Kind::Damaged;
    case Kind::Busy: return ServiceFileProblem::Kind::Busy;
    case Kind::Full: return ServiceFileProblem::Kind::Full;
    case Kind::Unreachable: break;
  }
  return ServiceFileProblem::Kind::Unusable;
}

// The game posts each score to the ranking that its settings name, on the column that it keeps for that
// score, so the embedded service must have such a ranking, or every score would be refused.
void requireRankings(const Settings& settings) {
  const auto rankings = server::ServiceSettings::load(settings.file).rankings;
  const std::tuple<const char*, const std::string&, std::string_view> named[] = {
      {"rankings.power", settings.powerRanking, wire::kPowerColumn},
      {"rankings.dungeon3", settings.dungeon3Ranking, wire::kDungeon3Column}};
  for (const auto& [key, id, column] : named) {
    const auto ranking = std::ranges::find(rankings, id, &server::Ranking::id);
    if (ranking != rankings.end() && ranking->column == column) continue;
    throw wire::settingsError(
        settings.file.empty() ? "settings" : settings.file, 0,
        fmt::format("{} names the ranking \"{}\", which needs a [[service.ranking]] of that id on the "
                    "column '{}'",
                    key, id, column));
  }
}

}  // namespace

// A file that cannot be used is left as it is until it opens again or, if it is damaged, the player chooses a
// fresh one: an empty service would take him for new, and the title would wipe his progress. Each try waits
// only briefly for a file that another process holds, where a server would wait a minute as it starts.
void ServiceLink::openEmbedded(std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;; std::this_thread::sleep_for(kOpeningPause)) {
    try {
      embedded_ = std::make_unique<server::Service>(
          plainFileName(serviceFile_), server::ServiceSettings::load(settingsFile_), clock_, kOpeningPause);
      keepPrivate(serviceFile_);
      problem_.reset();
      return;
    } catch (const server::DatabaseError& failure) {
      problem_ = ServiceFileProblem{problemOf(failure.kind), failure.what()};
      if (failure.kind != server::DatabaseError::Kind::Busy || std::chrono::steady_clock::now() >= giveUp)
        break;
    }
  }
  logging::error("{} cannot be used: {}", serviceFile_.string(), problem_->detail);
}

ServiceLink::ServiceLink(const std::filesystem::path& dataFolder, const Settings& settings,
                         Connection::GameClock gameClock, std::optional<LocalTime> clockStart)
    : serviceFile_(dataFolder / "service.db"), settingsFile_(settings.file), clock_(server::systemTime) {
  std::unique_ptr<Transport> transport;
  if (settings.serverAddress.empty()) {
    if (clockStart) {
      clock_ = [start = clockStart->time_since_epoch(), gameClock] {
        const auto now = start + LocalTime::duration(gameClock());
        return server::Moment{std::chrono::sys_seconds(std::chrono::floor<std::chrono::seconds>(now))};
      };
    }
    requireRankings(settings);
    openEmbedded(kOpeningPatience);
    transport = makeEmbeddedTransport([this](const wire::Request& request) {
      return embedded_ ? embedded_->handle(request)
                       : wire::Reply{wire::kNoAnswer, "the service's file cannot be used"};
    });
  } else {
    transport = makeHttpTransport(settings.serverAddress, settings.unsafePlainHttp);
  }
  clients_.emplace(std::move(transport), std::move(gameClock),
                   GameServices(dataFolder / "identity", [clock = clock_] { return clock().utc; }));
  if (settings.serverAddress.empty()) {
    clients_->serviceFileProblem = [this] { return problem_; };
    clients_->reopenServiceFile = [this] { openEmbedded({}); };
    clients_->startFreshServiceFile = [this] { return startFresh(); };
  }
}

ServiceLink::~ServiceLink() = default;

void ServiceLink::operate(std::vector<std::string> arguments, std::istream& input) {
  if (problem_) throw std::runtime_error("the service's file cannot be used: " + problem_->detail);
  if (!embedded_) throw std::runtime_error("the service is not embedded; use torimel-server on its database");
  server::runOperatorCommand(*embedded_, std::move(arguments), input);
}

std::filesystem::path ServiceLink::startFresh() {
  if (!problem_ || problem_->kind != ServiceFileProblem::Kind::Damaged)
    throw std::logic_error("only a damaged service file is set aside");
  const std::filesystem::path kept = moveAside(serviceFile_);
  logging::warning("{} is kept as {}, and a fresh file takes its place", serviceFile_.string(),
                   kept.string());
  openEmbedded({});
  if (problem_) throw std::runtime_error(problem_->detail);
  return kept;
}

}  // namespace torimel
