/*
 * Signs players in and keeps their sessions, nicknames and push tokens in the database. Both ways
 * of signing in end in openSession, which hands out an access token and a refresh token but stores
 * only their hashes. authenticate later turns an access token back into an Account, and
 * refreshToken replaces the access token of a session it finds by the refresh token. Requests that
 * cannot be met end in a thrown refusal, not in a return value.
 */
#include "server/accounts.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <nlohmann/json.hpp>

#include "server/network_address.h"
#include "server/text.h"
#include "wire/id_token.h"
#include "wire/messages.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

// Both count from the sign-in or its latest refresh.
constexpr std::chrono::hours kAccessLifetime{24};
constexpr std::chrono::days kRefreshLifetime{30};

constexpr std::chrono::hours kNewAccountsWindow{1};

constexpr std::int64_t kSessionsPerAccount = 10;
constexpr std::size_t kMaxNicknameCharacters = wire::kMaxNicknameCharacters;
constexpr std::size_t kMaxLabelCharacters = 64;
constexpr std::size_t kMaxPushTokenCharacters = 512;

std::string newToken() {
  std::array<unsigned char, 32> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  return wire::toHex(bytes);
}

// A token is long and random, so a fast hash without a salt is enough.
std::string hashOf(std::string_view token) {
  std::array<unsigned char, crypto_generichash_BYTES> hash;
  // Without a key or salt the same token gives the same hash each time, which is what lets a
  // session be looked up by it.
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return wire::toHex(hash);
}

std::atomic<std::int64_t> passwordsChecked = 0;

std::string hashOfPassword(std::string_view password) {
  // The text that libsodium writes holds a fresh salt and the cost settings beside the hash. Two
  // hashes of one password therefore differ, and only crypto_pwhash_str_verify can compare them.
  // It ends in a zero byte, where the returned string stops.
  std::array<char, crypto_pwhash_STRBYTES> hash;
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::bad_alloc();
  }
  return hash.data();
}

// An id without an account is checked against this, so that it takes as long to refuse as a wrong password
// and nobody can tell by the time which ids exist.
const std::string& standInHash() {
  // Made once, on first use, from a random token that is kept nowhere else.
  static const std::string hash = hashOfPassword(newToken());
  return hash;
}

bool matches(const std::string& hash, std::string_view password) {
  ++passwordsChecked;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::optional<std::string> findNickname(Database& database, const Account& account) {
  // The first argument matches the number of columns selected, here as in the other calls of row.
  const auto row = database.row(1, "SELECT nickname FROM nicknames WHERE account = ?", {account.id});
  if (!row) return {};
  return row->text(0);
}

// The row begins with an account's id and its ban.
Account toAccount(const SqlRow& row) { return {row.integer(0), row.integer(1) != 0}; }

Json openSession(const Call& call, const Account& account) {
  // Comes before the tokens are made, so a banned account gets no session.
  account.requireNotBanned();
  const std::string access = newToken();
  const std::string refresh = newToken();
  call.database.transaction([&] {
    call.database.run(
        "INSERT INTO sessions (account, access_hash, refresh_hash, refreshed) VALUES (?, ?, ?, ?)",
        {account.id, hashOf(access), hashOf(refresh), call.now.seconds()});
    // Keeps the newest ten sessions: the subquery skips ten and finds the eleventh newest, and
    // that one and all older ones go. With ids 1 to 11 it finds 1 and deletes only that. With ten
    // or fewer it finds nothing, and a comparison with NULL deletes no row.
    call.database.run(
        "DELETE FROM sessions WHERE account = ? AND id <= (SELECT id FROM sessions WHERE account = ?"
        " ORDER BY id DESC LIMIT 1 OFFSET ?)",
        {account.id, account.id, kSessionsPerAccount});
  });
  return {{"accessToken", access},
          {"refreshToken", refresh},
          {"nickname", findNickname(call.database, account).value_or("")},
          {wire::kServiceIdMember,
           std::to_string(
               call.database.integer("SELECT value FROM counters WHERE name = 'service_id'").value_or(0))}};
}

// Each account may fill its share of the storage, so an address may make only so many within an hour. The
// game's own process has no address, and no limit.
bool limitsNewAccounts(const Call& call) {
  // A setting of 0 turns the limit off.
  return !call.address.empty() && call.settings.accountsPerAddressPerHour != 0;
}

// A clock set back leaves accounts made in its future, which count no more than those made over an hour ago.
void refuseAnotherAccount(const Call& call, const std::string& holder) {
  const auto made =
      call.database.integer("SELECT COUNT(*) FROM new_accounts WHERE address = ? AND made > ? AND made <= ?",
                            {holder, call.now.after(-kNewAccountsWindow).seconds(), call.now.seconds()});
  // The account about to be made is not in the count yet. With a limit of 5, a count of 4 lets the
  // fifth through and a count of 5 refuses the sixth.
  if (made >= call.settings.accountsPerAddressPerHour) {
    throw Refusal(429, "TooManyAccounts", "this network has made as many accounts as it may in an hour");
  }
}

// Within the transaction that makes the account.
void admitNewAccount(const Call& call) {
  if (!limitsNewAccounts(call)) return;
  // The counter stays locked until the commit, so that no two sign-ins count an address's accounts at once.
  call.database.run("UPDATE counters SET value = value + 1 WHERE name = 'accounts_made'");
  // Clears, for all addresses, just the rows that refuseAnotherAccount would not count, so the
  // table does not grow beyond the latest hour.
  call.database.run("DELETE FROM new_accounts WHERE made <= ? OR made > ?",
                    {call.now.after(-kNewAccountsWindow).seconds(), call.now.seconds()});
  const std::string holder = holderOf(call.address);
  // This check decides, since it runs under the lock; the one before the transaction only turns
  // away early.
  refuseAnotherAccount(call, holder);
  call.database.run("INSERT INTO new_accounts VALUES (?, ?)", {holder, call.now.seconds()});
}

void checkNickname(const std::string& nickname) {
  if (nickname.empty()) throw badRequest("bad nickname: it is empty");
  if (nickname.starts_with(' ') || nickname.ends_with(' ')) {
    throw badRequest("bad nickname: it begins or ends with a blank");
  }
  const auto characters = decodeLine(nickname);
  if (!characters || !std::ranges::all_of(*characters, isNicknameLetter)) {
    throw badRequest("bad nickname: only digits, Latin letters and Hangul syllables are allowed");
  }
  // The limit counts decoded characters, not bytes: a Hangul syllable takes three bytes in UTF-8
  // but counts as one.
  if (characters->size() > kMaxNicknameCharacters) throw badRequest("bad nickname: it is too long");
}

}  // namespace

