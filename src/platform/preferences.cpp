#include "platform/preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/math.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;

// A backup or a sync tool may hold the file for a few seconds as the game opens. Once open, the file is the
// game's alone, so no later write waits.
constexpr int kOpeningPatienceMs = 5000;

// What the game makes of the file. Anything else in it, a trigger, a view or a table of its own, is not the
// game's, so the file is taken for damaged rather than run.
constexpr const char* kTables[][2] = {
    {"preferences",
     "CREATE TABLE preferences (key TEXT, type INTEGER, value, PRIMARY KEY (key, type)) WITHOUT ROWID"},
    {"notes", "CREATE TABLE notes (name TEXT PRIMARY KEY, text TEXT NOT NULL) WITHOUT ROWID"}};

// SQLite's own tables, such as the statistics that a tool may have gathered, as SQLite defines them.
constexpr std::string_view kSqlitesTables[] = {"CREATE TABLE sqlite_stat1(tbl,idx,stat)",
                                               "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"};

struct SqliteFree {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, SqliteFree>;

struct SqliteError : std::runtime_error {
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code(code) {}

  // A full disk or a busy file says nothing against the file itself.
  bool blamesFile() const {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_CANTOPEN;
  }

  int code;
};

std::string textAt(sqlite3_stmt* row, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
  return {bytes, bytes + sqlite3_column_bytes(row, column)};
}

// SQLite stores NaN as NULL.
Preferences::Stored storedAt(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: return sqlite3_column_double(row, column);
    case SQLITE_NULL: return std::monostate();
    default: return textAt(row, column);
  }
}

constexpr std::string_view kTypeNames[] = {"whole number", "number", "text"};

std::optional<double> numberIn(const Preferences::Stored& stored) {
  if (const auto* whole = std::get_if<std::int64_t>(&stored)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&stored)) return *real;
  return {};
}

// A whole number kept as a real one, or the other way round, is read as it was stored, and so is a text read
// as a text.
bool readsAsStored(const Preferences::Value& value, const Preferences::Stored& stored) {
  if (const auto number = numberIn(stored)) return numberIn(Preferences::stored(value)) == number;
  return std::holds_alternative<std::string>(value);
}

// The value of one row, as near as its type holds it. A row that stands for no value is left out alone, so
// that its key reads its default and nothing else is lost; the log names its key.
std::optional<Preferences::Entry> entryAt(sqlite3_stmt* row) {
  std::string key = textAt(row, 0);
  const auto type = storedAt(row, 1);
  const auto* index = std::get_if<std::int64_t>(&type);
  if (!index || *index < 0 || *index >= std::int64_t{std::variant_size_v<Preferences::Value>}) {
    logging::warning("The saved {} is of a kind that the game does not know ({}), and is left out", key,
                     Preferences::describe(type));
    return {};
  }
  const auto stored = storedAt(row, 2);
  auto value = Preferences::decode(stored, static_cast<std::size_t>(*index));
  if (!value) {
    logging::warning("The saved {} holds {}, which is no {}; it reads as the game's default", key,
                     Preferences::describe(stored), kTypeNames[*index]);
    return {};
  }
  if (!readsAsStored(*value, stored)) {
    logging::warning("The saved {} holds {}, and is read as {}", key, Preferences::describe(stored),
                     Preferences::describe(Preferences::stored(*value)));
  }
  return Preferences::Entry{std::move(key), std::move(*value)};
}

// The game writes every key and name as text. A save editor can add a row whose key is the same letters kept
// as bytes, which no write of the game reaches, so such a row is read only where no row of text holds its
// key.
template <class Row>
void keepUnlessHeld(std::vector<Row> keyedByBytes, std::vector<Row>& rows, auto sameKey) {
  for (auto& row : keyedByBytes) {
    const auto& [key, content] = row;
    if (std::ranges::none_of(rows, [&](const Row& read) { return sameKey(read, row); })) {
      rows.push_back(std::move(row));
    } else {
      logging::warning("The saved {} is held twice, once with its key as bytes; that row is left out", key);
    }
  }
}

