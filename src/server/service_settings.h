// What an operator can set for the service: its rankings and their daily rewards, and its limits.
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
  // Reads the [service] part of a TOML file. What the file leaves out, default_settings.toml gives; its
  // rankings are all replaced by any that the file has. Throws std::runtime_error with what is wrong and
  // where.
  static ServiceSettings load(const std::filesystem::path& file = {});

  std::vector<Ranking> rankings;

  // How many accounts one network address may make within an hour; 0 is no limit.
  std::int64_t accountsPerAddressPerHour = 0;

  // How many bytes the database may hold before saves are refused; 0 is no bound.
  std::int64_t storageBytes = 0;
};

}  // namespace torimel::server