Json signInWithPassword(const Call& call) {
  const std::string& password = call.text("password");
  // The prefixes "id:" and "key:" keep the two kinds of login apart in one column, so an account
  // made with an ID token is never found here.
  const auto row = call.database.row(3, "SELECT id, banned, password_hash FROM accounts WHERE login = ?",
                                     {"id:" + call.text("id")});
  // The password is checked before `row` is tested, and both failures give the same answer.
  // Returning early for an unknown id would undo what standInHash is for.
  const bool matched = matches(row ? row->text(2) : standInHash(), password);
  if (!row || !matched) throw unauthorized("wrong id or password");
  return openSession(call, toAccount(*row));
}

Json signInWithIdToken(const Call& call) {
  const std::string& label = call.text("label");
  if (!label.empty() && !isLine(label, kMaxLabelCharacters)) throw badRequest("bad label");
  const auto key = wire::checkIdToken(call.text("idToken"), call.now.utc);
  if (!key) throw unauthorized("the ID token is forged or out of date; is the device's clock right?");

  const std::string login = "key:" + *key;
  // An address that has made its accounts is refused before it waits for the counter's lock, behind every
  // other new account.
  const bool known = call.database.integer("SELECT id FROM accounts WHERE login = ?", {login}).has_value();
  if (!known && limitsNewAccounts(call)) refuseAnotherAccount(call, holderOf(call.address));
  Account account;
  call.database.transaction([&] {
    // Looks again inside the transaction, because another sign-in with the same key may have made
    // the account since. A known account does not count against the address.
    if (!call.database.integer("SELECT id FROM accounts WHERE login = ?", {login})) admitNewAccount(call);
    // One statement covers new and known accounts. DO UPDATE returns a row on a conflict as well,
    // where DO NOTHING would return none, and so value() has a row to take.
    account = toAccount(call.database
                            .row(2,
                                 "INSERT INTO accounts (login, label) VALUES (?, ?) ON CONFLICT (login)"
                                 " DO UPDATE SET label = excluded.label RETURNING id, banned",
                                 {login, label})
                            .value());
  });
  return openSession(call, account);
}

