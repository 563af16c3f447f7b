// torimel-server: serves the game over HTTP, and carries out the operator's commands.

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "server/front/http_server.h"
#include "server/operator_commands.h"

int main(int argc, char** argv) {
  using namespace torimel::server;

  CLI::App commandLine("The server of Torimel");
  commandLine.require_subcommand(1)->fallthrough();
  std::string database;
  commandLine.add_option("--database", database, "A SQLite file or a postgresql:// address")
      ->envname("TORIMEL_DATABASE")
      ->required()
      ->check([](const std::string& value) { return value.empty() ? "it is empty" : ""; });

  std::string settingsFile;
  std::optional<Service> service;
  const auto open = [&]() -> Service& {
    return service.emplace(database, ServiceSettings::load(settingsFile));
  };

  HttpOptions http;
  CLI::App* serve = commandLine.add_subcommand("serve", "Serve the game until SIGTERM");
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
  serve->callback([&] { serveHttp(open(), http); });
  addOperatorCommands(commandLine, open, std::cin);

  try {
    commandLine.parse(argc, argv);
    return 0;
  } catch (const CLI::ParseError& error) {
    return commandLine.exit(error);
  } catch (const std::exception& error) {
    std::cerr << "torimel-server: " << error.what() << '\n';
    return 1;
  }
}