void bind(sqlite3_stmt* statement, int place, int value) { sqlite3_bind_int(statement, place, value); }
void bind(sqlite3_stmt* statement, int place, float value) { sqlite3_bind_double(statement, place, value); }
void bind(sqlite3_stmt* statement, int place, const std::string& value) {
  sqlite3_bind_text64(statement, place, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The file may have come from anywhere, and a copied folder is the usual way to move a game. So nothing that
// it holds runs: no trigger, no view, no function that its schema names, and no writing to its pages by hand.
void distrust(sqlite3* connection) {
  for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                           SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
    sqlite3_db_config(connection, option, option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0, nullptr);
  }
  sqlite3_exec(connection, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
}

}  // namespace

class Preferences::Database {
 public:
  Database(const fs::path& file, std::vector<Entry>& contents, std::vector<Note>& notes) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(plainFileName(file).c_str(), &opened);
    connection_.reset(opened);
    check(result);
    keepPrivate(file);
    distrust(opened);

    sqlite3_busy_timeout(opened, kOpeningPatienceMs);
    // Until the file has proved sound, closing it must not write to it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    execute("PRAGMA locking_mode = EXCLUSIVE");
    checkSchema();
    const Statement health = prepare("PRAGMA quick_check(1)");
    if (!step(health) || textAt(health.get(), 0) != "ok")
      throw SqliteError(SQLITE_CORRUPT, "its pages are damaged");
    sqlite3_reset(health.get());

    execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    for (const auto& [name, definition] : kTables) {
      if (!has(name)) execute(definition);
    }
    const Statement rows = prepare("SELECT key, type, value FROM preferences");
    std::vector<Entry> entriesKeyedByBytes;
    while (step(rows)) {
      const bool keyedByText = keyIsText(rows);
      if (auto entry = entryAt(rows.get()))
        (keyedByText ? contents : entriesKeyedByBytes).push_back(std::move(*entry));
    }
    keepUnlessHeld(std::move(entriesKeyedByBytes), contents, [](const Entry& one, const Entry& other) {
      return one.key == other.key && one.value.index() == other.value.index();
    });
    const Statement noted = prepare("SELECT name, text FROM notes");
    std::vector<Note> notesKeyedByBytes;
    while (step(noted)) {
      (keyIsText(noted) ? notes : notesKeyedByBytes)
          .push_back({textAt(noted.get(), 0), textAt(noted.get(), 1)});
    }
    keepUnlessHeld(std::move(notesKeyedByBytes), notes,
                   [](const Note& one, const Note& other) { return one.name == other.name; });
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    begin_ = prepare("BEGIN");
    put_ =
        prepare("INSERT INTO preferences VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value");
    note_ = prepare("INSERT INTO notes VALUES (?, ?) ON CONFLICT DO UPDATE SET text = excluded.text");
    forget_ = prepare("DELETE FROM notes WHERE name = ?");
    commit_ = prepare("COMMIT");
  }

  void commit(std::span<const Entry> changes, std::span<const Note> notes, bool wipeFirst) try {
    run(begin_);
    if (wipeFirst) execute("DELETE FROM preferences");
    for (const auto& [key, value] : changes) {
      torimel::bind(put_.get(), 1, key);
      torimel::bind(put_.get(), 2, static_cast<int>(value.index()));
      std::visit([&](const auto& typed) { torimel::bind(put_.get(), 3, typed); }, value);
      run(put_);
    }
    for (const auto& [name, text] : notes) {
      torimel::bind((text.empty() ? forget_ : note_).get(), 1, name);
      if (!text.empty()) torimel::bind(note_.get(), 2, text);
      run(text.empty() ? forget_ : note_);
    }
    run(commit_);
  } catch (const SqliteError&) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }

  void copyTo(const fs::path& file) {
    const Statement copy = prepare("VACUUM INTO ?");
    const std::string name = plainFileName(file);
    torimel::bind(copy.get(), 1, name);
    run(copy);
    keepPrivate(file);
  }

 private:
  // SQLite reads the statistics that a file holds as it first reads the file's schema, and computes any
  // column that the file defines for them there and then. So the schema is first read with room for nothing
  // larger than the game's own and for few steps of work, and it must hold the game's tables and SQLite's
  // own alone, each as its maker defines it.
  void checkSchema() {
    constexpr std::pair<int, int> kNarrow[] = {{SQLITE_LIMIT_LENGTH, 4096},
                                               {SQLITE_LIMIT_SQL_LENGTH, 4096},
                                               {SQLITE_LIMIT_EXPR_DEPTH, 16},
                                               {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 16}};
    std::vector<int> wide;
    for (const auto& [limit, value] : kNarrow) wide.push_back(sqlite3_limit(connection_.get(), limit, value));
    int steps = 0;
    sqlite3_progress_handler(
        connection_.get(), 1000, [](void* count) { return ++*static_cast<int*>(count) > 1000 ? 1 : 0; },
        &steps);
    std::optional<std::string> stranger;
    try {
      const Statement objects = prepare("SELECT type, name, sql FROM sqlite_schema");
      while (!stranger && step(objects)) {
        const std::string type = textAt(objects.get(), 0), name = textAt(objects.get(), 1),
                          sql = textAt(objects.get(), 2);
        const bool ours = std::ranges::any_of(
            kTables, [&](const auto& table) { return name == table[0] && sql == table[1]; });
        if (type != "table" || !(ours || std::ranges::find(kSqlitesTables, sql) != std::end(kSqlitesTables)))
          stranger = fmt::format("a {} that the game does not make", type);
      }
    } catch (const SqliteError& failure) {
      if (failure.code != SQLITE_TOOBIG && failure.code != SQLITE_INTERRUPT) throw;
      stranger = "a schema larger than any that the game makes";
    }
    sqlite3_progress_handler(connection_.get(), 0, nullptr, nullptr);
    for (std::size_t i = 0; i < wide.size(); ++i) sqlite3_limit(connection_.get(), kNarrow[i].first, wide[i]);
    if (stranger) throw SqliteError(SQLITE_CORRUPT, "it holds " + *stranger);
  }

  bool has(const char* table) {
    const Statement found = prepare("SELECT 1 FROM sqlite_schema WHERE name = ?");
    sqlite3_bind_text(found.get(), 1, table, -1, SQLITE_STATIC);
    return step(found);
  }

  int check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    throw SqliteError(result, sqlite3_errmsg(connection_.get()));
  }
  void execute(const char* sql) { check(sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr)); }
  Statement prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
  }
  static bool keyIsText(const Statement& row) { return sqlite3_column_type(row.get(), 0) == SQLITE_TEXT; }
  bool step(const Statement& statement) { return check(sqlite3_step(statement.get())) == SQLITE_ROW; }
  void run(const Statement& statement) {
    sqlite3_step(statement.get());
    check(sqlite3_reset(statement.get()));
  }

  std::unique_ptr<sqlite3, SqliteFree> connection_;
  Statement begin_, put_, note_, forget_, commit_;
};

