#include "server/posts.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/text.h"
#include "wire/messages.h"

namespace torimel::server {
namespace {

constexpr std::int64_t kMaxListed = 100;
constexpr std::size_t kMaxItemIdCharacters = 64;
constexpr std::size_t kMaxReceiptCharacters = 64;
constexpr std::int64_t kMaxItemCount = std::numeric_limits<std::int32_t>::max();

const std::string& typeOf(const Call& call) {
  const std::string& type = call.text("type");
  if (type != "admin" && type != "ranking") throw badRequest("bad type: admin or ranking is expected");
  return type;
}

}  // namespace

// The list stops short of the wire's bound in bytes, which no game reads past, though it always holds the
// newest post.
Json listPosts(const Call& call) {
  ReplyList posts("postList");
  for (const SqlRow& post : call.database.rows(
           4,
           "SELECT id, title, expires, items FROM posts WHERE recipient IN (?, ?) AND type = ?"
           " AND expires > ? AND NOT EXISTS (SELECT 1 FROM claims WHERE post = id AND account = ?)"
           " ORDER BY id DESC LIMIT ?",
           {kEveryone, call.account.id, typeOf(call), call.now.seconds(), call.account.id,
            call.limit(kMaxListed)})) {
    const Moment expires = call.now.after(std::chrono::seconds{post.integer(2) - call.now.seconds()});
    if (!posts.add({{"inDate", post.text(0)},
                    {"title", post.text(1)},
                    {"expirationDate", isoText(expires)},
                    {"items", Json::parse(post.text(3))}}))
      break;
  }
  return std::move(posts).reply();
}

Json claimPost(const Call& call) {
  call.account.requireNotBanned();
  const std::int64_t id = call.id("inDate");
  const std::string receipt = call.body.contains("receipt") ? call.text("receipt") : "";
  if (!receipt.empty() && !isLine(receipt, kMaxReceiptCharacters)) throw badRequest("bad receipt");
  Json items;
  call.database.transaction([&] {
    // A claim already granted to this receipt is answered again until the post is deleted, even once it has
    // expired: the game repeats a claim whose answer was lost at its next start, which may come later.
    const auto post = call.database.row(
        1,
        "SELECT items FROM posts WHERE id = ? AND recipient IN (?, ?) AND type = ? AND (expires > ? OR EXISTS"
        " (SELECT 1 FROM claims WHERE post = id AND account = ? AND receipt = ? AND receipt <> ''))",
        {id, kEveryone, call.account.id, typeOf(call), call.now.seconds(), call.account.id, receipt});
    if (!post) throw notFound("post");
    const bool first =
        call.database
            .integer("INSERT INTO claims VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING post",
                     {id, call.account.id, receipt})
            .has_value();
    const bool repeated =
        !first && !receipt.empty() &&
        call.database.integer("SELECT post FROM claims WHERE post = ? AND account = ? AND receipt = ?",
                              {id, call.account.id, receipt});
    // Another device of the account, or a copy of this one's folder, had the post under a receipt of its
    // own.
    if (!first && !repeated) throw Refusal(409, "AlreadyClaimed", "the post is already claimed");
    // Whatever could fail is done before the claim commits, so that a claim granted is always answered.
    items = Json::parse(post->text(0));
  });
  return {{"postItems", std::move(items)}};
}

void sendAdminPost(Database& database, std::int64_t recipient, const std::string& title,
                   const std::vector<PostItem>& items, Moment expires) {
  const auto shown = titleForPlayers(title);
  if (!shown) {
    throw badRequest(fmt::format("the title must be one line of 1 to {} characters", kMaxTitleCharacters));
  }
  if (const auto problem = problemWithItems(items)) throw badRequest(*problem);
  database.transaction([&] {
    database.run("INSERT INTO posts (recipient, type, title, items, expires) VALUES (?, 'admin', ?, ?, ?)",
                 {recipient, *shown, itemsText(items), expires.seconds()});
  });
}

std::optional<std::string> titleForPlayers(std::string_view title) {
  return lineForOthers(title, kMaxTitleCharacters);
}

std::optional<std::string> problemWithItems(const std::vector<PostItem>& items) {
  if (items.empty()) return "a post needs at least one item";
  for (const PostItem& item : items) {
    if (!isLine(item.id, kMaxItemIdCharacters)) return "an item's id must be one short line";
    if (std::ranges::find(wire::kPostItemIds, item.id) == std::end(wire::kPostItemIds)) {
      return fmt::format("the game credits no item {}, only {}", item.id,
                         fmt::join(wire::kPostItemIds, ", "));
    }
    if (item.count < 1 || item.count > kMaxItemCount) {
      return fmt::format("the count of {} must be a whole number from 1 to {}", item.id, kMaxItemCount);
    }
  }
  return {};
}

std::string itemsText(const std::vector<PostItem>& items) {
  Json list = Json::array();
  for (const PostItem& item : items) {
    // The game finds the id by its position, as the second member.
    list.push_back({{"item", {{"category", "goods"}, {"id", item.id}}}, {"itemCount", item.count}});
  }
  return list.dump();
}

void deleteExpiredPosts(Database& database, Moment now) {
  database.run("DELETE FROM claims WHERE post IN (SELECT id FROM posts WHERE expires <= ?)", {now.seconds()});
  database.run("DELETE FROM posts WHERE expires <= ?", {now.seconds()});
}

}  // namespace torimel::server
