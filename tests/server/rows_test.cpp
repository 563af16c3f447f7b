/*
 * Checks what the service stores and gives back when players insert rows and log entries, and what
 * its two pages say, on both database engines. A test has a service, a movable clock and an empty
 * database of its own. Calls mostly go through a signed-in player's backend, so one check covers
 * the client, the wire format and the storage together. Malformed bodies go straight to the
 * service instead, and what a reply cannot show is read from the database.
 */
#include <atomic>
#include <cmath>
#include <thread>

#include "server/service_fixture.h"

namespace torimel {
namespace {

// The macro makes Rows another name for ServiceTest and runs the TEST_P(Rows, ...) tests below
// once for SQLite and once for PostgreSQL.
TEST_ON_BOTH_ENGINES(Rows);

TEST_P(Rows, ComeBackTypedNewestFirstAndOnlyToTheirOwner) {
  Backend& backend = player("owner").backend;
  // Quotes, an SQL statement and several styles of placeholder must come back as plain letters.
  // The NUL is appended on its own because one inside the literal would end the string there.
  const std::string text = std::string("gold║1◙'); DROP TABLE game_rows; -- :p1 ? \\\"") + '\0';
  backend.insertRow("privatedata", {{"intData", "older"}});
  const auto inserted =
      backend.insertRow("privatedata", {{"intData", text}, {"i", -5}, {"f", 0.1f}, {"huge", INFINITY}});
  backend.insertRow("privatedata", {{"intData", ""}});
  backend.insertRow("privatedata", {});
  backend.insertRow("publicdata", {{"intData", "another table"}});

  // The two newest rows have no text under intData, one being empty and one lacking the column,
  // and are passed over. So a limit of 1 gives the row with the odd text, and the default limit
  // gives that row and the older one, 2 in all.
  const auto rows = backend.ownRows("privatedata", "intData", 1).body["rows"].elements();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["inDate"]["S"].text(), inserted.inDate);
  EXPECT_EQ(rows[0]["intData"][0].text(), text);
  EXPECT_EQ(rows[0]["i"]["N"].integer(), -5);
  EXPECT_EQ(rows[0]["f"]["N"].number(), 0.1f);
  EXPECT_EQ(rows[0]["huge"]["N"].number(), INFINITY);
  EXPECT_EQ(backend.ownRows("privatedata", "intData").body["rows"].elements().size(), 2u);
  EXPECT_EQ(player("other").backend.ownRows("privatedata", "intData").body.dump(), R"({"rows":[]})");
}

// A save that names the copy that it was made on top of is stored only on top of that copy, so that two
// devices that saved on top of the same one cannot both be stored, even at once.
TEST_P(Rows, ASaveOnTopOfACopyIsStoredOnlyWhileThatCopyIsTheNewest) {
  // Both clients use the identity name "owner", so they sign in to one account as two devices.
  Backend& first = player("owner").backend;
  ServiceClients& another = device("owner");
  ASSERT_THAT(signIn(another), Succeeds());
  Backend& second = another.backend;
  // The third argument names the copy that must still be the newest. Once b is stored on top of a,
  // c on top of a comes too late.
  EXPECT_THAT(first.insertRow("privatedata", {{"copy", "a"}}, "not there"), FailsWith("409", "another copy"));
  EXPECT_THAT(first.insertRow("privatedata", {{"copy", "a"}}, ""), Succeeds());
  EXPECT_THAT(second.insertRow("privatedata", {{"copy", "b"}}, ""), FailsWith("409", "another copy"));
  EXPECT_THAT(second.insertRow("privatedata", {{"copy", "b"}}, "a"), Succeeds());
  EXPECT_THAT(first.insertRow("privatedata", {{"copy", "c"}}, "a"), FailsWith("409", "another copy"));
  // A save that names no copy is stored as ever, and the other tables are apart.
  EXPECT_THAT(first.insertRow("privatedata", {{"copy", "d"}}), Succeeds());
  EXPECT_THAT(first.insertRow("rankdata", {}, ""), Succeeds());

  std::atomic<int> stored = 0;
  {
    // The threads are joined when this vector goes at the end of the block, so the count is final
    // when it is checked.
    std::vector<std::jthread> devices;
    for (Backend* backend : {&first, &second}) {
      devices.emplace_back([&, backend] {
        // All ten calls name d. The first one stored makes e the newest, so the other nine must
        // fail; each result adds 0 or 1.
        for (int n = 0; n < 5; ++n) stored += backend->insertRow("privatedata", {{"copy", "e"}}, "d").success;
      });
    }
  }
  EXPECT_EQ(stored, 1);

  // The row says when it was stored.
  const JsonView newest = first.ownRows("privatedata", "copy", 1).body["rows"][0];
  EXPECT_EQ(newest["copy"]["S"].text(), "e");
  EXPECT_EQ(newest["stored"]["N"].text(), std::to_string(now_.seconds()));
}

TEST_P(Rows, OnlyTheNewestAreKept) {
  Backend& other = player("other").backend;
  // This row and the one in publicdata are older than the 25 below, so they would be the first to
  // go if the bound were counted across accounts or tables.
  other.insertRow("privatedata", {{"n", 0}});
  Backend& backend = player("owner").backend;
  backend.insertRow("publicdata", {{"n", 0}});
  for (int n = 1; n <= 25; ++n) backend.insertRow("privatedata", {{"n", n}});

  const auto rows = backend.ownRows("privatedata", "n", 99).body["rows"].elements();
  // Of n from 1 to 25, the rows from 6 to 25 stay. The limit of 99 is above that count, so it is
  // not what cuts the list.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front()["n"]["N"].integer(), 25);
  EXPECT_TRUE(backend.ownRows("publicdata", "n").body["rows"][0].exists());
  EXPECT_TRUE(other.ownRows("privatedata", "n").body["rows"][0].exists());
}

// A reply has a bound in bytes, as a row has, however many of the largest rows an account asks for.
TEST_P(Rows, AReplyStopsShortOfItsBoundButHoldsTheNewestRow) {
  // Rows of a third of the bound fill it to within what the reply adds to each.
  for (const auto& [owner, letters] :
       {std::pair{"large", wire::kMaxRowBytes - 100}, {"third", wire::kMaxReplyBytes / 3 - 40}}) {
    SCOPED_TRACE(letters);
    Backend& backend = player(owner).backend;
    const std::string large(letters, 'x');
    for (int n = 1; n <= 5; ++n)
      ASSERT_THAT(backend.insertRow("privatedata", {{"n", n}, {"s", large}}), Succeeds());

    // The limit would let all five rows through, so it cannot be what shortens the reply.
    const BackendResult result = backend.ownRows("privatedata", "s", 99);
    const auto rows = result.body["rows"].elements();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()["n"]["N"].integer(), 5);
    EXPECT_LE(result.body.dump().size(), wire::kMaxReplyBytes);
  }
}

