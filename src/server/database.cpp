#include "server/database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <thread>
#include <unordered_map>

#include "server/log.h"
#include "wire/text_rules.h"

namespace torimel::server {
namespace {

// A database that has gone silent must fail requests, not hold them for ever. The address's own options come
// later and so prevail.
std::string withTimeouts(const std::string& address) {
  const auto query = address.find('?');
  return fmt::format("{}?connect_timeout=3&tcp_user_timeout=5000&keepalives_idle=5{}",
                     address.substr(0, query),
                     query == std::string::npos ? "" : "&" + address.substr(query + 1));
}

// libpq's own complaint about an address would quote it, password and all.
void checkAddress(const std::string& address) {
  PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
  if (!options) throw DatabaseError("the postgresql:// address is malformed or has an unknown option");
  PQconninfoFree(options);
}

// The file holds every account's password hash and saves, so a new one is made for its owner alone, and
// SQLite gives its -wal and -shm files the permissions of the file.
void makeOwnFile(const std::string& file) {
  if (file.empty() || file == ":memory:" || file.starts_with("file:")) return;
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor >= 0) close(descriptor);  // Otherwise it exists, or SQLite will say why it cannot be made.
}

// SQLite reads the statistics that a file holds as it first reads the file's schema, and computes any column
// that the file defines for them there and then, before the schema can be checked. So the schema is first
// read with room for nothing larger than the service's own definitions and for few steps of work.
void readSchemaNarrowly(sqlite_api::sqlite3* connection) {
  using namespace sqlite_api;
  constexpr std::pair<int, int> kNarrow[] = {{SQLITE_LIMIT_LENGTH, 4096},
                                             {SQLITE_LIMIT_SQL_LENGTH, 4096},
                                             {SQLITE_LIMIT_EXPR_DEPTH, 16},
                                             {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 16}};
  std::vector<int> wide;
  for (const auto& [limit, value] : kNarrow) wide.push_back(sqlite3_limit(connection, limit, value));
  int steps = 0;
  sqlite3_progress_handler(
      connection, 1000, [](void* count) { return ++*static_cast<int*>(count) > 1000 ? 1 : 0; }, &steps);
  const int result =
      sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  sqlite3_progress_handler(connection, 0, nullptr, nullptr);
  for (std::size_t i = 0; i < wide.size(); ++i) sqlite3_limit(connection, kNarrow[i].first, wide[i]);
  // Any other failure comes again, and is told, at the first statement.
  if (result == SQLITE_TOOBIG || result == SQLITE_INTERRUPT)
    throw DatabaseError("the file holds a schema that the service does not make, too large to read",
                        DatabaseError::Kind::Damaged);
}

// A file may come from anywhere, such as a game's folder copied from another machine, so nothing that it
// holds runs: no trigger, no view, no function that its schema names, and no writing to its pages by hand.
// The library keeps the type of its SQLite backend to itself, so the sanitizers cannot check this cast.
__attribute__((no_sanitize("vptr"))) void distrust(soci::session& session) {
  sqlite_api::sqlite3* connection = static_cast<soci::sqlite3_session_backend*>(session.get_backend())->conn_;
  for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                           SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
    sqlite_api::sqlite3_db_config(connection, option, option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0, nullptr);
  }
  readSchemaNarrowly(connection);
}

// SOCI takes a text with a "=" in it for a list of options.
std::string sqliteOptions(const std::string& file) {
  return file.find('=') == std::string::npos ? file : fmt::format("db=\"{}\"", file);
}

DatabaseError::Kind kindOf(const soci::soci_error& error) {
  using Kind = DatabaseError::Kind;
  if (const auto* sqlite = dynamic_cast<const soci::sqlite3_soci_error*>(&error)) {
    const int code = sqlite->result() & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Kind::Busy;
    if (code == SQLITE_FULL) return Kind::Full;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return Kind::Damaged;
  }
  if (const auto* postgres = dynamic_cast<const soci::postgresql_soci_error*>(&error)) {
    // A statement or lock timeout, a deadlock and a serialization failure; then a full disk.
    const std::string state = postgres->sqlstate();
    if (state == "57014" || state == "55P03" || state == "40P01" || state == "40001") return Kind::Busy;
    if (state == "53100") return Kind::Full;
  }
  return Kind::Unreachable;
}

