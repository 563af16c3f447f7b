// The post box: the operator's posts and the ranking rewards, each claimed at most once by an account.
#pragma once

#include <optional>
#include <vector>

#include "server/call.h"
#include "wire/messages.h"

namespace torimel::server {

inline constexpr std::int64_t kEveryone = 0;
inline constexpr std::size_t kMaxTitleCharacters = wire::kMaxPostTitleCharacters;

Json listPosts(const Call& call);
Json claimPost(const Call& call);

// The recipient is an account or kEveryone. Throws a Refusal for a bad title or bad items.
void sendAdminPost(Database& database, std::int64_t recipient, const std::string& title,
                   const std::vector<PostItem>& items, Moment expires);

// The title as every player will read it, or nothing if it is not one line of 1 to kMaxTitleCharacters.
std::optional<std::string> titleForPlayers(std::string_view title);

// Why a post cannot carry these items, if it cannot.
std::optional<std::string> problemWithItems(const std::vector<PostItem>& items);

// The items as a post stores them.
std::string itemsText(const std::vector<PostItem>& items);

// Runs within the caller's transaction.
void deleteExpiredPosts(Database& database, Moment now);

}  // namespace torimel::server
