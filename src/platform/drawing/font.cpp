#include "platform/drawing/font.h"

#include <stdexcept>

#include "platform/assets.h"

namespace torimel {
namespace {

constexpr int kMeasuringSize = 200;

}  // namespace

Font& Font::instance() {
  static Font font;
  return font;
}

Font::Font() {
  TTF_Init();
  for (Face* face : {&measuring_, &letters_, &outlines_}) {
    face->font.reset(TTF_OpenFont(fontPath().c_str(), kMeasuringSize));
    if (!face->font) throw std::runtime_error("cannot open the font " + fontPath().string());
    TTF_SetFontHinting(face->font.get(), TTF_HINTING_NONE);
  }
}

bool Font::has(char32_t code) { return TTF_GlyphIsProvided32(measuring_.font.get(), code) != 0; }

float Font::advance(char32_t code) {
  const auto [entry, added] = advances_.try_emplace(code);
  if (added) {
    int pixels = 0;
    TTF_GlyphMetrics32(measuring_.font.get(), code, nullptr, nullptr, nullptr, nullptr, &pixels);
    entry->second = static_cast<float>(pixels) / kMeasuringSize;
  }
  return entry->second;
}

Font::Image Font::render(char32_t code, int pixelSize, int outline) {
  Face& face = outline > 0 ? outlines_ : letters_;
  TTF_Font* font = face.font.get();
  if (face.pixelSize != pixelSize || face.outline != outline) {
    TTF_SetFontSize(font, face.pixelSize = pixelSize);
    TTF_SetFontOutline(font, face.outline = outline);
  }
  // The image grows to the left and upwards for a letter that reaches beyond its cell.
  int left = 0, top = 0;
  TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
  const int ascent = std::max(TTF_FontAscent(font), top) - 2 * outline;  // Both count the outline twice.
  return {Sdl<SDL_Surface>(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255})),
          {std::max(0, -left) + outline, ascent + outline}};
}

}  // namespace torimel
