// Accounts, their sign-ins and their nicknames. Passwords and tokens reach the database only as hashes.
#pragma once

#include "server/call.h"

namespace torimel::server {

Json signInWithPassword(const Call& call);
Json signInWithIdToken(const Call& call);
Json refreshToken(const Call& call);
Json createNickname(const Call& call);
Json findUser(const Call& call);
Json registerPushToken(const Call& call);

// Each of these throws a Refusal when there is no answer.
Account authenticate(Database& database, std::string_view accessToken, Moment now);
std::int64_t accountNamed(Database& database, std::string_view nickname);
std::string nicknameOf(Database& database, const Account& account);

void addDevelopmentAccount(Database& database, const std::string& id, const std::string& password);

// How many passwords this process has checked against a hash: one for every sign-in with a password, whether
// or not its id has an account.
std::int64_t passwordChecks();

}  // namespace torimel::server