// The refresh token stays the same, so that a reply lost on its way does not sign the player out. A banned
// player is refused, as at a sign-in.
Json refreshToken(const Call& call) {
  const std::string access = newToken();
  call.database.transaction([&] {
    // Overwriting access_hash ends the old access token at once, and setting `refreshed` starts
    // both lifetimes anew. A session last refreshed 30 days ago or more matches no row and is
    // refused like an unknown token.
    const auto account = call.database.integer(
        "UPDATE sessions SET access_hash = ?, refreshed = ? WHERE refresh_hash = ? AND refreshed > ?"
        " RETURNING account",
        {hashOf(access), call.now.seconds(), hashOf(call.text("refreshToken")),
         call.now.after(-kRefreshLifetime).seconds()});
    const auto owner = account
                           ? call.database.row(2, "SELECT id, banned FROM accounts WHERE id = ?", {*account})
                           : std::nullopt;
    if (!owner) throw unauthorized("the refresh token is unknown or has expired");
    toAccount(*owner).requireNotBanned();
  });
  return {{"accessToken", access}};
}

Json createNickname(const Call& call) {
  const std::string& nickname = call.text("nickname");
  checkNickname(nickname);
  call.database.transaction([&] {
    // A conflict may mean that the account has a nickname or that another account holds this one,
    // so the insert stays silent and the lookup below tells which. If the account already holds
    // this very nickname, the call succeeds, so a repeated request does no harm.
    call.database.run("INSERT INTO nicknames VALUES (?, ?) ON CONFLICT DO NOTHING",
                      {call.account.id, nickname});
  });
  const auto held = findNickname(call.database, call.account);
  if (held != nickname) {
    throw Refusal(409, "Conflict", held ? "the account has a nickname already" : "the nickname is taken");
  }
  return Json::object();
}

Json findUser(const Call& call) {
  const std::string& nickname = call.text("nickname");
  // Here inDate carries the account's id as text, not a date.
  return {
      {"row", {{"inDate", std::to_string(accountNamed(call.database, nickname))}, {"nickname", nickname}}}};
}

Json registerPushToken(const Call& call) {
  const std::string& token = call.text("deviceToken");
  if (!isLine(token, kMaxPushTokenCharacters)) throw badRequest("bad deviceToken");
  call.database.transaction([&] {
    // An account holds one push token; a new one replaces the last.
    call.database.run("UPDATE accounts SET push_token = ? WHERE id = ?", {token, call.account.id});
  });
  return Json::object();
}

Account authenticate(Database& database, std::string_view accessToken, Moment now) {
  // Uses the shorter access lifetime: a session 25 hours after its last refresh is refused here
  // but can still be renewed by refreshToken. A ban does not refuse the call; it is passed on in
  // the Account.
  const auto row = database.row(2,
                                "SELECT account, banned FROM sessions JOIN accounts ON accounts.id = account"
                                " WHERE access_hash = ? AND refreshed > ?",
                                {hashOf(accessToken), now.after(-kAccessLifetime).seconds()});
  if (!row) throw unauthorized("the access token is unknown or has expired");
  return toAccount(*row);
}

std::int64_t accountNamed(Database& database, std::string_view nickname) {
  // A name that does not decode never reaches the query and gets the same answer as an unknown
  // one.
  const auto account = decodeLine(nickname)
                           ? database.integer("SELECT account FROM nicknames WHERE nickname = ?", {nickname})
                           : std::nullopt;
  if (!account) throw notFound("gamer");
  return *account;
}

std::string nicknameOf(Database& database, const Account& account) {
  const auto nickname = findNickname(database, account);
  // Here a missing nickname is a refusal, while openSession reports it as an empty string.
  if (!nickname) throw Refusal(412, "NoNickname", "the account has no nickname yet");
  return *nickname;
}

void addDevelopmentAccount(Database& database, const std::string& id, const std::string& password) {
  if (!isLine(id, kMaxLabelCharacters)) throw badRequest("the id must be one short line");
  if (password.empty()) throw badRequest("the password is empty");
  // Hashing is slow on purpose, so it is done before the transaction opens.
  const std::string hash = hashOfPassword(password);
  database.transaction([&] {
    // DO NOTHING returns no id when the login exists, and that is how a taken id shows; the
    // existing password stays as it was.
    if (!database.integer(
            "INSERT INTO accounts (login, password_hash) VALUES (?, ?) ON CONFLICT DO NOTHING RETURNING id",
            {"id:" + id, hash})) {
      throw Refusal(409, "Conflict", "the id is taken");
    }
  });
}

std::int64_t passwordChecks() { return passwordsChecked; }

}  // namespace torimel::server
