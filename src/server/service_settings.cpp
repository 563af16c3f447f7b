/*
 * Turns TOML text into the service's settings, refusing a bad value with an error that names the
 * source and the line. The built-in defaults are read first, and a settings file, if one is given,
 * is laid over them. Both pass through the same two readers, one for the rankings with their
 * rewards and one for the numeric limits, so the same rules hold for both.
 */
#include "server/service_settings.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <toml++/toml.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "server/built_in_data.h"
#include "server/posts.h"
#include "server/text.h"
#include "wire/messages.h"
#include "wire/settings_file.h"

namespace torimel::server {
namespace {

constexpr std::size_t kMaxRankingIdCharacters = 64;

[[noreturn]] void fail(const toml::source_region& where, std::string_view problem) {
  throw wire::settingsError(where.path ? *where.path : "settings", where.begin.line, problem);
}

// What is wrong is told at the member's own line, or at its table's if it is missing.
template <typename Type>
const auto& member(const toml::node& table, std::string_view key, std::string_view description) {
  // The key may be a dotted path, such as "service.ranking". The node must hold exactly this type,
  // so a missing member and one of another type both end here. The result refers into the
  // document, which must outlive it.
  const toml::node_view<const toml::node> node = table.at_path(key);
  const auto* value = node.template as<Type>();
  if (!value) fail((node ? *node.node() : table).source(), fmt::format("'{}' must be {}", key, description));
  return *value;
}

RankReward readReward(const toml::node& table, std::int64_t previousRank) {
  RankReward reward{.upToRank = *member<std::int64_t>(table, "up_to_rank", "a whole number")};
  // Ranks rise strictly: after a reward up to 10, another 10 is refused and 11 is taken. The
  // caller passes 0 before the first reward, hence the least rank of 1.
  if (reward.upToRank <= previousRank) fail(table.source(), "'up_to_rank' must rise, from 1 or more");
  for (const auto& [id, count] : member<toml::table>(table, "items", "a table of item counts")) {
    // A count that is not a TOML integer, such as 2.5 or "3", becomes 0 here and is left to
    // problemWithItems to judge.
    reward.items.push_back({std::string(id.str()), count.value_exact<std::int64_t>().value_or(0)});
  }
  if (const auto problem = problemWithItems(reward.items)) fail(table.source(), *problem);
  return reward;
}

std::vector<Ranking> readRankings(const toml::table& document) {
  std::vector<Ranking> rankings;
  const auto& tables = member<toml::array>(document, "service.ranking", "a list of tables");
  if (tables.empty()) fail(tables.source(), "'service.ranking' must hold at least one ranking");
  for (const toml::node& table : tables) {
    const auto& id = member<std::string>(table, "id", "a text");
    if (!isLine(*id, kMaxRankingIdCharacters)) {
      fail(id.source(), fmt::format("'id' must be one line of 1 to {} characters", kMaxRankingIdCharacters));
    }
    const auto& column = member<std::string>(table, "column", "a text");
    if (std::ranges::find(wire::kScoreColumns, *column) == std::end(wire::kScoreColumns)) {
      fail(column.source(), fmt::format("'column' must be one that the game posts scores to: {}",
                                        fmt::join(wire::kScoreColumns, " or ")));
    }
    const auto& title = member<std::string>(table, "post_title", "a text");
    const auto postTitle = titleForPlayers(*title);
    if (!postTitle) {
      fail(title.source(),
           fmt::format("'post_title' must be one line of 1 to {} characters", kMaxTitleCharacters));
    }
    Ranking ranking{.id = *id, .column = *column, .postTitle = *postTitle};
    // The ranking joins the list only after this, so the search meets earlier ones alone and never
    // the ranking itself.
    if (std::ranges::count(rankings, ranking.id, &Ranking::id) != 0) {
      fail(id.source(), "two rankings have the same 'id'");
    }
    for (const toml::node& reward : member<toml::array>(table, "rewards", "a list")) {
      const std::int64_t previousRank = ranking.rewards.empty() ? 0 : ranking.rewards.back().upToRank;
      ranking.rewards.push_back(readReward(reward, previousRank));
    }
    rankings.push_back(std::move(ranking));
  }
  return rankings;
}

// Takes each limit that the document sets.
void readLimits(const toml::table& document, ServiceSettings& settings) {
  struct Limit {
    std::string_view key;
    std::int64_t ServiceSettings::*value;
    std::int64_t unit;
  };
  constexpr Limit kLimits[] = {
      {"accounts_per_address_per_hour", &ServiceSettings::accountsPerAddressPerHour, 1},
      {"storage_megabytes", &ServiceSettings::storageBytes, 1024 * 1024},
  };
  const toml::table* service = document["service"].as_table();
  if (!service) return;
  for (const auto& [key, node] : *service) {
    // readRankings handles this key; without the skip it would be refused below as unknown.
    if (key == "ranking") continue;
    const Limit* limit = std::ranges::find(kLimits, key.str(), &Limit::key);
    if (limit == std::end(kLimits)) {
      fail(node.source(), fmt::format("there is no setting service.{}", key.str()));
    }
    const auto value = node.value_exact<std::int64_t>();
    // Dividing the maximum by the unit keeps the product below from overflowing: for megabytes,
    // 8796093022207 is the largest value taken.
    if (!value || *value < 0 || *value > std::numeric_limits<std::int64_t>::max() / limit->unit) {
      fail(node.source(), fmt::format("'service.{}' must be a whole number, 0 or more", key.str()));
    }
    settings.*limit->value = *value * limit->unit;
  }
}

}  // namespace

ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
  try {
    const toml::table defaults = toml::parse(kDefaultSettings, std::string_view("default_settings.toml"));
    ServiceSettings settings{.rankings = readRankings(defaults)};
    readLimits(defaults, settings);
    if (!file.empty()) {
      const toml::table document = toml::parse(wire::readSettingsFile(file), std::string_view(file.string()));
      // A file's rankings replace the default list whole, while its limits replace the defaults
      // one by one. A file with only storage_megabytes = 5 sets 5242880 bytes and keeps every
      // default ranking.
      if (document.at_path("service.ranking")) settings.rankings = readRankings(document);
      readLimits(document, settings);
    }
    return settings;
  } catch (const toml::parse_error& error) {
    // Broken TOML syntax is thus reported in the same form as a bad value.
    fail(error.source(), error.description());
  }
}

}  // namespace torimel::server
