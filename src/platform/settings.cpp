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

// No setting is named by more parts than a few, while a key of thousands would cost the parser its stack.
constexpr int kMostKeyParts = 16;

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
  const auto value = node.value_exact<std::int64_t>().value_or(0);
  if (value < kSmallestSize || value > kLargestSize)
    return fmt::format("a whole number from {} to {}", kSmallestSize, kLargestSize);
  *field = static_cast<int>(value);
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
  const bool web = (address.starts_with("https://") || address.starts_with("http://")) && !rest.empty() &&
                   std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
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
    if (name == "service") continue;  // The embedded service reads its own part.
    if (node.is_table()) {
      read(*node.as_table(), name + ".", fields);
      continue;
    }
    const auto field = fields.find(name);
    if (field == fields.end())
      throw toml::parse_error(("there is no setting " + name).c_str(), node.source());
    const std::string wanted =
        std::visit([&node = node](auto typed) { return assign(typed, node); }, field->second);
    if (!wanted.empty()) throw toml::parse_error((name + " must be " + wanted).c_str(), node.source());
  }
}

// The line of the first key of more than kMostKeyParts parts, if any. A key is one line, so no line may have
// more dots outside its texts and comments than such a key; no setting takes a number with a dot either.
std::optional<int> lineOfTooDeepKey(std::string_view text) {
  int line = 1, dots = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      ++line;
      dots = 0;
    } else if (c == '.' && ++dots >= kMostKeyParts) {
      return line;
    } else if (c == '#') {
      at = std::min(text.find('\n', at), text.size()) - 1;
    } else if (c == '"' || c == '\'') {
      // A text ends at the next quote of its kind that no backslash escapes; a text of three quotes at the
      // next three.
      const std::string_view quote =
          text.substr(at).starts_with(std::string(3, c)) ? text.substr(at, 3) : text.substr(at, 1);
      std::size_t end = at + quote.size();
      while (end < text.size() && !text.substr(end).starts_with(quote))
        end += c == '"' && text[end] == '\\' ? 2 : 1;
      for (std::size_t i = at; i < std::min(end, text.size()); ++i) line += text[i] == '\n';
      at = std::min(end + quote.size(), text.size()) - 1;
    }
  }
  return {};
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file) try {
  Settings settings{.file = file};
  const std::string text = wire::readSettingsFile(file);
  if (const auto line = lineOfTooDeepKey(text)) {
    throw wire::settingsError(
        file, *line,
        fmt::format("a key has more than {} parts, and no setting is named so deep", kMostKeyParts));
  }
  read(toml::parse(text), "", fieldsOf(settings));
  return settings;
} catch (const toml::parse_error& failure) {
  throw wire::settingsError(file, failure.source().begin.line, failure.description());
}

}  // namespace torimel
