// Owning pointers to SDL's things.
#pragma once

#include <SDL.h>

#include <memory>

namespace torimel {

// One deleter serves four SDL types: the pointer's type picks the overload with the matching SDL
// call, and std::unique_ptr skips the call for null.
struct SdlFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

template <class T>
using Sdl = std::unique_ptr<T, SdlFree>;

}  // namespace torimel
