#include "platform/drawing/font.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/math.h"

namespace torimel {
namespace {

constexpr int kMeasuringSize = 200;

// Where the game's typeface lacks a letter, the first of these that has it stands in: the plainer cut of the
// same Korean family, with the common Hanja and accented letters; a wide Chinese and Japanese face, for every
// other ideograph, kana and Latin letter; and emoji in colour.
constexpr const char* kStandIns[] = {"NanumGothic:bold", "WenQuanYi Micro Hei", "Noto Color Emoji"};

struct FontFile {
  std::filesystem::path path;
  long index = 0;
};

struct FontconfigFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Pattern = std::unique_ptr<FcPattern, FontconfigFree>;
using FontList = std::unique_ptr<FcConfig, FontconfigFree>;

bool isOfFamily(FcPattern& font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string_view found(reinterpret_cast<const char*>(name));
    if (found.size() == family.size() && strncasecmp(found.data(), family.data(), family.size()) == 0)
      return true;
  }
  return false;
}

// The installed font that fontconfig finds for a pattern such as "NanumGothic:bold", if its family is the
// one asked for: the nearest font of another family would only look wrong.
std::optional<FontFile> installedFont(FcConfig& fonts, std::string_view pattern) {
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str())));
  if (!wanted || !FcConfigSubstitute(&fonts, wanted.get(), FcMatchPattern)) return {};
  FcDefaultSubstitute(wanted.get());
  FcResult result{};
  const Pattern found(FcFontMatch(&fonts, wanted.get(), &result));
  FcChar8* file = nullptr;
  int index = 0;
  if (!found || !isOfFamily(*found, pattern.substr(0, pattern.find(':'))) ||
      FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
    return {};
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

// Held while a face is opened or closed: the thread that opens the stand-ins does so beside the frame.
std::mutex& facesChanging() {
  static std::mutex faces;
  return faces;
}

Uint32& pixelAt(SDL_Surface& image, int x, int y) {
  return static_cast<Uint32*>(image.pixels)[y * (image.pitch / 4) + x];
}

// Whether a letter drawn in white came out in colours of its own.
bool hasOwnColours(SDL_Surface& image) {
  for (int y = 0; y < image.h; ++y) {
    for (int x = 0; x < image.w; ++x) {
      const Uint32 pixel = pixelAt(image, x, y);
      if (pixel >> 24 != 0 && (pixel & 0xffffff) != 0xffffff) return true;
    }
  }
  return false;
}

// Weighs each colour by its cover, or takes that weight away again.
void premultiply(SDL_Surface& image, bool weigh) {
  for (int y = 0; y < image.h; ++y) {
    for (int x = 0; x < image.w; ++x) {
      Uint32& pixel = pixelAt(image, x, y);
      const Uint32 alpha = pixel >> 24;
      if (alpha == 0 || alpha == 255) continue;
      Uint32 weighed = alpha << 24;
      for (const int shift : {0, 8, 16}) {
        const Uint32 channel = pixel >> shift & 255;
        weighed |= std::min<Uint32>(255, weigh ? channel * alpha / 255 : channel * 255 / alpha) << shift;
      }
      pixel = weighed;
    }
  }
}

Sdl<SDL_Surface> stretched(SDL_Surface& image, int width, int height) {
  Sdl<SDL_Surface> result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (result && SDL_SoftStretchLinear(&image, nullptr, result.get(), nullptr) != 0) result.reset();
  return result;
}

// A picture of the letter at another size. It shrinks by halves first, so that every pixel of it counts, and
// its colours are weighed by their cover, so that the clear pixels around it darken no edge.
Sdl<SDL_Surface> resized(SDL_Surface& image, float by) {
  const int width = std::max(1, roundToInt(static_cast<float>(image.w) * by));
  const int height = std::max(1, roundToInt(static_cast<float>(image.h) * by));
  Sdl<SDL_Surface> result(SDL_ConvertSurfaceFormat(&image, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!result) return {};
  premultiply(*result, true);
  while (result && (result->w != width || result->h != height)) {
    result = stretched(*result, std::max(width, result->w / 2), std::max(height, result->h / 2));
  }
  if (result) premultiply(*result, false);
  return result;
}

}  // namespace

Font& Font::instance() {
  static Font font;
  return font;
}

Font::Font() {
  TTF_Init();
  Typeface& own = typefaces_.emplace_back(Typeface{.file = fontPath()});
  for (Face* face : {&own.measuring, &own.letters, &own.outlines}) {
    if (!open(own, *face)) throw std::runtime_error("cannot open the font " + fontPath().string());
  }
}

void Font::CloseFace::operator()(TTF_Font* font) const {
  const std::scoped_lock changing(facesChanging());
  TTF_CloseFont(font);
}

bool Font::open(Typeface& typeface, Face& face) {
  face.font.reset();
  {
    const std::scoped_lock changing(facesChanging());
    face.font.reset(TTF_OpenFontIndex(typeface.file.c_str(), kMeasuringSize, typeface.index));
  }
  if (!face.font) return false;
  TTF_SetFontHinting(face.font.get(), TTF_HINTING_NONE);
  return true;
}

float Font::ownAscent() const {
  return static_cast<float>(TTF_FontAscent(typefaces_.front().measuring.font.get()));
}

void Font::prepareStandIns() {
  if (standInsFound_ || comingStandIns_.valid()) return;
  comingStandIns_ = std::async(std::launch::async, openStandIns, ownAscent());
}

void Font::awaitStandIns() {
  if (comingStandIns_.valid()) comingStandIns_.wait();
  haveStandIns();
}

int Font::version() {
  haveStandIns();
  return version_;
}

// Takes the stand-ins if their thread has opened them, without waiting for it; where none was set going, they
// are looked for now.
bool Font::haveStandIns() {
  if (standInsFound_) return true;
  if (comingStandIns_.valid() &&
      comingStandIns_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  StandIns found = comingStandIns_.valid() ? comingStandIns_.get() : openStandIns(ownAscent());
  for (const std::string& warning : found.warnings) logging::warning("{}", warning);
  std::ranges::move(found.typefaces, std::back_inserter(typefaces_));
  standInsFound_ = true;
  ++version_;
  return true;
}

// Reads the list of installed fonts once, and opens every face that a stand-in will need. Nothing here
// touches what the frame uses, and the faces of the game's own typeface stay as they are.
Font::StandIns Font::openStandIns(float ownAscent) {
  StandIns found;
  const FontList fonts(FcInitLoadConfigAndFonts());
  if (!fonts) {
    found.warnings.emplace_back("Cannot list the installed fonts: only the game's own is drawn");
    return found;
  }
  for (const char* pattern : kStandIns) {
    const auto file = installedFont(*fonts, pattern);
    if (!file) {
      found.warnings.push_back(
          fmt::format("The font {} is not installed, so what only it has shows as \"?\"", pattern));
      continue;
    }
    Typeface& typeface = found.typefaces.emplace_back(Typeface{.file = file->path, .index = file->index});
    for (Face* face : {&typeface.measuring, &typeface.letters, &typeface.outlines})
      typeface.unusable = typeface.unusable || !open(typeface, *face);
    if (typeface.unusable) {
      found.warnings.push_back(fmt::format("Cannot open the font {}", typeface.file.string()));
      for (Face* face : {&typeface.measuring, &typeface.letters, &typeface.outlines}) face->font.reset();
    } else {
      measureBitmaps(typeface, ownAscent);
    }
  }
  return found;
}

// The first typeface from `firstTypeface` on that has the letter.
std::optional<Font::Coverage> Font::coverageAmong(char32_t code, std::size_t firstTypeface) {
  for (std::size_t i = firstTypeface; i < typefaces_.size(); ++i) {
    const Typeface& typeface = typefaces_[i];
    TTF_Font* font = typeface.measuring.font.get();
    if (!font || !TTF_GlyphIsProvided32(font, code)) continue;
    int pixels = 0;
    TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &pixels);
    return Coverage{static_cast<int>(i),
                    static_cast<float>(pixels) * typeface.bitmapScale.value_or(1.0f / kMeasuringSize)};
  }
  return {};
}

// A letter that none has is remembered as such only once the stand-ins have come.
Font::Coverage Font::coverage(char32_t code) {
  if (const auto known = coverage_.find(code); known != coverage_.end()) return known->second;
  const std::size_t before = typefaces_.size();
  std::optional<Coverage> found = coverageAmong(code, 0);
  if (!found && !standInsFound_) {
    if (!haveStandIns()) return {};
    found = coverageAmong(code, before);
  }
  return coverage_[code] = found.value_or(Coverage{});
}

// A face whose height does not follow its size holds letters drawn at one size, as colour emoji are. They are
// scaled to stand as high above the baseline as the game's own letters.
void Font::measureBitmaps(Typeface& typeface, float ownAscent) {
  TTF_Font* font = typeface.measuring.font.get();
  const int height = TTF_FontHeight(font);
  TTF_SetFontSize(font, kMeasuringSize / 2);
  const bool oneSize = TTF_FontHeight(font) == height;
  TTF_SetFontSize(font, kMeasuringSize);
  if (!oneSize || TTF_FontAscent(font) <= 0) return;
  typeface.bitmapScale = ownAscent / kMeasuringSize / static_cast<float>(TTF_FontAscent(font));
}

bool Font::has(char32_t code) { return coverage(code).typeface >= 0; }

float Font::advance(char32_t code) { return coverage(code).advance; }

Font::Image Font::render(char32_t code, int pixelSize, int outline) {
  const int found = coverage(code).typeface;
  Typeface& typeface = typefaces_[std::max(found, 0)];
  if (typeface.bitmapScale) return outline > 0 ? Image{} : renderBitmap(typeface, code, pixelSize);
  Face& face = outline > 0 ? typeface.outlines : typeface.letters;
  if (!face.font && !open(typeface, face)) return {};
  TTF_Font* font = face.font.get();
  if (face.pixelSize != pixelSize || face.outline != outline) {
    TTF_SetFontSize(font, face.pixelSize = pixelSize);
    TTF_SetFontOutline(font, face.outline = outline);
  }
  // The image grows to the left and upwards for a letter that reaches beyond its cell.
  int left = 0, top = 0;
  TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
  const int ascent = std::max(TTF_FontAscent(font), top) - 2 * outline;  // Both count the outline twice.
  Image image{Sdl<SDL_Surface>(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255})),
              {std::max(0, -left) + outline, ascent + outline}};
  image.colored = image.pixels && outline == 0 && hasOwnColours(*image.pixels);
  return image;
}

Font::Image Font::renderBitmap(Typeface& typeface, char32_t code, int pixelSize) {
  Face& face = typeface.letters;
  if (!face.font && !open(typeface, face)) return {};
  TTF_Font* font = face.font.get();
  int left = 0, top = 0;
  TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
  const int ascent = std::max(TTF_FontAscent(font), top);
  const Sdl<SDL_Surface> drawn(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
  if (!drawn) return {};
  const float scale = *typeface.bitmapScale * static_cast<float>(pixelSize);
  const auto scaled = [&](int pixels) { return roundToInt(static_cast<float>(pixels) * scale); };
  return {resized(*drawn, scale), {scaled(std::max(0, -left)), scaled(ascent)}, hasOwnColours(*drawn)};
}

}  // namespace torimel
