// The playtest program's commands: one line in, one line of JSON out. docs/playtest.md lists them.
#pragma once

#include <string>

#include "playtest/playtest.h"

namespace torimel {

struct Answer {
  bool ok;
  std::string json;
};

Answer runCommand(Playtest& playtest, const std::string& line);

}  // namespace torimel
