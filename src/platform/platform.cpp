/*
 * The constructor registers the one live Platform, the destructor clears it, and platform() throws
 * while there is none.
 */
#include "platform/platform.h"

#include <stdexcept>

#include "platform/log.h"

namespace torimel {
namespace {

Platform* current = nullptr;

bool logAddress(const std::string& address) {
  logging::info("Asked to open {}", address);
  return true;
}

}  // namespace

Platform& platform() {
  if (!current) throw std::logic_error("no game is running");
  return *current;
}

Platform::Platform(Settings settings, ServiceClients& clients)
    : settings(std::move(settings)), clients(clients), openUrl(logAddress) {
  // A throw here leaves `current` alone, since a half-built object's destructor never runs.
  if (current) throw std::logic_error("a game is running already");
  current = this;
}

Platform::~Platform() { current = nullptr; }

}  // namespace torimel
