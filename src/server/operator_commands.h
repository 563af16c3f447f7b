// The operator's commands: post, ban, unban, status and add-account. They work on the database directly, so
// they need no running server and no server offers them.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "server/service.h"

namespace CLI {
class App;
}

namespace torimel::server {

// Adds the commands to a command line; parsing it runs the chosen one on the service that `open` gives, which
// logs what it did. add-account reads its password from `input`, which must last as long as the command line.
void addOperatorCommands(CLI::App& commandLine, const std::function<Service&()>& open, std::istream& input);

// Runs one command, such as {"ban", "NICKNAME"}, and returns what it did, which it also logs. Throws
// std::runtime_error with the reason if it fails.
std::string runOperatorCommand(Service& service, std::vector<std::string> arguments, std::istream& input);

}  // namespace torimel::server