TEST_P(Rows, BadRequestsAreRefusedAndStoreNothing) {
  auto& owner = player("owner");
  EXPECT_THAT(owner.backend.insertRow("accounts", {}), FailsWith("404", "table not found"));
  EXPECT_THAT(owner.backend.insertRow("privatedata", {{"a", std::string(410'000, 'x')}}),
              FailsWith("413", ""));
  // The tests above ask for 99 and are served, so 100 is the lowest limit refused.
  EXPECT_THAT(owner.backend.ownRows("privatedata", "a", 100), FailsWith("400", "bad limit"));
  EXPECT_THAT(owner.backend.insertLog("mycash", {{"a", std::string(4'100, 'x')}}), FailsWith("413", "4 KB"));
  EXPECT_THAT(owner.backend.insertLog("other", {}), FailsWith("404", "log"));
  EXPECT_THAT(device("stranger").backend.insertRow("privatedata", {}), FailsWith("401", ""));

  // Signs in by hand for a token, so that the bodies below are refused for what they hold and not
  // with a 401.
  const auto session =
      service_.handle({.path = std::string(wire::kSignInWithIdToken),
                       .body = R"({"label":"","idToken":")" + owner.gameServices.idToken() + "\"}"});
  const auto row = [](const std::string& columns) {
    return R"({"table":"privatedata","columns":)" + columns + "}";
  };
  // In order: nothing, cut-off JSON, a list for an object, a table that is no text, no columns,
  // columns as a list, a value without a type, a number that is none, an unknown type, two types
  // at once, a byte that is not UTF-8, and brackets nested 400,000 deep.
  for (const std::string& body :
       Texts{"", "{", "[]", R"({"table":7,"columns":{}})", R"({"table":"privatedata"})", row("[]"),
             row(R"({"a":1})"), row(R"({"a":{"N":"one"}})"), row(R"({"a":{"X":"1"}})"),
             row(R"({"a":{"S":"","N":"1"}})"), row("{\"a\":{\"S\":\"\xFF\"}}"),
             row(R"({"a":{"S":)" + std::string(400'000, '[') + std::string(400'000, ']') + "}}")}) {
    const auto reply = service_.handle({.path = std::string(wire::kInsertRow),
                                        .token = JsonView::parse(session.body)["accessToken"].text(),
                                        .body = body});
    // One body is 800 KB long, so a failure prints only its start.
    EXPECT_EQ(reply.status, 400) << body.substr(0, 80);
  }

  // Log entries lie in the same table as rows, so the count of 1 is this entry alone and the
  // refused calls left nothing.
  EXPECT_THAT(owner.backend.insertLog("mycash", {{"닉네임", "owner"}}), Succeeds());
  service_.operate([](server::Database& database, server::Moment) {
    EXPECT_EQ(database.integer("SELECT COUNT(*) FROM game_rows"), 1);
  });
}

// A client can write as fast as it likes, but an account keeps only its newest entries of each kind.
TEST_P(Rows, AnAccountKeepsABoundedNumberOfLogEntries) {
  Backend& backend = player("owner").backend;
  const std::string entry(4'000, 'x');
  for (int n = 0; n < 1'005; ++n)
    ASSERT_THAT(backend.insertLog("mycash", {{"n", n}, {"e", entry}}), Succeeds());
  service_.operate([](server::Database& database, server::Moment) {
    const auto kept = database.row(2, "SELECT COUNT(*), SUM(LENGTH(content)) FROM game_rows");
    // 1,005 entries went in, so n from 0 to 4 are gone and the oldest one left has n 5.
    EXPECT_EQ(kept->integer(0), 1'000);
    EXPECT_LE(kept->integer(1), 1'000 * std::int64_t{wire::kMaxLogEntryBytes});
    EXPECT_THAT(database.row(1, "SELECT content FROM game_rows ORDER BY id LIMIT 1")->text(0),
                HasSubstr(R"("n":{"N":"5"})"));
  });
}

// Pages is the same fixture under a second name, which needs its own instantiation because
// GoogleTest goes by the suite name.
TEST_ON_BOTH_ENGINES(Pages);

TEST_P(Pages, GiveTheLocalTimeAndTheOperatorsStatus) {
  auto& visitor = device("visitor");
  // The clock starts at 9:00 on 10 March, so 15 hours and 7 seconds take it past midnight, and the
  // date must change with the time.
  now_ = now_.after(15h + 7s);
  EXPECT_THAT(readPage(visitor, wire::kClockPage).body, HasSubstr("<body>3-11/00:00:07<time>2026</time>"));
  EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "1");
  EXPECT_EQ(operate({"status", "-1"}), "Changed the status from 1 to -1");
  EXPECT_EQ(operate({"status", "-1"}), "The status was -1 already");
  EXPECT_ANY_THROW(operate({"status", "soon"}));
  EXPECT_EQ(readPage(visitor, wire::kStatusPage).body, "-1");
}

}  // namespace
}  // namespace torimel
