/*
 * Checks how accounts come to be, prove who they are, and are limited or banned. Most calls go
 * through a device's backend as a game would make them. A test that has to choose the token or the
 * address hands a request straight to the service, and operator commands go through operate(). The
 * tests move time by assigning now_, so expiry and hourly limits need no waiting.
 */
#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "server/accounts.h"
#include "server/service_fixture.h"
#include "wire/id_token.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;

TEST_ON_BOTH_ENGINES(Accounts);

TEST_P(Accounts, TheIdentityFileIsTheAccount) {
  player("마법사");
  const fs::path file = scratch_.folder() / "마법사";
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // A copy of the file under another name signs in to the same account and finds its nickname. A
  // device without a file becomes a new account with none.
  fs::copy(file, scratch_.folder() / "copy");
  std::set<std::string> services;
  for (const auto& [identity, nickname] : {std::pair{"copy", "마법사"}, {"stranger", ""}}) {
    auto& other = device(identity);
    EXPECT_THAT(signIn(other), Succeeds());
    EXPECT_EQ(other.backend.nickname(), nickname);
    // Every sign-in names the database, which is the same however it is reached.
    EXPECT_THAT(other.backend.serviceId(), testing::MatchesRegex("[0-9]+"));
    services.insert(other.backend.serviceId());
  }
  EXPECT_EQ(services.size(), 1u);

  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the sign-in reads it. The 7 bytes found afterwards are "damaged" itself: the file was not
  // replaced by a new identity, which would lose the account.
  std::ofstream(file) << "damaged";
  EXPECT_THAT(device("마법사").gameServices.signIn().message, HasSubstr("damaged"));
  EXPECT_EQ(fs::file_size(file), 7u);
}

TEST_P(Accounts, ForgedAndStaleIdTokensAreRefused) {
  auto& victim = player("victim");
  const std::string own = victim.gameServices.idToken();
  const std::string other = player("forger").gameServices.idToken();
  // The third token joins the start of one player's token to the rest of another's, and the last
  // has something added at its end. Both are made of genuine parts, so the token has to be checked
  // as a whole.
  for (const std::string& token : Texts{"", "..", own.substr(0, 64) + other.substr(64), own + "00"}) {
    EXPECT_THAT(victim.backend.signInWithIdToken(token, ""), FailsWith("401", "BadUnauthorizedException"));
  }
  EXPECT_THAT(victim.backend.signInWithIdToken(own, ""), Succeeds());
  now_ = now_.after(11min);
  EXPECT_THAT(victim.backend.signInWithIdToken(own, ""), FailsWith("401", "out of date"));
  // A running game renews its session by itself, so time alone would not cause this. The refused
  // sign-in has ended the session from before.
  EXPECT_THAT(victim.backend.checkToken(), FailsWith("401", ""));
}

TEST_P(Accounts, ADevelopmentAccountNeedsItsPasswordAndNoSecretIsStored) {
  operate({"add-account", "dev"}, "open sesame\n");
  EXPECT_ANY_THROW(operate({"add-account", "dev"}, "takeover\n"));
  EXPECT_ANY_THROW(operate({"add-account", "other"}, ""));
  // The end of the line is not part of the password, whether it is a line feed, both characters or
  // missing, so the same password signs in below.
  operate({"add-account", "typed-on-crlf"}, "open sesame\r\n");
  operate({"add-account", "piped"}, "open sesame");

  Backend& backend = device("unused").backend;
  for (const char* id : {"typed-on-crlf", "piped"}) {
    EXPECT_THAT(backend.signInWithPassword(id, "open sesame"), Succeeds()) << id;
  }
  EXPECT_THAT(backend.signInWithPassword("dev", "takeover"), FailsWith("401", "BadUnauthorizedException"));
  EXPECT_THAT(backend.signInWithPassword("' OR ''='", ""), FailsWith("401", "BadUnauthorizedException"));

  const auto reply = service_.handle(
      {.path = std::string(wire::kSignInWithPassword), .body = R"({"id":"dev","password":"open sesame"})"});
  ASSERT_EQ(reply.status, 200);
  service_.operate([&](server::Database& database, server::Moment) {
    const auto stored =
        database.row(3, "SELECT password_hash, access_hash, refresh_hash FROM accounts, sessions");
    EXPECT_THAT(stored->text(0), testing::StartsWith("$argon2"));
    // The columns hold hashes. Finding either of them in the reply would mean that a token is
    // stored just as it is handed out.
    EXPECT_THAT(reply.body, Not(AnyOf(HasSubstr(stored->text(1)), HasSubstr(stored->text(2)))));
  });
}

