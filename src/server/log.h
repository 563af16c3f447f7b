// The service's log, which goes to standard error. No password, token or save belongs in it.
#pragma once

#include <string_view>

namespace torimel::server {

void logFailure(std::string_view subject, std::string_view reason);

}  // namespace torimel::server
