// The file of named values: one SQLite database that this object alone has open. It knows nothing of the
// game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace torimel {

class Preferences final {
 public:
  using Value = std::variant<int, float, std::string>;
  // A value as the file may hold it, whoever wrote the file: nothing, a whole number of any size, a real
  // number or a text.
  using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;
  // A key names one value of each type.
  struct Entry {
    std::string key;
    Value value;
  };

  // What `stored` stands for as a value of the type with this index in Value: a number as the nearest that
  // the type holds, a fraction rounded to a whole number, a text as the number that it spells. Nothing where
  // it stands for no value of the type, such as NaN, nothing at all, a text that is no number, or a number
  // where a text belongs; the key then reads its default.
  static std::optional<Value> decode(const Stored& stored, std::size_t type);
  // How the log shows a value as it was stored.
  static std::string describe(const Stored& stored);
  static Stored stored(const Value& value);

  // Opens or creates `file`. One that cannot be read is renamed and kept, and an empty one takes its place.
  // Throws if even that fails. A row that stands for no value, or whose kind the game does not know, is left
  // out alone, and the log names its key.
  explicit Preferences(const std::filesystem::path& file);
  ~Preferences();

  // A note is kept beside the values, in the same file and the same transactions, for what is the device's
  // own rather than a value: nothing that reads or wipes the values touches it.
  struct Note {
    std::string name;
    std::string text;  // Empty for a note that is gone.
  };

  // What the file held when it was opened.
  std::vector<Entry> takeContents() { return std::move(contents_); }
  std::vector<Note> takeNotes() { return std::move(notes_); }
  // The new name of the unreadable file, if there was one.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

  // Writes all of `changes` and `notes` or none, after deleting every value if `wipeFirst`. Throws if it
  // wrote none.
  void commit(std::span<const Entry> changes, std::span<const Note> notes = {}, bool wipeFirst = false);

  // Copies the file as it stands to a new name beside it. Throws if that fails.
  void keepCopy();
  const std::filesystem::path& file() const { return file_; }
  // The text of the note `name` in `file`, read without changing the file, or nothing if it has none or
  // cannot be read.
  static std::optional<std::string> noteIn(const std::filesystem::path& file, const std::string& name);

  // Writes `entries` to a new file under such a name, as progress that was not kept. Throws if that fails.
  void keepAside(std::span<const Entry> entries) const;

 private:
  class Database;

  std::filesystem::path file_;

  std::unique_ptr<Database> database_;
  std::vector<Entry> contents_;
  std::vector<Note> notes_;
  std::optional<std::filesystem::path> setAside_;
};

}  // namespace torimel
