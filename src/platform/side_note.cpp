#include "platform/side_note.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/platform.h"

namespace torimel {

SideNote SideNote::besideStore(std::string_view name) {
  return SideNote(platform().preferencesFile.string() + "." + std::string(name));
}

std::string SideNote::read() const {
  std::ifstream file(file_);
  std::ostringstream text;
  text << file.rdbuf();
  return file ? text.str() : std::string();
}

// A draft is written and synced beside the note and then takes its name, so that a kill leaves the old note
// or the new one.
void SideNote::write(std::string_view text) const {
  std::string draft = file_.string() + ".XXXXXX";
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0)
    return logging::warning("{} cannot be written: {}", file_.string(), std::strerror(errno));
  errno = ENOSPC;  // A short write sets no error of its own.
  const bool written = ::write(descriptor, text.data(), text.size()) == std::ssize(text) &&
                       fsync(descriptor) == 0 && rename(draft.c_str(), file_.c_str()) == 0;
  const int error = errno;
  close(descriptor);
  if (written) return;
  unlink(draft.c_str());
  logging::warning("{} cannot be written: {}", file_.string(), std::strerror(error));
}

}  // namespace torimel
