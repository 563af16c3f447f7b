#include "server/operator_commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "server/accounts.h"
#include "server/posts.h"
#include "server/rankings.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

using OpenService = std::function<Service&()>;

PostItem parseItem(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) throw badRequest("an item is given as ID=COUNT");
  return {text.substr(0, equals), parseNumber<std::int64_t>(text.substr(equals + 1)).value_or(0)};
}

void addPost(CLI::App& commandLine, const OpenService& open) {
  struct Options {
    std::string nickname;
    bool all = false;
    std::string title;
    std::vector<std::string> items;
    int days = 7;
  };
  const auto options = std::make_shared<Options>();
  CLI::App* command = commandLine.add_subcommand("post", "Send a post with items");
  auto* recipient = command->add_option_group("Recipient")->require_option(1);
  recipient->add_option("--to", options->nickname, "One player")->type_name("NICKNAME");
  recipient->add_flag("--all", options->all, "Every player");
  command->add_option("--title", options->title, "The post's title")->required();
  command->add_option("--item", options->items, "What it carries")->type_name("ID=COUNT")->required();
  command->add_option("--days", options->days, "How long it can be claimed")
      ->check(CLI::Range(1, 3650))
      ->capture_default_str();
  command->callback([options, open] {
    std::vector<PostItem> items;
    std::ranges::transform(options->items, std::back_inserter(items), parseItem);
    open().operate([&](Database& database, Moment now) {
      sendAdminPost(database, options->all ? kEveryone : accountNamed(database, options->nickname),
                    options->title, items, now.after(std::chrono::days{options->days}));
    });
  });
}

// Adds a command that takes a single argument.
void addCommand(CLI::App& commandLine, const OpenService& open, const char* name, const char* argument,
                const char* description, std::function<void(Database&, const std::string&)> action) {
  CLI::App* command = commandLine.add_subcommand(name, description);
  const CLI::Option* option = command->add_option(argument)->required();
  command->callback([option, open, action = std::move(action)] {
    open().operate([&](Database& database, Moment) { action(database, option->as<std::string>()); });
  });
}

void setStatus(Database& database, const std::string& text) {
  const auto status = parseNumber<int>(text);
  if (!status) throw badRequest("the status must be a whole number");
  database.transaction(
      [&] { database.run("UPDATE counters SET value = ? WHERE name = 'status'", {std::int64_t{*status}}); });
}

}  // namespace

void addOperatorCommands(CLI::App& commandLine, const OpenService& open, std::istream& input) {
  addPost(commandLine, open);
  for (const bool banned : {true, false}) {
    addCommand(commandLine, open, banned ? "ban" : "unban", "NICKNAME",
               banned ? "Ban a player" : "Lift a ban",
               [banned](Database& database, const std::string& nickname) {
                 setBanned(database, accountNamed(database, nickname), banned);
               });
  }
  addCommand(commandLine, open, "status", "NUMBER",
             "Set the status page: 1 is normal, 0 maintenance, 99 or more asks for an update", setStatus);
  addCommand(commandLine, open, "add-account", "ID",
             "Make a development account; its password is read from standard input",
             [&input](Database& database, const std::string& id) {
               std::string password;
               std::getline(input, password);
               if (password.ends_with('\r')) password.pop_back();  // A terminal that ends lines with CR LF.
               addDevelopmentAccount(database, id, password);
             });
}

void runOperatorCommand(Service& service, std::vector<std::string> arguments, std::istream& input) {
  CLI::App commandLine;
  commandLine.set_help_flag();
  commandLine.require_subcommand(1);
  addOperatorCommands(
      commandLine, [&]() -> Service& { return service; }, input);
  std::ranges::reverse(arguments);  // The parser takes them from the back.
  commandLine.parse(arguments);
}

}  // namespace torimel::server
