// The game's window. It owns the Screen that draws into it and turns the system's events into input.
#pragma once

#include <chrono>
#include <memory>

#include "platform/screen.h"

union SDL_Event;

namespace torimel {

class Window final {
 public:
  // Throws if there is no display.
  Window(int width, int height, bool fullscreen);
  ~Window();

  Screen& screen() { return *screen_; }
  bool hidden() const;

  // Waits up to `patience` for an event, then hands all that have come to the scene and the platform. Returns
  // whether any of them may change the picture.
  bool pump(std::chrono::milliseconds patience);

  static bool openUrl(const std::string& address);

 private:
  struct Video;

  bool handle(const SDL_Event& event);
  Vec2 toCanvas(int x, int y) const;
  void followRequests();

  std::unique_ptr<Video> video_;
  std::unique_ptr<Screen> screen_;
};

}  // namespace torimel
