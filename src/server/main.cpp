// torimel-server: serves the game over HTTP, and carries out the operator's commands.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "server/front/http_server.h"
#include "server/log.h"
#include "server/operator_commands.h"

namespace {

// What to say when the command line names no command that there is, which matters more than any option.
std::string unknownCommand(CLI::App& commandLine) {
  // Lists the names for the error message, as in "ban, unban": the separator is left out while the
  // text is still empty.
  std::string commands;
  // The filter that accepts everything matters: without one, the parser returns just the
  // subcommands it met on the command line, which here are none.
  for (const CLI::App* command : commandLine.get_subcommands([](const CLI::App*) { return true; })) {
    commands += (commands.empty() ? "" : ", ") + command->get_name();
  }
  // Words the parser could not place. The first is taken for the mistyped command, so "bann Mira"
  // is answered with "there is no command bann".
  const std::vector<std::string> words = commandLine.remaining();
  return (words.empty() ? "name a command" : "there is no command " + words.front()) + "; the commands are " +
         commands + ", and --help says more";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace torimel::server;

  CLI::App commandLine("The server of Torimel", "torimel-server");
  // Subcommands inherit the fallthrough when they are added, so it is set first. It lets
  // --database stand after the command's name as well as before it.
  commandLine.require_subcommand(1)->fallthrough();
  commandLine.set_version_flag("--version", "torimel-server " TORIMEL_VERSION);
  std::string database;
  commandLine.add_option("--database", database, "A SQLite file or a postgresql:// address")
      ->envname("TORIMEL_DATABASE")
      ->required()
      ->check([](const std::string& value) { return value.empty() ? "it is empty" : ""; });

  std::string settingsFile;
  // Filled by open when a command runs, so --help or a bad option opens no database. It lives
  // until main returns, which keeps the reference from open valid.
  std::optional<Service> service;
  // A command on a mistyped path would make an empty database there and report success, while the real one
  // stays as it was. So only serve makes a new file, and says where.
  const auto open = [&](bool serving) -> Service& {
    ServiceSettings settings = ServiceSettings::load(settingsFile);
    if (!isPostgresAddress(database) && !std::filesystem::exists(database)) {
      const std::string where = std::filesystem::absolute(database).string();
      if (!serving) throw std::runtime_error("there is no database at " + where + "; serve makes one");
      logEvent("Making a new database at " + where);
    }
    return service.emplace(database, std::move(settings));
  };

  HttpOptions http;
  CLI::App* serve = commandLine.add_subcommand("serve", "Serve the game until SIGTERM");
  // Holds for options added after it, so it comes before them.
  serve->option_defaults()->always_capture_default();
  serve->add_option("--listen", http.listen, "The address and port");
  serve->add_option("--settings", settingsFile, "A TOML file with the rankings and their rewards");
  serve->add_option("--threads", http.threads, "Requests served at a time")->check(CLI::Range(1, 256));
  serve->add_option("--timeout", http.timeoutSeconds, "Seconds until a silent connection is dropped")
      ->check(CLI::Range(1, 3600));
  serve
      ->add_option("--connections", http.connections,
                   "Connections open at once, beyond which the idlest is closed; 0 is as many as files allow")
      ->check(CLI::Range(0, 10'000'000));
  serve->add_flag("--trust-proxy", http.trustProxy,
                  "Take a client's address from the X-Forwarded-For header, which a proxy in front sets");
  // The callback runs inside parse below, once the options are stored in http.
  serve->callback([&] { serveHttp(open(true), http); });
  addOperatorCommands(commandLine, std::bind_front(open, false), std::cin);

  try {
    // Exceptions from the command itself come out of here too. ParseError is also a
    // std::exception, so its handler must come first.
    commandLine.parse(argc, argv);
    return 0;
  } catch (const CLI::ParseError& error) {
    // Help and version arrive as errors with code 0 and go to exit, which prints them.
    if (error.get_exit_code() != 0 && commandLine.get_subcommands().empty()) {
      std::cerr << "torimel-server: " << unknownCommand(commandLine) << '\n';
      return error.get_exit_code();
    }
    return commandLine.exit(error);
  } catch (const std::exception& error) {
    std::cerr << "torimel-server: " << error.what() << '\n';
    return 1;
  }
}
