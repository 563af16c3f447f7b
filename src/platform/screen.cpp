/*
 * Draws pictures through an SDL renderer, onto a window or a surface in memory. Each draw refills
 * the raster budgets, clears the output, fits the canvas into its middle and hands a scaled
 * painter to the caller. The budgets then tell whether anything was left out.
 */
#include "platform/screen.h"

#include <SDL_image.h>

#include "platform/drawing/blitter.h"
#include "platform/drawing/glyph_atlas.h"
#include "platform/drawing/picture_cache.h"
#include "platform/painter.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;

// Letters have a budget of their own, so that they never wait for a backdrop.
constexpr auto kPromptPictures = 5ms, kPromptLetters = 5ms;

template <class T>
T* made(T* thing) {
  if (!thing) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
  return thing;
}

// Whether OpenGL is imitated on the processor, as it is on a machine without a graphics card.
bool imitatesOpenGl() {
  constexpr unsigned kRendererName = 0x1f01;
  // Only a renderer that runs on OpenGL leaves a context to ask, so the renderer must have been
  // created before this is called.
  if (!SDL_GL_GetCurrentContext()) return false;
  const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? getString(kRendererName) : nullptr;
  return name && std::string_view(name).starts_with("llvmpipe");
}

// The software renderer is several times lighter than such an imitation, and is taken unless the player has
// named a renderer.
Sdl<SDL_Renderer> rendererFor(SDL_Window& window) {
  Sdl<SDL_Renderer> renderer(made(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC)));
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !imitatesOpenGl()) return renderer;
  // SDL allows a window one renderer at a time, so the first must go before the second is made.
  renderer.reset();
  return Sdl<SDL_Renderer>(made(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE)));
}

}  // namespace

// The order of the members matters. softwarePixels needs memory and renderer when home is chosen,
// and destruction runs backwards, so the caches go before the renderer and the renderer before its
// surface.
struct Screen::Parts {
  Sdl<SDL_Surface> memory;
  Sdl<SDL_Renderer> renderer;
  RasterBudget pictureBudget{}, letterBudget{};
  RasterHome home = softwarePixels() ? RasterHome::Memory : RasterHome::Renderer;
  PictureCache pictures{*renderer, home, pictureBudget};
  GlyphAtlas glyphs{*renderer, home, letterBudget};

  // The pixels that a software renderer draws into. A window's are made anew when its size changes.
  SDL_Surface* softwarePixels() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    if (!(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    // Asked for at each draw rather than kept, because a resized window has a new surface.
    SDL_Surface* pixels = memory ? memory.get() : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer.get()));
    return pixels && Blitter::suits(*pixels) ? pixels : nullptr;
  }
};

Screen::Screen(int width, int height) {
  // SDL reads this hint when a texture is created, so it is set before there are any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Surface* memory = made(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  // Braces evaluate from left to right, so the surface already has an owner if making the renderer
  // throws.
  parts_.reset(
      new Parts{Sdl<SDL_Surface>(memory), Sdl<SDL_Renderer>(made(SDL_CreateSoftwareRenderer(memory)))});
}

Screen::Screen(SDL_Window& window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  parts_.reset(new Parts{nullptr, rendererFor(window)});
}

// Defined here because the header knows Parts only by name, and unique_ptr needs the whole type to
// delete it.
Screen::~Screen() = default;

bool Screen::draw(Vec2 canvasSize, const std::function<void(Painter&)>& paint, Pace pace) {
  SDL_Renderer& renderer = *parts_->renderer;
  // An hour stands for no limit. Replacing the whole budget also clears what the last picture
  // missed.
  parts_->pictureBudget = {.left = pace == Pace::Prompt ? kPromptPictures : 1h};
  parts_->letterBudget = {.left = pace == Pace::Prompt ? kPromptLetters : 1h};
  SDL_RenderSetClipRect(&renderer, nullptr);
  SDL_SetRenderDrawColor(&renderer, Color::byteOf(kInk.r), Color::byteOf(kInk.g), Color::byteOf(kInk.b), 255);
  // This colours the bars beside the canvas too, which paint need not cover.
  SDL_RenderClear(&renderer);

  const Rect area = canvasArea(canvasSize);
  Painter painter(renderer, parts_->softwarePixels(), parts_->pictures, parts_->glyphs, area);
  painter.zoom(area.h / canvasSize.y);
  paint(painter);

  SDL_RenderPresent(&renderer);
  parts_->pictures.endFrame();
  return !parts_->pictureBudget.missed && !parts_->letterBudget.missed;
}

void Screen::savePng(const std::filesystem::path& file) const {
  if (IMG_SavePNG(parts_->memory.get(), file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
  }
}

// The smaller ratio wins, so nothing is cut off. A 1920×1080 canvas on 1600×1001 pixels is scaled
// by 0.833 to 1600×900 and starts at y = 50, which is 50.5 rounded down. Whole pixels keep its
// edges sharp.
Rect Screen::canvasArea(Vec2 canvasSize) const {
  const Vec2 pixels = size();
  const Vec2 fitted = canvasSize * std::min(pixels.x / canvasSize.x, pixels.y / canvasSize.y);
  const Vec2 whole{std::round(fitted.x), std::round(fitted.y)};
  return {std::floor((pixels.x - whole.x) / 2), std::floor((pixels.y - whole.y) / 2), whole.x, whole.y};
}

Vec2 Screen::size() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(parts_->renderer.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace torimel
