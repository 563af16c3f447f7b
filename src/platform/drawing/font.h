// The game's one typeface. It is opened when first asked for and stays open.
#pragma once

#include <unordered_map>

#include "platform/drawing/sdl_handles.h"

namespace torimel {

class Font final {
 public:
  // Throws if the font cannot be opened.
  static Font& instance();

  bool has(char32_t code);
  // How far the pen moves for `code`, as a share of the type size.
  float advance(char32_t code);

  struct Image {
    Sdl<SDL_Surface> pixels;  // White, with the shape in the alpha channel.
    SDL_Point pen;            // Where the pen stands on the baseline.
  };
  // The letter, or with `outline` above 0 a border of so many pixels around it.
  Image render(char32_t code, int pixelSize, int outline);

 private:
  struct Face {
    Sdl<TTF_Font> font;
    int pixelSize = 0, outline = 0;
  };

  Font();

  // Changing a face's size empties its cache, so each job has a face of its own.
  Face measuring_, letters_, outlines_;
  std::unordered_map<char32_t, float> advances_;
};

}  // namespace torimel