// The time would tell which ids exist, if an unknown one were refused without the work of a check.
TEST_P(Accounts, EverySignInWithAPasswordChecksOneHash) {
  operate({"add-account", "dev"}, "open sesame\n");
  operate({"add-account", "banned"}, "open sesame\n");
  Backend& banned = device("banned").backend;
  banned.signInWithPassword("banned", "open sesame");
  banned.createNickname("banned");
  operate({"ban", "banned"});

  // The third value is the expected status, empty for success. A banned account with a wrong
  // password gets 401 like any other, so only someone who knows the password learns of the ban.
  const std::tuple<const char*, const char*, const char*> attempts[] = {
      {"dev", "open sesame", ""},       {"dev", "wrong", "401"},          {"nobody", "wrong", "401"},
      {"nobody", "open sesame", "401"}, {"banned", "open sesame", "403"}, {"banned", "wrong", "401"}};
  for (const auto& [id, password, status] : attempts) {
    // The counter is compared before and after, so only this attempt's work is measured. An
    // unknown id must also cost exactly one check.
    const std::int64_t before = server::passwordChecks();
    const BackendResult result = device("unused").backend.signInWithPassword(id, password);
    EXPECT_EQ(result.success ? "" : result.statusCode, status) << id << ' ' << password;
    EXPECT_EQ(server::passwordChecks() - before, 1) << id << ' ' << password;
  }
}

TEST_P(Accounts, TokensExpireButARunningGameStaysSignedIn) {
  auto& idle = player("idle");
  // This session is opened without the client, which would renew the access token by itself and
  // hide that it has expired.
  const auto session = JsonView::parse(
      service_
          .handle({.path = std::string(wire::kSignInWithIdToken),
                   .body = R"({"label":"","idToken":")" + idle.gameServices.idToken() + "\"}"})
          .body);
  const wire::Request check{
      .path = std::string(wire::kCheckToken), .token = session["accessToken"].text(), .body = "{}"};
  EXPECT_EQ(service_.handle(check).status, 200);
  now_ = now_.after(24h);
  EXPECT_EQ(service_.handle(check).status, 401);

  // The client refreshes by itself, as it must after the machine has slept.
  Backend& running = player("running").backend;
  // Four checks ten days apart keep this session alive for 40 days, so its use must extend it. The
  // idle player has made no call for 41 days by then, and even his refresh token has run out.
  for (int i = 0; i < 4; ++i) {
    now_ = now_.after(std::chrono::days{10});
    EXPECT_THAT(running.checkToken(), Succeeds());
  }
  EXPECT_THAT(idle.backend.refreshToken(), FailsWith("401", "expired"));
}

