#include "app/service_link.h"

#include "platform/data_folder.h"
#include "platform/log.h"
#include "server/accounts.h"
#include "server/operator_commands.h"
#include "server/service.h"

namespace torimel {

// A file that cannot be read is left as it is until the player chooses a fresh one: an empty service would
// take him for new, and the title would wipe his progress.
void ServiceLink::openEmbedded() try {
  embedded_ =
      std::make_unique<server::Service>(serviceFile_, server::ServiceSettings::load(settingsFile_), clock_);
  damage_.reset();
} catch (const server::DatabaseError& failure) {
  damage_ = failure.what();
  logging::error("{} cannot be read: {}", serviceFile_.string(), failure.what());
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
    openEmbedded();
    transport = makeEmbeddedTransport([this](const wire::Request& request) {
      return embedded_ ? embedded_->handle(request)
                       : wire::Reply{wire::kNoAnswer, "the service's file cannot be read"};
    });
  } else {
    transport = makeHttpTransport(settings.serverAddress);
  }
  clients_.emplace(std::move(transport), std::move(gameClock),
                   GameServices(dataFolder / "identity", [clock = clock_] { return clock().utc; }));
  if (settings.serverAddress.empty()) {
    clients_->serviceFileDamage = [this] { return damage_; };
    clients_->startFreshServiceFile = [this] { return startFresh(); };
  }
}

ServiceLink::~ServiceLink() = default;

void ServiceLink::operate(std::vector<std::string> arguments, std::istream& input) {
  if (damage_) throw std::runtime_error("the service's file cannot be read: " + *damage_);
  if (!embedded_) throw std::runtime_error("the service is not embedded; use torimel-server on its database");
  server::runOperatorCommand(*embedded_, std::move(arguments), input);
}

void ServiceLink::recoverAccount(const std::string& savedNickname) {
  savedNickname_ = savedNickname;
  if (!embedded_ || savedNickname.empty()) return;
  const auto key = clients_->gameServices.accountKey();
  if (!key) return;
  try {
    embedded_->operate([&](server::Database& database, server::Moment) {
      if (server::restoreAccount(database, *key, savedNickname))
        logging::warning("{} had no record of this device's account; it is made again as {}",
                         serviceFile_.string(), savedNickname);
    });
  } catch (const std::runtime_error& failure) {
    logging::warning("The account cannot be made again as {}: {}", savedNickname, failure.what());
  }
}

std::filesystem::path ServiceLink::startFresh() {
  const std::filesystem::path kept = moveAside(serviceFile_);
  logging::warning("{} is kept as {}, and a fresh file takes its place", serviceFile_.string(),
                   kept.string());
  openEmbedded();
  if (damage_) throw std::runtime_error(*damage_);
  recoverAccount(savedNickname_);
  return kept;
}

}  // namespace torimel
