// The two pages of the web server: its clock and its status.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace torimel {

inline constexpr float kSecondsPerDay = 86400;

struct ServerClockPage {
  int month = 1, day = 1;
  // The time of day.
  float seconds = 0;
  // An older server names none.
  std::optional<int> year;

  // The whole date, if the page names the year and the year has that day.
  std::optional<std::chrono::sys_days> date() const;

  // Nothing for a page longer than any clock page, or one that does not give a time of day.
  static std::optional<ServerClockPage> parse(std::string_view page);
};

enum class UpdateCheckReply { Unreadable, Open, Maintenance, UpdateRequired };

UpdateCheckReply parseUpdateCheck(std::string_view page);

// The panels with which the service keeps a player out. The title and the main scene each have their own.
struct ServicePanels {
  Ref<Object> banpanel, updatepanel, serverpanel;

  // The maintenance panel goes again once the server is open.
  void showStatus(UpdateCheckReply reply) const;
};

}  // namespace torimel
