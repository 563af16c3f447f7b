// Text that others wrote, as a log may hold it. A server's error, a nickname or a request's path may hold
// escape sequences that would set a terminal's title, clear its screen or forge a line of the log.
#pragma once

#include <string>
#include <string_view>

namespace torimel {

// The text on one line, with each control, mark of the writing direction and byte that begins no character of
// UTF-8 written out as "\x1B" or "\u{202E}". Everything else stays as it is.
std::string escapedForLog(std::string_view text);

}  // namespace torimel