// SOCI's full message lists the statement's values, which must stay out of the log.
template <typename Work>
auto translatingErrors(Work work) {
  try {
    return work();
  } catch (const soci::soci_error& error) {
    throw DatabaseError(error.get_error_message(), kindOf(error));
  }
}

// A prepared statement, with the buffers that are bound to it.
class Statement final {
 public:
  Statement(soci::session& session, Sql sql, SqlValues values, std::size_t columns)
      : values_(values.size()),
        row_{std::vector<std::string>(columns)},
        nulls_(columns),
        statement_(session) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const bool isText = std::holds_alternative<std::string_view>(values.begin()[i]);
      isText ? statement_.exchange(soci::use(values_[i].text))
             : statement_.exchange(soci::use(values_[i].integer));
    }
    for (std::size_t i = 0; i < columns; ++i) statement_.exchange(soci::into(row_.columns[i], nulls_[i]));

    std::string text;
    int placeholders = 0;
    for (const char c : std::string_view(sql.text)) {
      text += c == '?' ? fmt::format(":p{}", ++placeholders) : std::string(1, c);
    }
    statement_.alloc();
    statement_.prepare(text, soci::details::st_repeatable_query);
    statement_.define_and_bind();
  }

  std::vector<SqlRow> run(SqlValues values) {
    auto target = values_.begin();
    for (const auto& value : values) {
      if (const auto* text = std::get_if<std::string_view>(&value)) {
        target->text = *text;
      } else {
        target->integer = std::get<std::int64_t>(value);
      }
      ++target;
    }

    std::vector<SqlRow> rows;
    for (bool more = statement_.execute(true); more && !nulls_.empty(); more = statement_.fetch()) {
      for (std::size_t i = 0; i < nulls_.size(); ++i) {
        if (nulls_[i] == soci::i_null) row_.columns[i].clear();
      }
      rows.push_back(row_);
    }
    return rows;
  }

 private:
  struct Value {
    long long integer = 0;
    std::string text;
  };

  std::vector<Value> values_;
  SqlRow row_;
  std::vector<soci::indicator> nulls_;
  soci::statement statement_;
};

}  // namespace

