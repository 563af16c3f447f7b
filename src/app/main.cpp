/*
 * Settles the options, the data folder and the settings, then opens the window and runs the game
 * in it until the loop returns. A failure on the way, a wrong option included, is printed and ends
 * the program with 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "app/frame_loop.h"
#include "platform/assets.h"
#include "platform/random.h"

int main(int argc, char** argv) {
  using namespace torimel;

  CLI::App commandLine("Torimel, an idle role-playing game.", "torimel");
  std::filesystem::path dataFolder, settingsFile;
  std::optional<std::string> server;
  std::uint32_t seed = std::random_device()();
  commandLine.add_option("--data", dataFolder, "The folder of the player's files");
  commandLine.add_option("--settings", settingsFile,
                         "A settings file; by default settings.toml in the data folder");
  commandLine.add_option("--server", server,
                         "The address of a torimel-server; by default the game runs its own");
  commandLine.add_option("--seed", seed, "The seed of the random numbers");

  try {
    commandLine.parse(argc, argv);
    // Must be settled before loadSettings() looks for settings.toml in it.
    if (dataFolder.empty()) dataFolder = DataFolder::standardPath();
    Settings settings = loadSettings(settingsFile, dataFolder);
    settings.serverAddress = server.value_or(settings.serverAddress);
    checkAssets();
    rulesRandom.seed(seed);
    std::signal(SIGXFSZ, SIG_IGN);  // A file that may not grow is a failed commit, not the end.

    // The temporary is gone at the end of the line, before the game opens the folder for itself.
    // With parentheses in place of the braces, this would declare a new variable instead.
    DataFolder{dataFolder};  // A second game is turned away before it opens a window.
    Window window(settings.windowWidth, settings.windowHeight, settings.fullscreen);
    const Vec2 size = window.screen().size();
    // Declared after the window, so it is destroyed, and saves for the last time, while the window
    // still exists.
    Game game({dataFolder, std::move(settings), toInt(size.x), toInt(size.y), /*audible=*/true});
    platform().openUrl = Window::openUrl;
    runFrameLoop(game, window);
  } catch (const CLI::CallForHelp& help) {
    // Caught ahead of std::exception, from which it derives, or asking for help would count as a
    // failure.
    return commandLine.exit(help);
  } catch (const std::exception& failure) {
    std::cerr << "torimel: " << failure.what() << '\n';
    return 1;
  }
}
