// A game played through playtest's own commands, which it remembers, so that any failure can be replayed.
#pragma once

#include <fmt/format.h>

#include <fstream>

#include "playtest/commands.h"
#include "support/game_test.h"

namespace torimel {

class ScriptedGame : public Playtest {
 public:
  explicit ScriptedGame(const PlaytestOptions& options) : Playtest(options), options_(options) {}

  ~ScriptedGame() {
    if (!testing::Test::HasFailure() && std::uncaught_exceptions() == 0) return;
    const auto file = std::filesystem::temp_directory_path() / fmt::format("torimel-replay-{}.txt", getpid());
    std::ofstream(file) << fmt::format("{}\n", fmt::join(script_, "\n"));
    const auto last = script_.end() - std::min<std::ptrdiff_t>(std::ssize(script_), 25);
    fmt::print(
        "To repeat this: build/playtest --seed {} --size {}x{} --clock 2026-03-10T09:00:00 < {}\nIt ends:\n  "
        "{}\n",
        options_.seed, options_.screenWidth, options_.screenHeight, file.string(),
        fmt::join(last, script_.end(), "\n  "));
  }

  // Throws if the command fails.
  template <class... Args>
  void run(fmt::format_string<Args...> command, Args&&... args) {
    script_.push_back(fmt::format(command, std::forward<Args>(args)...));
    if (const Answer answer = runCommand(*this, script_.back()); !answer.ok)
      throw std::runtime_error(script_.back() + ": " + answer.json);
  }

  // The reachable controls, but for those that close the game.
  std::vector<std::string> choices();
  bool offers(const std::string& control) { return std::ranges::count(choices(), control) > 0; }
  // Works a control of any kind; `share` says how far a slider goes.
  void use(const std::string& control, float share);

 private:
  PlaytestOptions options_;
  std::vector<std::string> script_;
};

}  // namespace torimel
