/*
 * Adds the operator's commands to a command line, which at first only stores callbacks; the work
 * happens while the line is parsed. A chosen callback gets the service from the opener, works on
 * the database inside operate, and then hands a sentence on what it did to the report function.
 * Both entry points add the same commands: one logs the sentence, the other also returns it.
 * Failures leave as exceptions through the parse, so a command that fails reports nothing.
 */
#include "server/operator_commands.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "server/accounts.h"
#include "server/log.h"
#include "server/posts.h"
#include "server/rankings.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

using OpenService = std::function<Service&()>;

// Each command says what it did, in the log and to whoever ran it.
using Report = std::function<void(const std::string&)>;

// "gem=5" gives the id gem and the count 5. A count that is no number, as in "gem=x", becomes 0,
// which sendAdminPost refuses because counts start at 1.
PostItem parseItem(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) throw badRequest("an item is given as ID=COUNT");
  return {text.substr(0, equals), parseNumber<std::int64_t>(text.substr(equals + 1)).value_or(0)};
}

// The game reads the players' "gamer not found" as it stands, so the operator is told more here.
std::int64_t playerNamed(Database& database, const std::string& nickname) {
  try {
    // Only a Refusal is reworded; other failures, such as the database's, pass through with their
    // own message.
    return accountNamed(database, nickname);
  } catch (const Refusal&) {
    throw std::runtime_error(fmt::format("no player has the nickname {}", nickname));
  }
}

std::string describe(const std::vector<PostItem>& items) {
  std::vector<std::string> parts;
  for (const PostItem& item : items) parts.push_back(fmt::format("{} {}", item.id, item.count));
  return fmt::format("{}", fmt::join(parts, ", "));
}

void addPost(CLI::App& commandLine, const OpenService& open, const Report& report) {
  struct Options {
    std::string nickname;
    bool all = false;
    std::string title;
    std::vector<std::string> items;
    int days = 7;
  };
  // The parser writes into these fields long after addPost has returned, so the callback shares
  // their ownership; plain locals would be gone by then.
  const auto options = std::make_shared<Options>();
  CLI::App* command = commandLine.add_subcommand("post", "Send a post with items");
  // Exactly one of --to and --all must be given, so the callback can take a missing --all to mean
  // that there is a nickname.
  auto* recipient = command->add_option_group("Recipient")->require_option(1);
  recipient->add_option("--to", options->nickname, "One player")->type_name("NICKNAME");
  recipient->add_flag("--all", options->all, "Every player");
  command->add_option("--title", options->title, "The post's title")->required();
  command->add_option("--item", options->items, "What it carries")->type_name("ID=COUNT")->required();
  command->add_option("--days", options->days, "How long it can be claimed")
      ->check(CLI::Range(1, 3650))
      ->capture_default_str();
  command->callback([options, open, report] {
    std::vector<PostItem> items;
    // Done before open, so an item without an equals sign is refused while the database is still
    // untouched.
    std::ranges::transform(options->items, std::back_inserter(items), parseItem);
    std::string whom;
    Moment expires;
    // The moment comes from operate, so the expiry is worked out inside; whom and expires are
    // declared outside because the report needs them afterwards.
    open().operate([&](Database& database, Moment now) {
      expires = now.after(std::chrono::days{options->days});
      if (options->all) {
        // Stores a single row for kEveryone, which listPosts matches for whichever account asks.
        // That is how accounts made later see it too; the number below serves the report alone.
        sendAdminPost(database, kEveryone, options->title, items, expires);
        whom = fmt::format("every player: the {} who are not banned, and any who join before it expires",
                           database.integer("SELECT COUNT(*) FROM accounts WHERE banned = 0").value());
      } else {
        sendAdminPost(database, playerNamed(database, options->nickname), options->title, items, expires);
        whom = options->nickname;
      }
    });
    report(fmt::format("Posted \"{}\" ({}) to {}; it expires at {}",
                       titleForPlayers(options->title).value_or(options->title), describe(items), whom,
                       isoText(expires)));
  });
}

