// Where pictures end up: a window, or memory. A Screen owns its renderer and all that is rasterised for it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/math.h"

struct SDL_Window;

namespace torimel {

class Painter;

class Screen final {
 public:
  // A screen in memory, on the software renderer.
  Screen(int width, int height);
  explicit Screen(SDL_Window& window);
  ~Screen();

  enum class Pace {
    Complete,  // Waits for everything that has yet to be rasterised.
    Prompt,    // Leaves for a later picture what would make this one late.
  };
  // Lets `paint` draw a canvas of `canvasSize`, as large as fits, in the middle of the screen. Returns
  // whether nothing was left out.
  bool draw(Vec2 canvasSize, const std::function<void(Painter&)>& paint, Pace pace = Pace::Complete);
  // Saves the last picture of a screen in memory. Throws if the file cannot be written.
  void savePng(const std::filesystem::path& file) const;

  // The part of the screen that the canvas takes, in pixels.
  Rect canvasArea(Vec2 canvasSize) const;
  Vec2 size() const;

 private:
  struct Parts;

  std::unique_ptr<Parts> parts_;
};

}  // namespace torimel
