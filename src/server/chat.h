// The one public chat channel. Its lines are numbered without gaps, and a client's cursor is the number of
// the last line that it has, so the service needs to remember nothing about who is listening.
#pragma once

#include "server/call.h"

namespace torimel::server {

Json chatChannels(const Call& call);
Json joinChat(const Call& call);
Json sendChat(const Call& call);
Json fetchChat(const Call& call);

}  // namespace torimel::server
