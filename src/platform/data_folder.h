// The folder of one player's files. Holding a DataFolder keeps every other game out of it.
#pragma once

#include <filesystem>
#include <string_view>

namespace torimel {

class DataFolder final {
 public:
  // Makes the folder if need be, and the player's alone, with the files in it. Throws if that fails or
  // another game is using it.
  explicit DataFolder(std::filesystem::path path);
  DataFolder(const DataFolder&) = delete;
  ~DataFolder();

  // The user's own data folder for the game.
  static std::filesystem::path standardPath();

  const std::filesystem::path& path() const { return path_; }
  // Each server has a file of its own, since a new account on one wipes the file that it uses.
  std::filesystem::path preferencesFile(std::string_view serverAddress) const;

 private:
  std::filesystem::path path_;
  int lock_ = -1;
};

// A name beside `file` that nothing has yet, not even a link: "preferences.db.damaged-1", then -2 and so on.
std::filesystem::path unusedName(const std::filesystem::path& file, std::string_view reason);
// Moves an SQLite file, with its journal and shared memory, to such a name ("damaged" for one that cannot be
// read), and returns the name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view reason = "damaged");

// The name by which SQLite opens `file` as the file that it is: a relative name that begins with "file:"
// would be read as a URI, with options of its own and a file elsewhere.
std::string plainFileName(const std::filesystem::path& file);

// Lets only the player read or write an SQLite file and its journals, which SQLite makes as it made the file.
void keepPrivate(const std::filesystem::path& file);

}  // namespace torimel
