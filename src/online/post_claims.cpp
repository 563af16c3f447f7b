#include "online/post_claims.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <ranges>

#include "online/cloud_save.h"
#include "online/noted_requests.h"
#include "online/service.h"
#include "store/smart_security.h"
#include "wire/outcome.h"

namespace torimel {
namespace {

constexpr std::pair<std::string_view, Currency> kItemIds[] = {
    {"diamond", Currency::Diamond},
    {"gold", Currency::Gold},
    {"upgradestone", Currency::UpgradeStone},
    {"aceupgradestone", Currency::AceUpgradeStone},
    {"treasurekey", Currency::TreasureKey},
    {"deongeonkey", Currency::DeongeonKey},
    {"acechdnjfstone", Currency::AceChdnjfStone},
    {"ele0count", shardOf(0)},
    {"ele1count", shardOf(1)},
    {"ele2count", shardOf(2)},
    {"ele3count", shardOf(3)},
    {"ele4count", shardOf(4)},
    {"guildstone", Currency::GuildStone},
    {"pvpstone", Currency::PvpStone},
};

// The service refuses a post of any item that is not here.
static_assert(std::ranges::equal(kItemIds | std::views::keys, wire::kPostItemIds));

std::optional<Currency> currencyOf(std::string_view itemId) {
  for (const auto& [id, currency] : kItemIds) {
    if (id == itemId) return currency;
  }
  return {};
}

// The claims that got no sound answer. The service may have granted them all the same.
NotedRequests unansweredClaims("unansweredclaims");

// The posts of this service that this device was credited for, newest last, as [post, expires]. The service
// keeps a post's claims only as long as it keeps its backup: one restored from an older backup lists again
// the posts claimed since.
constexpr const char* kCreditedNote = "creditedposts";
// Far more than the box ever lists at once, which is all that can come back.
constexpr std::size_t kCreditedKept = 1000;

// A claim noted before receipts had expiry dates in them lacks one, and is taken for any claim of its post.
nlohmann::json noteOf(const PostClaim& claim) {
  nlohmann::json note = {static_cast<int>(claim.type), claim.post, claim.receipt};
  if (!claim.expires.empty()) note.push_back(claim.expires);
  return note;
}

std::optional<PostClaim> claimIn(const nlohmann::json& note) {
  if (!note.is_array() || note.size() < 3 || note.size() > 4 || !note[0].is_number_integer()) return {};
  const int type = note[0].get<int>();
  if ((type != 0 && type != 1) || !note[1].is_string() || !note[2].is_string()) return {};
  if (note.size() == 4 && !note[3].is_string()) return {};
  return PostClaim{static_cast<PostType>(type), note[1].get<std::string>(),
                   note.size() == 4 ? note[3].get<std::string>() : "", note[2].get<std::string>()};
}

nlohmann::json creditedPosts() { return readNoteList(SmartSecurity::GetNote(kCreditedNote)); }

bool wasCredited(const PostClaim& claim) {
  return std::ranges::any_of(creditedPosts(), [&](const nlohmann::json& post) {
    return post.is_array() && post.size() == 2 && post[0] == claim.post &&
           (post[1] == claim.expires || post[1] == "" || claim.expires.empty());
  });
}

// Lands with the items, in the step's commit.
void noteCredited(const PostClaim& claim) {
  nlohmann::json posts = creditedPosts();
  posts.push_back({claim.post, claim.expires});
  if (posts.size() > kCreditedKept) posts.erase(posts.begin(), posts.end() - kCreditedKept);
  SmartSecurity::SetNote(kCreditedNote, posts.dump());
}

// 128 bits from the system's own source, never from the game's seeded numbers: two copies of one folder, or
// two games started from one seed, must not make the same receipt.
std::string newReceipt() {
  std::random_device source;
  std::string receipt;
  for (int i = 0; i < 4; ++i) receipt += fmt::format("{:08x}", source());
  return receipt;
}

}  // namespace

std::optional<std::vector<mailitembox>> readPostItems(const JsonView& list) {
  if (!list.isArray()) return {};
  std::vector<mailitembox> items;
  for (const JsonView& item : list.elements()) {
    const JsonView countField = item["itemCount"];
    const auto count = countField.isNumber() ? countField.integer() : std::nullopt;
    if (!count || *count < 1 || !item["item"][1].isText()) return {};
    items.push_back({currencyOf(item["item"][1].text()), *count});
  }
  return items;
}

namespace post_claims {

PostClaim of(PostType type, const std::string& post, const std::string& expires) {
  for (const PostClaim& claim : unanswered()) {
    if (claim.type == type && claim.post == post) return claim;
  }
  return {type, post, expires, newReceipt()};
}

std::vector<PostClaim> unanswered() {
  std::vector<PostClaim> claims;
  for (const nlohmann::json& note : unansweredClaims.list()) {
    if (auto claim = claimIn(note)) claims.push_back(std::move(*claim));
  }
  return claims;
}

void letGoOfListed(const std::vector<std::string>& listedPosts) {
  for (const PostClaim& claim : unanswered()) {
    if (std::ranges::count(listedPosts, claim.post) > 0) unansweredClaims.settle(noteOf(claim));
  }
}

ClaimOutcome make(const PostClaim& claim) {
  const nlohmann::json note = noteOf(claim);
  const bool repeat = unansweredClaims.lists(note);
  if (!unansweredClaims.noteBeforeSending(note)) return ClaimOutcome::NotMade;

  const BackendResult result = backend().claimPost(claim.type, claim.post, claim.receipt);
  const auto items = readPostItems(result.body["postItems"]);
  // A refusal says that nothing was granted. Anything else, from no answer at all to one whose items cannot
  // be read, leaves the claim in doubt.
  if (!items && result.outcome != wire::Outcome::NotDone) return ClaimOutcome::InDoubt;
  // A refusal of a claim made again says only that nothing was granted this time. Whether the claim in doubt
  // was, only the service's word on the post tells: that it is not there, or is another receipt's. A repeat
  // that never left, or that a busy service turned away, leaves the claim in doubt.
  if (!items && repeat && result.statusCode != "404" && result.statusCode != "409")
    return ClaimOutcome::InDoubt;
  unansweredClaims.settle(note);
  if (!items) return result.statusCode == "409" ? ClaimOutcome::AlreadyClaimed : ClaimOutcome::Refused;
  if (wasCredited(claim)) return ClaimOutcome::AlreadyClaimed;

  for (const auto& [currency, count] : *items) {
    if (currency) grant(*currency, static_cast<float>(count));
  }
  noteCredited(claim);
  cloud().saveSoon();
  return ClaimOutcome::Credited;
}

}  // namespace post_claims
}  // namespace torimel
