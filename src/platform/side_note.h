// A short text that the game keeps on this device beside the preferences file, for what it must remember but
// is no saved value: a note travels in no cloud copy and no registry. It is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torimel {

class SideNote final {
 public:
  explicit SideNote(std::filesystem::path file) : file_(std::move(file)) {}

  // The note beside the preferences file of the running game, named "preferences.db.NAME".
  static SideNote besideStore(std::string_view name);

  // Empty if there is none or it cannot be read.
  std::string read() const;
  // Logs why not, if it cannot be written.
  void write(std::string_view text) const;

 private:
  std::filesystem::path file_;
};

}  // namespace torimel
