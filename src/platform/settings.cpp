/*
 * Fills a Settings from a TOML file. The tables are walked recursively, their keys are joined into
 * dotted names, and each name is looked up in a map of pointers to fields. The type of the pointer
 * selects the assign that checks and stores the value. The first problem stops the reading with
 * its place in the file, and a setting that the file leaves out keeps its default.
 */
#include "platform/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <map>
#include <variant>

#include "wire/settings_file.h"

namespace torimel {
namespace {

// Every number among the settings is a window size.
constexpr int kSmallestSize = 240, kLargestSize = 8192;

// A page for the browser to open, which only a web address may name: anything else, such as a javascript:
// address, would run or open what the player never chose.
struct WebAddress {
  std::string* text;
};

// The id of one of the service's rankings, which is never empty.
struct RankingId {
  std::string* text;
};

using Field = std::variant<int*, bool*, std::string*, WebAddress, RankingId>;

// The map points into `settings`, which must stay where it is for as long as the map is used.
std::map<std::string, Field> fieldsOf(Settings& settings) {
  return {
      {"window.width", &settings.windowWidth},
      {"window.height", &settings.windowHeight},
      {"window.fullscreen", &settings.fullscreen},
      {"server.address", &settings.serverAddress},
      {"server.unsafe_plain_http", &settings.unsafePlainHttp},
      {"rankings.power", RankingId{&settings.powerRanking}},
      {"rankings.dungeon3", RankingId{&settings.dungeon3Ranking}},
      {"development.debug_build", &settings.debugBuild},
      {"development.id", &settings.developmentId},
      {"development.password", &settings.developmentPassword},
      {"coupons.first", &settings.couponCodes[0]},
      {"coupons.second", &settings.couponCodes[1]},
      {"links.community", WebAddress{&settings.communityAddress}},
      {"links.review", WebAddress{&settings.reviewAddress}},
      {"ads.unit", &settings.adUnit},
  };
}

// Each of these stores the value, or says what it should have been.
std::string assign(int* field, const toml::node& node) {
  // Anything but a TOML integer, such as 1600.0 or "1600", becomes 0 and fails the range check, so
  // one message serves for both. The check comes before the cast, which could otherwise cut a
  // large number down to a plausible one.
  const auto value = node.value_exact<std::int64_t>().value_or(0);
  if (value < kSmallestSize || value > kLargestSize)
    return fmt::format("a whole number from {} to {}", kSmallestSize, kLargestSize);
  *field = static_cast<int>(value);
  // Empty means that the value was stored.
  return {};
}

std::string assign(bool* field, const toml::node& node) {
  if (!node.is_boolean()) return "true or false";
  *field = node.as_boolean()->get();
  return {};
}

std::string assign(std::string* field, const toml::node& node) {
  if (!node.is_string()) return "a text in quotes";
  *field = node.as_string()->get();
  return {};
}

std::string assign(WebAddress field, const toml::node& node) {
  const auto* text = node.as_string();
  const std::string_view address = text ? std::string_view(text->get()) : "";
  const auto rest =
      address.substr(address.find("://") == std::string_view::npos ? 0 : address.find("://") + 3);
  // The scheme must be in lower case. Characters are compared as unsigned, since a signed char
  // would make the bytes of UTF-8 letters negative and refuse them as control characters.
  const bool web = (address.starts_with("https://") || address.starts_with("http://")) && !rest.empty() &&
                   std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
  // A value that is no string was read as "" above, so it must be refused here before the empty
  // address is accepted.
  if (!text || !(address.empty() || web))
    return "empty or a web address, such as \"https://torimel.example\"";
  *field.text = text->get();
  return {};
}

std::string assign(RankingId field, const toml::node& node) {
  const auto* text = node.as_string();
  if (!text || text->get().empty()) return "the id of one of the service's rankings";
  *field.text = text->get();
  return {};
}

void read(const toml::table& table, const std::string& prefix, const std::map<std::string, Field>& fields) {
  for (const auto& [key, node] : table) {
    const std::string name = prefix + std::string(key.str());
    // Only the top-level name matches: a key "service" inside [window] is called "window.service"
    // and is refused as unknown.
    if (name == "service") continue;  // The embedded service reads its own part.
    if (node.is_table()) {
      read(*node.as_table(), name + ".", fields);
      continue;
    }
    const auto field = fields.find(name);
    if (field == fields.end())
      throw toml::parse_error(("there is no setting " + name).c_str(), node.source());
    // The pointer held by the variant is passed on with its own type, which picks the overload.
    const std::string wanted =
        std::visit([&node = node](auto typed) { return assign(typed, node); }, field->second);
    if (!wanted.empty()) throw toml::parse_error((name + " must be " + wanted).c_str(), node.source());
  }
}

}  // namespace

// Both the parser and read throw parse_error, which knows the line but not the file, so the name
// is added here. Other errors pass through unchanged.
Settings Settings::load(const std::filesystem::path& file) try {
  Settings settings{.file = file};
  read(toml::parse(wire::readSettingsFile(file)), "", fieldsOf(settings));
  return settings;
} catch (const toml::parse_error& failure) {
  throw wire::settingsError(file, failure.source().begin.line, failure.description());
}

}  // namespace torimel