bool isPostgresAddress(std::string_view location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::int64_t SqlRow::integer(std::size_t column) const {
  return parseNumber<std::int64_t>(text(column)).value_or(0);
}

struct Database::Session {
  soci::session connection;
  std::unordered_map<const char*, Statement> statements;
};

void DatabaseWatch::add(Database& database) {
  const std::lock_guard lock(mutex_);
  open_.push_back(&database);
  if (abandoned_) database.cut();
}

void DatabaseWatch::remove(Database& database) {
  const std::lock_guard lock(mutex_);
  std::erase(open_, &database);
}

void DatabaseWatch::cutOverdue(std::chrono::steady_clock::time_point now) {
  const std::lock_guard lock(mutex_);
  for (Database* database : open_) {
    const auto due = database->due();
    if (due != std::chrono::steady_clock::time_point{} && due < now) database->cut();
  }
}

void DatabaseWatch::abandon() {
  const std::lock_guard lock(mutex_);
  abandoned_ = true;
  for (Database* database : open_) database->cut();
}

bool DatabaseWatch::abandoned() {
  const std::lock_guard lock(mutex_);
  return abandoned_;
}

void Database::Registration::arm(DatabaseWatch* watch, Database& database) {
  if (!watch) return;
  watch->add(database);
  watch_ = watch;
  database_ = &database;
}

Database::Registration::~Registration() {
  if (watch_) watch_->remove(*database_);
}

Database::Database(const std::string& location, std::timed_mutex& sqliteWriter,
                   std::chrono::milliseconds patience, DatabaseWatch* watch)
    : postgres_(isPostgresAddress(location)),
      sqliteWriter_(sqliteWriter),
      patience_(patience),
      session_(std::make_unique<Session>()) {
  if (postgres_) {
    checkAddress(location);
  } else {
    makeOwnFile(location);
  }
  // The address's connect_timeout bounds the opening.
  translatingErrors([&] {
    if (postgres_) return session_->connection.open(*soci::factory_postgresql(), withTimeouts(location));
    session_->connection.open(*soci::factory_sqlite3(), sqliteOptions(location));
    distrust(session_->connection);
  });
  registration_.arm(watch, *this);
  applyPatience(patience_);
  if (postgres_) {
    run("SET client_encoding = 'UTF8'");
    run("SET client_min_messages = warning");
  } else {
    run("PRAGMA synchronous = NORMAL");
    run("PRAGMA cell_size_check = ON");
    turnToWal();
  }
}

template <typename Work>
auto Database::watched(Work work) {
  const auto due = std::chrono::steady_clock::now() + patience_ + kAnswerMargin;
  due_ = due.time_since_epoch().count();
  struct Answered {
    ~Answered() { database.due_ = 0; }
    Database& database;
  } answered{*this};
  return translatingErrors(work);
}

void Database::setPatience(std::chrono::milliseconds patience) {
  if (patience == patience_) return;
  patience_ = patience;
  applyPatience(patience_);
}

// A lock held elsewhere, or a statement gone astray, must fail the request rather than hold it. On SQLite the
// lock is the file's, which other processes, such as an operator's command or a backup, may hold for a while.
void Database::applyPatience(std::chrono::milliseconds patience) {
  const auto milliseconds = static_cast<std::int64_t>(patience.count());
  watched([&] {
    if (postgres_) {
      session_->connection << fmt::format("SET lock_timeout = {}", milliseconds);
      session_->connection << fmt::format("SET statement_timeout = {}", milliseconds);
    } else {
      session_->connection << fmt::format("PRAGMA busy_timeout = {}", milliseconds);
    }
  });
}

// Turning a new file to WAL needs the file to itself, and SQLite refuses at once, without its busy timeout,
// while another process is doing the same or writing. So it is tried again, as long as a write would wait.
void Database::turnToWal() {
  const auto deadline = std::chrono::steady_clock::now() + patience_;
  for (;;) {
    try {
      rows(1, "PRAGMA journal_mode = WAL");
      return;
    } catch (const DatabaseError& error) {
      if (error.kind != DatabaseError::Kind::Busy || std::chrono::steady_clock::now() >= deadline) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  }
}

Database::~Database() = default;

std::vector<SqlRow> Database::rows(std::size_t columns, Sql sql, SqlValues values) {
  return watched([&] {
    const auto entry = session_->statements.try_emplace(sql.text, session_->connection, sql, values, columns);
    return entry.first->second.run(values);
  });
}

std::optional<SqlRow> Database::row(std::size_t columns, Sql sql, SqlValues values) {
  auto found = rows(columns, sql, values);
  if (found.empty()) return {};
  return std::move(found.front());
}

std::optional<std::int64_t> Database::integer(Sql sql, SqlValues values) {
  const auto found = row(1, sql, values);
  if (!found) return {};
  return found->integer(0);
}

void Database::define(Sql sql) {
  const std::string text = definition(sql);
  watched([&] { session_->connection << text; });
}

std::string Database::definition(Sql sql) const {
  std::string text = sql.text;
  if (const auto at = text.find("$ID"); at != std::string::npos) {
    text.replace(at, 3,
                 postgres_ ? "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                           : "INTEGER PRIMARY KEY AUTOINCREMENT");
  }
  return text;
}

std::int64_t Database::storedBytes() {
  return (postgres_ ? integer("SELECT pg_database_size(current_database())")
                    : integer("SELECT (page_count - freelist_count) * page_size"
                              " FROM pragma_page_count(), pragma_freelist_count(), pragma_page_size()"))
      .value();
}

// A write waits first for the server's own writer and then for the file's lock, which another process may
// hold. The two waits share one patience, so that a write queued behind one that waited in vain does not wait
// as long again.
void Database::beginOnSqlite(std::unique_lock<std::timed_mutex>& writer) {
  if (writer.try_lock()) return run("BEGIN IMMEDIATE");
  const auto deadline = std::chrono::steady_clock::now() + patience_;
  if (!writer.try_lock_until(deadline)) {
    throw DatabaseError("another write took longer than the database's patience", DatabaseError::Kind::Busy);
  }
  using std::chrono::milliseconds;
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
  applyPatience(std::max(left, milliseconds{1}));
  try {
    run("BEGIN IMMEDIATE");
  } catch (const DatabaseError&) {
    applyPatience(patience_);
    throw;
  }
  applyPatience(patience_);
}

void Database::transaction(const std::function<void()>& work) {
  std::unique_lock writer(sqliteWriter_, std::defer_lock);
  if (postgres_) {
    run("BEGIN");
  } else {
    beginOnSqlite(writer);
  }
  try {
    work();
  } catch (const DatabaseError&) {
    throw;  // The pool closes the connection, which rolls back.
  } catch (...) {
    run("ROLLBACK");
    throw;
  }
  run("COMMIT");
  ++commits_;
}

// The library keeps the type of its PostgreSQL backend to itself, so the sanitizers cannot check this cast.
__attribute__((no_sanitize("vptr"))) void Database::cut() {
  if (!postgres_) return;  // A file's statements wait no longer than the patience.
  const auto* backend = static_cast<soci::postgresql_session_backend*>(session_->connection.get_backend());
  if (backend && backend->conn_) shutdown(PQsocket(backend->conn_), SHUT_RDWR);
}

DatabasePool::DatabasePool(std::string location) : location_(std::move(location)) {
  if (!isPostgresAddress(location_)) return;  // A file's statements wait no longer than the patience.
  watcher_ = std::jthread([this](const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any tick;
    while (!stop.stop_requested()) {
      tick.wait_for(lock, stop, std::chrono::milliseconds{100}, [] { return false; });
      watch_.cutOverdue(std::chrono::steady_clock::now());
    }
  });
}

void DatabasePool::use(const std::function<void(Database&)>& work, std::chrono::milliseconds patience) {
  std::unique_ptr<Database> database = take(patience);
  try {
    database->setPatience(patience);
    work(*database);
  } catch (const DatabaseError& error) {
    // The failed connection may be amid a transaction, so it goes. What broke it has most likely broken the
    // idle ones too, unless it only waited too long.
    if (error.kind == DatabaseError::Kind::Busy) throw;
    std::vector<std::unique_ptr<Database>> stale;
    const std::lock_guard lock(mutex_);
    stale.swap(idle_);
    noteLost(error);
    throw;
  } catch (...) {
    giveBack(std::move(database));
    throw;
  }
  giveBack(std::move(database));
}

void DatabasePool::abandon() {
  watch_.abandon();
  std::vector<std::unique_ptr<Database>> idle;
  const std::lock_guard lock(mutex_);
  idle.swap(idle_);
}

std::unique_ptr<Database> DatabasePool::take(std::chrono::milliseconds patience) {
  if (watch_.abandoned()) throw DatabaseError("the server is stopping");
  if (const std::lock_guard lock(mutex_); !idle_.empty()) {
    auto database = std::move(idle_.back());
    idle_.pop_back();
    return database;
  }
  try {
    return std::make_unique<Database>(location_, sqliteWriter_, patience, &watch_);
  } catch (const DatabaseError& error) {
    const std::lock_guard lock(mutex_);
    noteLost(error);
    throw;
  }
}

void DatabasePool::noteLost(const DatabaseError& error) {
  if (error.kind == DatabaseError::Kind::Unreachable && !lostSince_)
    lostSince_ = std::chrono::steady_clock::now();
}

void DatabasePool::giveBack(std::unique_ptr<Database> database) {
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(database));
  if (lostSince_) {
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *lostSince_).count();
    logEvent(fmt::format("The database answers again, after {:.1f} s without it", seconds));
    lostSince_.reset();
  }
}

}  // namespace torimel::server