TEST_P(Accounts, NicknamesAreCheckedAndUnique) {
  player("taken");
  auto& fresh = device("fresh");
  signIn(fresh);
  // Fourteen Hangul syllables and five other characters, 19 in all, are accepted; the "x" added
  // below makes 20, which is too long.
  const std::string longest = "가나다라마바사아자차카타파하ab123";
  const std::tuple<std::string, const char*, const char*> refused[] = {
      {"taken", "409", "taken"},          {"", "400", "empty"},    {" a", "400", "blank"},
      {longest + "x", "400", "too long"}, {"ㅋ", "400", "Hangul"}, {"<b>", "400", "Hangul"}};
  for (const auto& [nickname, status, words] : refused) {
    EXPECT_THAT(fresh.backend.createNickname(nickname), FailsWith(status, words));
  }
  EXPECT_THAT(fresh.backend.createNickname(longest), Succeeds());
  // Asking again for the name one already has succeeds, so a repeated request does no harm.
  // Another name is refused, and the search below shows that it was not taken on the way.
  EXPECT_THAT(fresh.backend.createNickname(longest), Succeeds());
  EXPECT_THAT(fresh.backend.createNickname("second"), FailsWith("409", "already"));
  EXPECT_THAT(finish(fresh.backend.findUser("second")), FailsWith("404", "gamer not found"));
  EXPECT_THAT(fresh.backend.registerPushToken("device"), Succeeds());
}

// Each account may fill its share of the storage, so an address makes only so many of them in an hour. A
// player who has his account signs in from anywhere, and the game's own process makes as many as it likes.
TEST_P(Accounts, AnAddressMakesOnlySoManyAccountsAnHour) {
  int devices = 0;
  // Without a device number each call is a new device and so a new account. With the number of an
  // earlier one it signs in to that account again.
  const auto signIn = [&](const std::string& address, int device = -1) {
    wire::IdentitySeed seed{};
    // The digits of the number are written over a zeroed seed, so different numbers give different
    // identities.
    std::ranges::copy(std::to_string(device < 0 ? ++devices : device), seed.begin());
    const wire::Request request{
        .path = std::string(wire::kSignInWithIdToken),
        .body = R"({"label":"","idToken":")" + wire::makeIdToken(seed, now_.utc) + R"("})",
        .address = address};
    return service_.handle(request).status;
  };
  const std::int64_t limit = server::ServiceSettings::load().accountsPerAddressPerHour;
  // With a limit of 1, makeAll would use only the first of the two IPv6 addresses, and their
  // common share would go untested.
  ASSERT_GT(limit, 1);
  const auto makeAll = [&](const std::vector<std::string>& addresses) {
    for (std::int64_t i = 0; i < limit; ++i) ASSERT_EQ(signIn(addresses[i % addresses.size()]), 200) << i;
  };

  makeAll({"203.0.113.7"});
  // The number of the last device that got an account, used below to sign in from an address whose
  // share is used up.
  const int first = devices;
  // A refusal waits for no other write, such as a save that holds a lock.
  {
    // The lock is held only inside these braces, as the sign-ins further down have to write. A
    // refusal that waited for it would take longer than half the patience allowed here.
    const HeldLock lock(scratch_.location());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(signIn("203.0.113.7"), 429);
    EXPECT_LT(std::chrono::steady_clock::now() - start, server::kPlayersPatience / 2);
  }
  // An IPv6 line has the whole of the first half of its address, and one address can have two forms.
  makeAll({"2001:db8:1:2::1", "2001:db8:1:2:ab:cd:ef:1"});
  // The third address is the first in hexadecimal: cb is 203, 00 is 0, 71 is 113 and 07 is 7. The
  // last shares the first four groups with the two IPv6 addresses used above.
  for (const char* address :
       {"203.0.113.7", "::ffff:203.0.113.7", "::ffff:cb00:7107", "2001:db8:1:2:ffff::"}) {
    EXPECT_EQ(signIn(address), 429) << address;
  }
  EXPECT_EQ(signIn("203.0.113.7", first), 200);
  for (const char* address : {"203.0.113.8", "2001:db8:1:3::1"}) EXPECT_EQ(signIn(address), 200) << address;
  // The loop runs to the limit inclusive, one more than an address would be allowed.
  for (std::int64_t i = 0; i <= limit; ++i) EXPECT_EQ(signIn(""), 200);

  now_ = now_.after(1h);
  makeAll({"203.0.113.7"});
  EXPECT_EQ(signIn("203.0.113.7"), 429);
  // Accounts made in what is now the future do not hold an address back for as long as the clock is behind.
  now_ = now_.after(-std::chrono::days{2});
  EXPECT_EQ(signIn("203.0.113.7"), 200);

  // Sign-ins at the same moment are counted one after another.
  std::atomic<std::int64_t> made = 0;
  std::vector<std::jthread> atOnce;
  for (std::int64_t i = 0; i < 3 * limit; ++i) {
    // The number is drawn on the main thread and copied into the thread's own variable. Leaving it
    // to signIn would have the threads change the shared counter at the same time.
    atOnce.emplace_back([&, device = ++devices] { made += signIn("198.51.100.1", device) == 200; });
  }
  // A jthread joins when it is destroyed, so clearing the vector waits for all the sign-ins before
  // the count is read.
  atOnce.clear();
  EXPECT_EQ(made, limit);
}