std::optional<Preferences::Value> Preferences::decode(const Stored& stored, std::size_t type) {
  // A text is read as the number that the whole of it spells; an int stops at the ends of its range.
  const auto number = [&]() -> std::optional<double> {
    if (const auto held = numberIn(stored)) return held;
    const auto* text = std::get_if<std::string>(&stored);
    if (!text) return {};
    double read = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), read);
    if (error != std::errc() || end != text->data() + text->size() || std::isnan(read)) return {};
    return read;
  };
  switch (type) {
    case 0: {
      if (const auto* whole = std::get_if<std::int64_t>(&stored)) {
        using Limits = std::numeric_limits<int>;
        return static_cast<int>(std::clamp<std::int64_t>(*whole, Limits::min(), Limits::max()));
      }
      const auto read = number();
      return read ? std::optional<Value>(nearestInt(*read)) : std::nullopt;
    }
    case 1: {
      const auto read = number();
      if (!read) return {};
      constexpr double kLargest = std::numeric_limits<float>::max();
      return static_cast<float>(std::isinf(*read) ? *read : std::clamp(*read, -kLargest, kLargest));
    }
    case 2: {
      if (const auto* text = std::get_if<std::string>(&stored)) return *text;
      return {};
    }
    default: return {};
  }
}

Preferences::Stored Preferences::stored(const Value& value) {
  return std::visit(
      [](const auto& typed) -> Stored {
        using Type = std::remove_cvref_t<decltype(typed)>;
        if constexpr (std::same_as<Type, int>) {
          return std::int64_t{typed};
        } else if constexpr (std::same_as<Type, float>) {
          return double{typed};
        } else {
          return typed;
        }
      },
      value);
}

