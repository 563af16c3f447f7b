// The service's storage: one SQL for SQLite and PostgreSQL. A pool owns the connections and lends each to one
// thread at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace torimel::server {

// The database could not be reached, or could not do as asked. The text holds no statement's values.
struct DatabaseError final : std::runtime_error {
  enum class Kind {
    Unreachable,  // The connection is in doubt, and so are the others to the same database.
    Busy,         // A lock or a statement took longer than the database's patience.
    Full,         // The disk that holds the database is full.
    Damaged,      // The file is not a database, or its pages are corrupt.
  };

  explicit DatabaseError(const std::string& message, Kind kind = Kind::Unreachable)
      : std::runtime_error(message), kind(kind) {}

  Kind kind;
};

// How long one statement, or the wait for one lock, may take before it fails as Busy. A player's request
// makes only a few of them, so that it can still be answered while the game waits for it. An operator's
// command and a server's start-up have nobody waiting on them but the operator, and may have much to do or to
// wait for.
inline constexpr std::chrono::milliseconds kPlayersPatience{1000};
inline constexpr std::chrono::milliseconds kOperatorsPatience{std::chrono::minutes{1}};

// How long past its patience a statement may go unanswered before its connection is broken off: a database
// whose processes have stopped, while the kernel still acknowledges what is sent to them, never enforces its
// own timeouts.
inline constexpr std::chrono::milliseconds kAnswerMargin{500};

class Database;

// The open connections of a pool, so that another thread can break off those that have waited too long.
class DatabaseWatch final {
 public:
  void add(Database& database);
  void remove(Database& database);

  // Breaks off every connection whose statement in hand is past its patience and kAnswerMargin.
  void cutOverdue(std::chrono::steady_clock::time_point now);

  // Breaks off every open connection, and any that opens from now on.
  void abandon();
  bool abandoned();

 private:
  std::mutex mutex_;
  std::vector<Database*> open_;
  bool abandoned_ = false;
};

// A statement's text, with a "?" for each value. Only a literal can be one, so no input ever becomes SQL.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}
  const char* text;
};

using SqlValues = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

// A NULL reads as the empty text and as 0.
struct SqlRow {
  const std::string& text(std::size_t column) const { return columns.at(column); }
  std::int64_t integer(std::size_t column) const;

  std::vector<std::string> columns;
};

// One connection. Every operation throws DatabaseError.
class Database final {
 public:
  // With a watch, the connection is on it from the moment it is open.
  Database(const std::string& location, std::timed_mutex& sqliteWriter, std::chrono::milliseconds patience,
           DatabaseWatch* watch = nullptr);
  ~Database();

  bool isPostgres() const { return postgres_; }

  // Gives each statement and each wait for a lock from now on so long.
  void setPatience(std::chrono::milliseconds patience);

  void run(Sql sql, SqlValues values = {}) { rows(0, sql, values); }
  std::vector<SqlRow> rows(std::size_t columns, Sql sql, SqlValues values = {});
  std::optional<SqlRow> row(std::size_t columns, Sql sql, SqlValues values = {});
  std::optional<std::int64_t> integer(Sql sql, SqlValues values = {});

  // Runs a statement that defines tables. In it, $ID stands for the type of a key that numbers itself.
  void define(Sql sql);
  // The statement as define() runs it.
  std::string definition(Sql sql) const;

  // How many bytes the database holds: on PostgreSQL all that it has on disk, on SQLite the pages in use,
  // since a file keeps the pages that deleted rows leave for the next ones.
  std::int64_t storedBytes();

  // Commits what `work` did, or nothing of it if it throws. Every write belongs in one.
  void transaction(const std::function<void()>& work);

  // How many transactions this connection has committed, so that a caller can tell whether a failure came
  // after something was written.
  std::uint64_t commits() const { return commits_; }

  // Breaks the connection off, so that whatever waits on it, or comes next, fails at once as Unreachable, as
  // if the database had gone. It may be called from any thread while the connection is in use, and the
  // connection stays open until it is destroyed.
  void cut();

  // When the statement in hand must have been answered; none is in hand at the epoch.
  std::chrono::steady_clock::time_point due() const {
    return std::chrono::steady_clock::time_point{std::chrono::steady_clock::duration{due_.load()}};
  }

 private:
  struct Session;

  // Keeps the connection on its watch from its opening until its destruction begins.
  class Registration final {
   public:
    void arm(DatabaseWatch* watch, Database& database);
    ~Registration();

   private:
    DatabaseWatch* watch_ = nullptr;
    Database* database_ = nullptr;
  };

  // Runs a statement, with a due time for its answer.
  template <typename Work>
  auto watched(Work work);

  void applyPatience(std::chrono::milliseconds patience);
  void turnToWal();
  void beginOnSqlite(std::unique_lock<std::timed_mutex>& writer);

  bool postgres_;
  std::timed_mutex& sqliteWriter_;
  std::chrono::milliseconds patience_;
  std::unique_ptr<Session> session_;
  std::uint64_t commits_ = 0;
  std::atomic<std::chrono::steady_clock::rep> due_ = 0;
  Registration registration_;  // Last, so that the watch lets go of the connection before the rest goes.
};

// Whether a database's location is a "postgresql://" address, rather than the path of a SQLite file.
bool isPostgresAddress(std::string_view location);

class DatabasePool final {
 public:
  // The location is a "postgresql://" address, or else the path of a SQLite file. On PostgreSQL a thread of
  // the pool's own breaks off, ten times a second, the connections whose statements have gone unanswered for
  // longer than their patience and kAnswerMargin, so that a frozen database fails them in time.
  explicit DatabasePool(std::string location);

  // Lends a connection to `work`, with so much patience. A connection that failed is closed, and after an
  // Unreachable the pool starts over with new ones, and logs when the database next answers.
  void use(const std::function<void(Database&)>& work, std::chrono::milliseconds patience = kPlayersPatience);

  // Fails all that uses the database from now on, and breaks off the connections in use, whose statements a
  // frozen database would never answer, so that every thread that waits on one can be stopped.
  void abandon();

 private:
  std::unique_ptr<Database> take(std::chrono::milliseconds patience);
  void giveBack(std::unique_ptr<Database> database);
  void noteLost(const DatabaseError& error);  // Under the mutex.

  std::string location_;
  std::timed_mutex sqliteWriter_;  // SQLite's own way to wait for a writer is to sleep, which is far slower.
  DatabaseWatch watch_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> idle_;
  // Since when the database has been unreachable, so that the log can tell when it answers again.
  std::optional<std::chrono::steady_clock::time_point> lostSince_;
  std::jthread watcher_;
};

}  // namespace torimel::server
