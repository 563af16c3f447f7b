// The game as a player runs it: how soon the title is there, and what the frame loop costs when left alone.

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "app/frame_loop.h"
#include "game/measurements.h"
#include "playtest/sample_saves.h"
#include "report.h"
#include "ui/enter_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

enum class Watching { Battle, PowerSaving, HiddenWindow };

// For each second on the wall clock.
struct Rates {
  double cpu, gameSeconds, gold;
};

// The same stretch of the same seeded fight, in the real frame loop, with sound. The CPU time is that of all
// the process's threads.
Rates play(const std::string& sample, Watching watching) {
  constexpr float kWarmUp = 3, kStretch = 20;
  Window window(kScreenWidth, kScreenHeight, false);
  Playtest playtest;
  loadSample(playtest, sample);
  platform().audio.openDevice();
  sound.start();
  if (watching == Watching::PowerSaving) hub().open(Panel::PowerSaving);
  for (SDL_Event event; watching == Watching::HiddenWindow && !window.hidden() && SDL_WaitEvent(&event);) {
    if (event.type == SDL_WINDOWEVENT) SDL_HideWindow(SDL_GetWindowFromID(event.window.windowID));
  }

  Stopwatch wall, cpu;
  Rates rates{};
  hub().after(kWarmUp, [&] {
    data.gold = 0;
    wall = Stopwatch();
    cpu = Stopwatch(CLOCK_PROCESS_CPUTIME_ID);
  });
  hub().after(kWarmUp + kStretch, [&] {
    rates = {cpu.seconds() / wall.seconds(), kStretch / wall.seconds(), data.gold() / kStretch};
    platform().quitWanted = true;
  });
  runFrameLoop(playtest.game(), window);
  return rates;
}

// A resting loop steps in batches, so either end of the stretch may come up to half a second late.
bool reportRest(const std::string& what, Rates rest, Rates battle) {
  const bool light = report(
      rest.cpu <= battle.cpu / 10,
      fmt::format("{}: {:.1f}% of the battle's CPU time (at most 10%); {:.2f}% of a core against {:.1f}%",
                  what, 100 * rest.cpu / battle.cpu, 100 * rest.cpu, 100 * battle.cpu));
  return report(rest.gold == battle.gold && rest.gold > 0 && std::abs(rest.gameSeconds - 1) < 0.03,
                fmt::format("{}: {:.6g} gold a second against {:.6g} (the same), at {:.2f} times real speed",
                            what, rest.gold, battle.gold, rest.gameSeconds)) &&
         light;
}

// Starts the real program, and waits for its log to say that a picture with nothing left out was shown.
double secondsToTitle(const std::filesystem::path& folder) {
  int log[2];
  if (pipe2(log, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, log[1], STDERR_FILENO);
  const char* arguments[] = {GAME_PROGRAM, "--data", folder.c_str(), nullptr};
  pid_t game = 0;
  const Stopwatch wall;
  if (posix_spawn(&game, GAME_PROGRAM, &files, nullptr, const_cast<char**>(arguments), environ) != 0)
    throw std::runtime_error("cannot start " GAME_PROGRAM);
  posix_spawn_file_actions_destroy(&files);
  close(log[1]);

  std::string said;
  for (char letter = 0; !said.ends_with("The title is on the screen"); said += letter) {
    if (read(log[0], &letter, 1) != 1) throw std::runtime_error("the game ended, saying: " + said);
  }
  const double seconds = wall.seconds();
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  close(log[0]);
  return seconds;
}

}  // namespace

bool measureRest() {
  bool met = true;
  for (const std::string sample : {"new", "late"}) {
    const Rates battle = play(sample, Watching::Battle);
    met &= reportRest("power saving, " + sample + " save", play(sample, Watching::PowerSaving), battle);
    met &= reportRest("hidden window, " + sample + " save", play(sample, Watching::HiddenWindow), battle);
  }
  return met;
}

bool measureLaunch() {
  bool met = true;
  for (const bool firstEver : {true, false}) {
    double slowest = 0;
    for (int launch = 0; launch < 5; ++launch) {
      const TemporaryFolder folder;
      if (!firstEver) {
        Playtest playtest({.dataFolder = folder.path()});
        loadSample(playtest, "late");
      }
      std::ofstream(folder.path() / "settings.toml")
          << fmt::format("[window]\nwidth = {}\nheight = {}\n", kScreenWidth, kScreenHeight);
      slowest = std::max(slowest, secondsToTitle(folder.path()));
    }
    met &=
        report(slowest <= 1, fmt::format("from launch to the title, {}: {:.2f} s at worst of five (within 1)",
                                         firstEver ? "the first time" : "with the late save", slowest));
  }
  return met;
}

}  // namespace torimel
