/*
 * Sets up a Playtest from the command line, then runs standard input line by line, writing one
 * JSON answer for each command. Blank lines and those starting with # get no answer. A failed
 * command does not stop the run but makes the exit status 1; an exception outside the commands,
 * such as a bad option, ends it with 2.
 */
#include <fmt/chrono.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "platform/assets.h"
#include "playtest/commands.h"

int main(int argc, char** argv) {
  using namespace torimel;

  CLI::App commandLine("The game without a window, driven by the commands on standard input.", "playtest");
  PlaytestOptions options;
  std::filesystem::path settingsFile;
  std::optional<std::string> server;
  // Written in the form that parseLocalTime reads, so the default takes the same path as a given
  // clock.
  std::string clock = fmt::format("{:%Y-%m-%dT%H:%M:%S}", fmt::localtime(std::time(nullptr)));
  std::vector<int> size{options.screenWidth, options.screenHeight};
  commandLine.add_option("--data", options.dataFolder,
                         "The folder of the player's files; by default a temporary one");
  commandLine.add_option("--seed", options.seed, "The seed of the random numbers");
  commandLine.add_option("--size", size, "The screen, such as 1920x1080")
      ->delimiter('x')
      ->expected(2)
      ->check(CLI::Range(64, 8192));
  commandLine.add_option("--clock", clock,
                         "The embedded service's date and time, such as 2026-03-10T09:00:00; by default now");
  commandLine.add_option("--server", server, "The address of a torimel-server");
  commandLine.add_option("--settings", settingsFile, "A settings file");

  try {
    commandLine.parse(argc, argv);
    options.clock = parseLocalTime(clock);
    options.screenWidth = size[0];
    options.screenHeight = size[1];
    if (!settingsFile.empty() || !options.dataFolder.empty())
      options.settings = loadSettings(settingsFile, options.dataFolder);
    // Comes after loadSettings, so that --server wins over the settings file.
    options.settings.serverAddress = server.value_or(options.settings.serverAddress);
    checkAssets();
    // With the signal ignored, a write beyond the file size limit fails with an error instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);

    Playtest playtest(std::move(options));
    bool allOk = true;
    for (std::string line; std::getline(std::cin, line);) {
      const auto first = line.find_first_not_of(" \t\r");
      if (first == line.npos || line[first] == '#') continue;
      const Answer answer = runCommand(playtest, line);
      // endl flushes, so a program on the other end of a pipe can read each answer before it sends
      // the next command.
      std::cout << answer.json << std::endl;
      allOk &= answer.ok;
    }
    return allOk ? 0 : 1;
  } catch (const CLI::CallForHelp& help) {
    // CallForHelp is itself a std::exception, so its handler must stand first.
    return commandLine.exit(help);
  } catch (const std::exception& failure) {
    std::cerr << "playtest: " << failure.what() << '\n';
    return 2;
  }
}