TEST_P(Accounts, ABanOutlastsSavesAndShutsThePlayerOut) {
  auto& cheat = player("cheat");
  auto& honest = player("honest");
  postPower(cheat, 9);
  postPower(honest, 1);
  joinChat(cheat);
  EXPECT_THAT(operate({"post", "--all", "--title", "gift", "--item", "gold=1", "--item", "diamond=2"}),
              HasSubstr("\"gift\" (gold 1, diamond 2) to every player: the 2 who are not banned"));
  const auto post = cheat.backend.listPosts(PostType::Admin, 1).body["postList"][0]["inDate"].text();
  // Saves a row that claims no ban, then reads back what the server holds. It must be 1 during the
  // ban whatever the game saves, and 0 again once the ban is lifted.
  const auto banindex = [&] {
    cheat.backend.insertRow("rankdata", {{"insideid", "a"}, {"banindex", 0}});
    return cheat.backend.ownRows("rankdata", "insideid").body["rows"][0]["banindex"]["N"].integer();
  };

  EXPECT_THAT(operate({"ban", "cheat"}), HasSubstr("Banned cheat"));
  // Banning twice is not an error; the answer only says that nothing has changed.
  EXPECT_THAT(operate({"ban", "cheat"}), HasSubstr("cheat was banned already"));
  EXPECT_EQ(banindex(), 1);
  EXPECT_THAT(postPower(cheat, 9), FailsWith("403", "BadPlayer"));
  EXPECT_THAT(cheat.backend.claimPost(PostType::Admin, post), FailsWith("403", "BadPlayer"));
  EXPECT_THAT(signIn(device("cheat")), FailsWith("403", "BadPlayer"));
  EXPECT_THAT(cheat.backend.refreshToken(), FailsWith("403", "BadPlayer"));
  cheat.chat.send("hello");
  // The player was in the chat before the ban, so being connected already must not let his message
  // through.
  EXPECT_THAT(hear(cheat), ElementsAre("(refused)"));
  joinChat(cheat);
  EXPECT_THAT(cheat.chat.poll(), ElementsAre(Field(&ChatEvent::error, HasSubstr("BadPlayer"))));
  // The banned player had the higher score, 9 against 1, so the honest one is first only if the
  // other has left the ranking. The total of 1 shows the same.
  const JsonView rank = honest.backend.ownRank("power").body;
  EXPECT_EQ(rank["rows"][0]["rank"]["N"].integer(), 1);
  EXPECT_EQ(rank["totalCount"].integer(), 1);

  EXPECT_THAT(operate({"unban", "cheat"}), HasSubstr("Lifted the ban on cheat"));
  EXPECT_THAT(cheat.backend.refreshToken(), Succeeds());
  EXPECT_EQ(banindex(), 0);
  // The gift was sent before the ban. The refused claim must not have used it up, so it can still
  // be claimed now.
  EXPECT_THAT(cheat.backend.claimPost(PostType::Admin, post), Succeeds());
}

}  // namespace
}  // namespace torimel