// Adds a command that takes a single argument, and returns what it did.
void addCommand(CLI::App& commandLine, const OpenService& open, const Report& report, const char* name,
                const char* argument, const char* description,
                std::function<std::string(Database&, const std::string&)> action) {
  CLI::App* command = commandLine.add_subcommand(name, description);
  const CLI::Option* option = command->add_option(argument)->required();
  // The option belongs to the command line, so the pointer holds while that exists. Its text is
  // read when the command runs, as there is none yet when the command is added.
  command->callback([option, open, report, action = std::move(action)] {
    std::string done;
    open().operate([&](Database& database, Moment) { done = action(database, option->as<std::string>()); });
    report(done);
  });
}

std::string setStatus(Database& database, const std::string& text) {
  const auto status = parseNumber<int>(text);
  if (!status) throw badRequest("the status must be a whole number");
  std::int64_t before = 0;
  database.transaction([&] {
    // The counter's row must exist already: value() throws without it, whereas the update alone
    // would change nothing and still seem to succeed.
    before = database.integer("SELECT value FROM counters WHERE name = 'status'").value();
    database.run("UPDATE counters SET value = ? WHERE name = 'status'", {std::int64_t{*status}});
  });
  if (before == *status) return fmt::format("The status was {} already", before);
  return fmt::format("Changed the status from {} to {}", before, *status);
}

std::string ban(Database& database, const std::string& nickname, bool banned) {
  const std::int64_t account = playerNamed(database, nickname);
  // Read before setBanned changes it, or the answer could not tell a new ban from a repeated one.
  const bool was = database.integer("SELECT banned FROM accounts WHERE id = ?", {account}) != 0;
  setBanned(database, account, banned);
  if (was == banned) return fmt::format("{} was {} already", nickname, banned ? "banned" : "not banned");
  // A ban deletes the player's scores, and lifting it does not bring them back: the player is
  // ranked again after the next score update.
  return banned ? fmt::format("Banned {}, who leaves the rankings", nickname)
                : fmt::format("Lifted the ban on {}", nickname);
}

void addCommands(CLI::App& commandLine, const OpenService& open, std::istream& input, const Report& report) {
  addPost(commandLine, open, report);
  // One loop makes both commands. Each callback copies its own value of banned, since the loop's
  // variable is gone when it runs.
  for (const bool banned : {true, false}) {
    addCommand(commandLine, open, report, banned ? "ban" : "unban", "NICKNAME",
               banned ? "Ban a player" : "Lift a ban",
               [banned](Database& database, const std::string& nickname) {
                 return ban(database, nickname, banned);
               });
  }
  addCommand(commandLine, open, report, "status", "NUMBER",
             "Set the status page: 1 is normal, 0 maintenance, 99 or more asks for an update", setStatus);
  addCommand(commandLine, open, report, "add-account", "ID",
             "Make a development account; its password is read from standard input",
             [&input](Database& database, const std::string& id) {
               std::string password;
               std::getline(input, password);
               if (password.ends_with('\r')) password.pop_back();  // A terminal that ends lines with CR LF.
               addDevelopmentAccount(database, id, password);
               return fmt::format("Made the development account {}", id);
             });
}

}  // namespace

void addOperatorCommands(CLI::App& commandLine, const OpenService& open, std::istream& input) {
  addCommands(commandLine, open, input, [](const std::string& done) { logEvent(done); });
}

std::string runOperatorCommand(Service& service, std::vector<std::string> arguments, std::istream& input) {
  CLI::App commandLine;
  // With no arguments this removes the help flag, so "--help" fails here like any unknown option.
  commandLine.set_help_flag();
  commandLine.require_subcommand(1);
  std::string said;
  addCommands(
      commandLine, [&]() -> Service& { return service; }, input,
      [&said](const std::string& done) {
        logEvent(done);
        said = done;
      });
  std::ranges::reverse(arguments);  // The parser takes them from the back.
  // The command runs within this call, so said is filled by the time it returns. The parser's own
  // errors are std::runtime_error as well, so callers catch a bad argument and a failed command
  // alike.
  commandLine.parse(arguments);
  return said;
}

}  // namespace torimel::server