std::string Preferences::describe(const Stored& stored) {
  constexpr std::size_t kLongest = 40;
  return std::visit(
      [](const auto& held) -> std::string {
        using Type = std::remove_cvref_t<decltype(held)>;
        if constexpr (std::same_as<Type, std::monostate>) {
          return "nothing";
        } else if constexpr (std::same_as<Type, std::string>) {
          return fmt::format("the text \"{}\"{}", held.substr(0, kLongest),
                             held.size() > kLongest ? "..." : "");
        } else {
          return fmt::format("{}", held);
        }
      },
      stored);
}

Preferences::Preferences(const fs::path& file) try : file_(file) {
  try {
    database_ = std::make_unique<Database>(file, contents_, notes_);
  } catch (const SqliteError& failure) {
    if (!failure.blamesFile() || !fs::exists(file)) throw;
    setAside_ = moveAside(file);
    logging::error("{} cannot be read ({}); it is kept as {}", file.string(), failure.what(),
                   setAside_->string());
    contents_.clear();
    notes_.clear();
    database_ = std::make_unique<Database>(file, contents_, notes_);
  }
} catch (const SqliteError& failure) {
  throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), failure.what()));
}

Preferences::~Preferences() = default;

void Preferences::keepCopy() {
  const fs::path copy = unusedName(file_, "replaced");
  try {
    database_->copyTo(copy);
  } catch (const SqliteError&) {
    std::error_code ignored;
    fs::remove(copy, ignored);
    throw;
  }
  logging::warning("The progress in {} is about to be replaced; it is kept as {}", file_.string(),
                   copy.string());
}

std::optional<std::string> Preferences::noteIn(const fs::path& file, const std::string& name) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(plainFileName(file).c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, SqliteFree> connection(opened);
  if (result != SQLITE_OK) return {};
  distrust(opened);
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(opened, "SELECT text FROM notes WHERE name = ?", -1, &prepared, nullptr) !=
      SQLITE_OK)
    return {};
  const Statement statement(prepared);
  torimel::bind(prepared, 1, name);
  if (sqlite3_step(prepared) != SQLITE_ROW) return {};
  return textAt(prepared, 0);
}

void Preferences::keepAside(std::span<const Entry> entries) const {
  const fs::path copy = unusedName(file_, "replaced");
  try {
    Preferences(copy).commit(entries);
  } catch (const std::runtime_error&) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix, ignored);
    throw;
  }
  logging::warning("The progress that another device saved is not kept; it is kept as {}", copy.string());
}

void Preferences::commit(std::span<const Entry> changes, std::span<const Note> notes, bool wipeFirst) {
  database_->commit(changes, notes, wipeFirst);
}

}  // namespace torimel
