// What an operator can set for the service: its rankings and their daily rewards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torimel::server {

struct PostItem {
  std::string id;
  std::int64_t count = 0;
};

struct RankReward {
  std::int64_t upToRank = 0;
  std::vector<PostItem> items;
};

struct Ranking {
  std::string id;
  std::string column;  // The column of "rankdata" that a score update writes.
  std::string postTitle;
  std::vector<RankReward> rewards;  // Best ranks first.
};

struct ServiceSettings {
  // Reads the [service] part of a TOML file. No file, or no rankings in it, means default_settings.toml.
  // Throws std::runtime_error with what is wrong and where.
  static ServiceSettings load(const std::filesystem::path& file = {});

  std::vector<Ranking> rankings;
};

}  // namespace torimel::server
