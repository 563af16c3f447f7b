// What outlives a scene. The game owns the one Platform, and everything else reaches it through platform().
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/event_queue.h"
#include "platform/settings.h"

namespace torimel {

enum class SceneName { Title, Main };

struct ServiceClients;

class Platform final {
 public:
  Platform(Settings settings, ServiceClients& clients);
  ~Platform();

  const Settings settings;
  Audio audio;
  // The game empties this at the beginning of each step.
  EventQueue events;
  // The backend, chat, sign-in and the two pages: see platform/net/service_clients.h.
  ServiceClients& clients;

  // Requests, which the frame loop carries out between steps.
  std::optional<SceneName> sceneToLoad;
  bool quitWanted = false;
  bool keepScreenAwake = false;

  // Opens an address in the system's browser and says whether that worked. Without a window it only logs.
  std::function<bool(const std::string& address)> openUrl;
};

Platform& platform();

}  // namespace torimel
