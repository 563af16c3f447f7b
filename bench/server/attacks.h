// Attacks on a real torimel-server, each measured by what the other players get meanwhile: the share of their
// saves and sign-ins that are answered 200, and how long those take.
#pragma once

#include <string>

namespace torimel {

// Starts its own servers on the database. Returns whether every figure met its goal.
bool measureAttacks(const std::string& location);

// Five attacks, each from 1, 16 and 64 addresses on a server of its own at a cap of 300 connections: requests
// left unread, bodies of nested arrays, bodies held one byte short, a flood of chat, and of new accounts.
bool measureAttacksFromManyAddresses(const std::string& location);

}  // namespace torimel
