/*
 * Checks the life of a post, from sending through listing and claiming to expiry, once per storage
 * engine. Posts come from operator commands or from finished ranking days; players then list and
 * claim them through their own backend clients. The fixture's now_ is the service's clock, so a
 * test makes time pass by assigning to it, and that is how posts expire and rewards fall due.
 * Refusals are told apart by status code and a word of the message.
 */
#include <atomic>
#include <thread>

#include "server/service_fixture.h"

namespace torimel {
namespace {

TEST_ON_BOTH_ENGINES(Posts);

std::vector<JsonView> postsOf(ServiceClients& player) {
  return player.backend.listPosts(PostType::Admin, 100).body["postList"].elements();
}

TEST_P(Posts, ReachOnlyTheirRecipientUntilTheyExpire) {
  auto& owner = player("owner");
  auto& other = player("other");
  operate({"post", "--all", "--title", "모두에게", "--item", "gold=1", "--days", "1"});
  // Every player reads the title, so it keeps no mark that would turn the text around it.
  operate({"post", "--to", "owner", "--title", "\u202E선물\uFEFF", "--item", "diamond=300", "treasurekey=5"});
  const auto posts = postsOf(owner);
  ASSERT_EQ(posts.size(), 2u);
  // The newest post comes first, and the two marks around its title are gone. Sent without --days,
  // it lasts seven days from the fixture's start at 09:00 on 10 March.
  EXPECT_EQ(posts[0]["title"].text(), "선물");
  EXPECT_EQ(posts[0]["expirationDate"].text(), "2026-03-17T09:00:00.000+09:00");
  EXPECT_EQ(postsOf(other).size(), 1u);

  const std::string gift = posts[0]["inDate"].text();
  // Wrong player and wrong type get the same refusal, and neither attempt may use the post up,
  // since the owner's claim comes after them.
  EXPECT_THAT(other.backend.claimPost(PostType::Admin, gift), FailsWith("404", "post"));
  EXPECT_THAT(owner.backend.claimPost(PostType::Ranking, gift), FailsWith("404", "post"));
  const JsonView items = owner.backend.claimPost(PostType::Admin, gift).body["postItems"];
  EXPECT_EQ(items.dump(), posts[0]["items"].dump());
  EXPECT_EQ(items[1]["item"][1].text(), "treasurekey");
  EXPECT_EQ(items[1]["itemCount"].integer(), 5);

  const std::string shared = posts[1]["inDate"].text();
  // A post to all is claimed per player, so this claim leaves the owner's still listed.
  EXPECT_THAT(other.backend.claimPost(PostType::Admin, shared), Succeeds());
  EXPECT_THAT(postsOf(other), IsEmpty());
  EXPECT_EQ(postsOf(owner).size(), 1u);
  // Exactly 24 hours is already too late for a one-day post.
  now_ = now_.after(24h);
  EXPECT_THAT(owner.backend.claimPost(PostType::Admin, shared), FailsWith("404", "post"));
  EXPECT_THAT(postsOf(owner), IsEmpty());
}

// The game repeats a claim whose answer was lost, perhaps only at its next start, once the post has expired.
// Another device of the account makes a claim with a receipt of its own, and is told that the post is had.
TEST_P(Posts, AClaimIsAnsweredAgainOnlyForItsOwnReceiptEvenOnceThePostHasExpired) {
  auto& owner = player("owner");
  operate({"post", "--all", "--title", "선물", "--item", "gold=1", "--days", "1"});
  const std::string gift = postsOf(owner).at(0)["inDate"].text();
  // The first round meets a live post, so a foreign or empty receipt gets 409; 25 hours later the
  // one-day post has expired and the same receipts get 404. Receipt "one" claims in the first
  // round and is answered again in the second.
  for (const auto& [status, words] : {std::pair("409", "already claimed"), std::pair("404", "post")}) {
    EXPECT_THAT(owner.backend.claimPost(PostType::Admin, gift, "one"), Succeeds());
    for (const char* receipt : {"another", ""})
      EXPECT_THAT(owner.backend.claimPost(PostType::Admin, gift, receipt), FailsWith(status, words));
    now_ = now_.after(25h);
  }
}

// The items are read before the claim commits, so a post whose items cannot be read stays unclaimed, and the
// failure is not taken for a refusal.
TEST_P(Posts, AClaimWhoseItemsCannotBeReadIsNotGranted) {
  auto& owner = player("owner");
  operate({"post", "--all", "--title", "선물", "--item", "gold=1"});
  const std::string gift = postsOf(owner).at(0)["inDate"].text();
  // Writes to the table directly and to every row, which suits a test with a single post.
  const auto setItems = [&](std::string_view items) {
    service_.operate([&](server::Database& database, server::Moment) {
      database.transaction([&] { database.run("UPDATE posts SET items = ?", {items}); });
    });
  };
  setItems("[{\"item\":");
  const BackendResult failed = owner.backend.claimPost(PostType::Admin, gift);
  EXPECT_FALSE(failed.success);
  EXPECT_NE(failed.outcome, wire::Outcome::NotDone);
  // Success after the repair shows that the failed claim left no mark.
  setItems(R"([{"item":{"category":"goods","id":"gold"},"itemCount":1}])");
  EXPECT_THAT(owner.backend.claimPost(PostType::Admin, gift), Succeeds());
}

TEST_P(Posts, ConcurrentDevicesGetEachRewardOnce) {
  std::vector<ServiceClients*> devices;
  for (int i = 0; i < 8; ++i) devices.push_back(&player("owner"));
  postPower(*devices[0], 1);
  // A score on 10 March and a clock at 15 March leave five finished days, 10 to 14, each with one
  // reward.
  now_ = now_.after(std::chrono::days{5});

  std::atomic<int> claims = 0;
  {
    // The jthreads join when this block ends, so claims is final before it is compared.
    std::vector<std::jthread> threads;
    for (ServiceClients* device : devices) {
      threads.emplace_back([&claims, &backend = device->backend] {
        for (const auto& post : backend.listPosts(PostType::Ranking, 10).body["postList"].elements()) {
          claims += backend.claimPost(PostType::Ranking, post["inDate"].text()).success;
        }
      });
    }
  }
  EXPECT_EQ(claims, 5);
}

TEST_P(Posts, ABadCommandSendsNothing) {
  auto& owner = player("owner");
  // Among these are a title of invalid UTF-8, one that is empty once its mark is removed, a count
  // one above the 32-bit maximum of 2147483647, and a misspelt item beside a good one.
  const Texts commands[] = {{"post", "--title", "t", "--item", "gold=1"},
                            {"post", "--all", "--to", "owner", "--title", "t", "--item", "gold=1"},
                            {"post", "--to", "nobody", "--title", "t", "--item", "gold=1"},
                            {"post", "--all", "--title", "\xFF", "--item", "gold=1"},
                            {"post", "--all", "--title", "a\u2028b", "--item", "gold=1"},
                            {"post", "--all", "--title", "\u202E", "--item", "gold=1"},
                            {"post", "--all", "--title", "t", "--item", "gold=1", "gold"},
                            {"post", "--all", "--title", "t", "--item", "gold=-1"},
                            {"post", "--all", "--title", "t", "--item", "gold=2147483648"},
                            {"post", "--all", "--title", "t", "--item", "gold=1", "--days", "0"},
                            {"post", "--all", "--title", "t", "--item", "gold=1", "--unknown"},
                            {"post", "--to", "owner", "--title", "t", "--item", "gold=1", "dimond=300"},
                            {"serve"},
                            {}};
  for (const Texts& command : commands) {
    EXPECT_THROW(operate(command), std::runtime_error) << testing::PrintToString(command);
  }
  // The game would take an item it does not know for nothing, and the post would be gone.
  EXPECT_THAT(
      [&] {
        operate({"post", "--all", "--title", "t", "--item", "diamonds=1"});
      },
      testing::ThrowsMessage<std::runtime_error>(HasSubstr("the game credits no item diamonds")));
  EXPECT_THAT(
      [&] {
        operate({"ban", "nobody"});
      },
      testing::ThrowsMessage<std::runtime_error>(HasSubstr("nobody")));
  // Many of the commands above address everyone or the owner, so an empty list shows that none of
  // those was carried out in part.
  EXPECT_THAT(postsOf(owner), IsEmpty());
}

}  // namespace
}  // namespace torimel
