#include "server/schema.h"

#include <fmt/core.h>
#include <sodium.h>

#include <algorithm>

namespace torimel::server {
namespace {

// Times are seconds since 1970, in UTC.
constexpr Sql kDefinitions[] = {
    // Single numbers: the status page's answer, the newest chat line, the first day not yet rewarded, the
    // accounts made over the network, and the database's own id, drawn as it is made, by which a game knows
    // the service wherever it is reached.
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)",

    // A login is "key:" and a public key, or "id:" and the id of a development account.
    "CREATE TABLE IF NOT EXISTS accounts (id $ID, login TEXT NOT NULL UNIQUE, password_hash TEXT, label TEXT,"
    " push_token TEXT, banned BIGINT NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS nicknames (account BIGINT PRIMARY KEY, nickname TEXT NOT NULL UNIQUE)",
    "CREATE TABLE IF NOT EXISTS sessions (id $ID, account BIGINT NOT NULL, access_hash TEXT NOT NULL UNIQUE,"
    " refresh_hash TEXT NOT NULL UNIQUE, refreshed BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account)",

    // The rows of the game's tables and logs, their columns as JSON.
    "CREATE TABLE IF NOT EXISTS game_rows (id $ID, account BIGINT NOT NULL, table_name TEXT NOT NULL,"
    " created BIGINT NOT NULL, content TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS game_rows_by_owner ON game_rows (account, table_name, id)",

    "CREATE TABLE IF NOT EXISTS scores (account BIGINT NOT NULL, ranking TEXT NOT NULL,"
    " score_key BIGINT NOT NULL, PRIMARY KEY (account, ranking))",
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (ranking, score_key DESC, account)",
    "CREATE TABLE IF NOT EXISTS score_bands (ranking TEXT NOT NULL, band BIGINT NOT NULL,"
    " players BIGINT NOT NULL, PRIMARY KEY (ranking, band))",

    // A post to everyone has the recipient 0.
    "CREATE TABLE IF NOT EXISTS posts (id $ID, recipient BIGINT NOT NULL, type TEXT NOT NULL,"
    " title TEXT NOT NULL, items TEXT NOT NULL, expires BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS posts_by_recipient ON posts (recipient, type)",
    "CREATE TABLE IF NOT EXISTS claims (post BIGINT NOT NULL, account BIGINT NOT NULL,"
    " receipt TEXT NOT NULL, PRIMARY KEY (post, account))",

    "CREATE TABLE IF NOT EXISTS chat_lines (id BIGINT PRIMARY KEY, account BIGINT NOT NULL,"
    " nickname TEXT NOT NULL, message TEXT NOT NULL)",

    // The accounts made over the network within the last hour, by the address that made each.
    "CREATE TABLE IF NOT EXISTS new_accounts (address TEXT NOT NULL, made BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS new_accounts_by_address ON new_accounts (address, made)",

    // When each account that has chatted will have used up its allowance of lines, were it to send no more.
    "CREATE TABLE IF NOT EXISTS chat_pace (account BIGINT PRIMARY KEY, due BIGINT NOT NULL)",
};

// A definition as SQLite keeps it in its schema, which leaves out the words that make it only if it is new.
std::string asKept(std::string definition) {
  constexpr std::string_view kIfNew = " IF NOT EXISTS";
  return definition.erase(definition.find(kIfNew), kIfNew.size());
}

// SQLite's own tables as it defines them, and the indexes that it makes for a table's constraints, which it
// keeps without a definition.
bool isSqlitesOwn(std::string_view type, std::string_view name, std::string_view sql) {
  constexpr std::string_view kTables[] = {"CREATE TABLE sqlite_sequence(name,seq)",
                                          "CREATE TABLE sqlite_stat1(tbl,idx,stat)",
                                          "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"};
  if (type == "index") return name.starts_with("sqlite_autoindex_") && sql.empty();
  return type == "table" && std::ranges::find(kTables, sql) != std::end(kTables);
}

// A file whose tables, indexes, triggers or views are not all the service's own, each as the service defines
// it, was not made by it, and is taken for damaged rather than used: an index or a column of its own under a
// name of the service's could make every write work for seconds. SQLite's own tables and indexes are the only
// others.
void checkSqliteSchema(Database& database) {
  for (const SqlRow& object : database.rows(3, "SELECT type, name, sql FROM sqlite_schema")) {
    const std::string_view type = object.text(0), name = object.text(1);
    const bool own = std::ranges::any_of(kDefinitions, [&](const Sql& definition) {
      return object.text(2) == asKept(database.definition(definition));
    });
    if (!own && !isSqlitesOwn(type, name, object.text(2)))
      throw DatabaseError(fmt::format("the file holds a {} that the service does not make", type),
                          DatabaseError::Kind::Damaged);
  }
}

// Defining an index locks its table even when it exists, which would stall the processes already serving.
// The last table to be defined tells whether all are there, so that a database made by an older server gets
// those that it lacks.
bool postgresHasTables(Database& database) {
  database.rows(1, "SELECT pg_advisory_xact_lock(1)");
  return database.integer(
             "SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()"
             " AND tablename = 'chat_pace'") == 1;
}

}  // namespace

void createTables(Database& database, Moment now) {
  database.transaction([&] {
    if (!database.isPostgres()) checkSqliteSchema(database);
    if (!database.isPostgres() || !postgresHasTables(database)) {
      for (const Sql& definition : kDefinitions) database.define(definition);
    }
    database.run(
        "INSERT INTO counters VALUES ('status', 1), ('chat_line', 0), ('reward_day', ?), ('accounts_made', "
        "0),"
        " ('service_id', ?) ON CONFLICT DO NOTHING",
        {now.day(),
         static_cast<std::int64_t>(randombytes_random() & 0x7fffffff) << 31 | randombytes_random()});
  });
}

}  // namespace torimel::server
