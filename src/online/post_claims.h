// How a post is claimed, so that its items are credited once, whatever becomes of the claim's answer, of the
// game, or of what the service remembers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/backend.h"
#include "store/currency.h"

namespace torimel {

// One of a post's items.
struct mailitembox {
  // Nothing for an item that the game does not know.
  std::optional<Currency> currency;
  int count = 0;
};

// A post gives at least one of each of its items, so nothing for a list in which any count is not a whole
// number from 1.
std::optional<std::vector<mailitembox>> readPostItems(const JsonView& list);

// A claim of a post. Its receipt is its own: the service answers a claim made again with the same receipt
// with what it granted, and turns down any other claim of a post that the account has had, so that a post
// claimed on one device is not granted on another, nor on a copy of this device's folder.
struct PostClaim {
  PostType type = PostType::Admin;
  std::string post, expires;  // The post's "inDate" and "expirationDate".
  std::string receipt;
};

enum class ClaimOutcome {
  Credited,
  // The account had the post already, on this device or another: nothing is credited.
  AlreadyClaimed,
  Refused,
  // No sound answer came, so the claim is made again at the next chance.
  InDoubt,
  // The claim could not be noted, so it was not made.
  NotMade,
};

// The claims of posts waiting in the box, and those whose answers never came, which are kept beside the store
// until the service answers them.
namespace post_claims {

// A new claim of the post, or, if a claim of it is in doubt, that one.
PostClaim of(PostType type, const std::string& post, const std::string& expires);
std::vector<PostClaim> unanswered();
// A post that the service still lists was not granted, so its claims in doubt are let go.
void letGoOfListed(const std::vector<std::string>& listedPosts);

// Notes the claim on file before it leaves. Its note goes only with a sound answer, and then in the commit
// that holds the items that the answer credits; a post that this device was credited for once, even by a
// service that has since forgotten it, is not credited again.
ClaimOutcome make(const PostClaim& claim);

}  // namespace post_claims
}  // namespace torimel
