// The game's typeface, and the faces that stand in for it where it lacks a letter. The typeface is opened
// when first asked for. The stand-ins are looked for and opened on a thread of their own from start-up on,
// for the list of installed fonts can take long to read; a frame only glances at whether they have come. What
// never set that going looks for them when a letter first needs one. Each face stays open.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing/sdl_handles.h"

namespace torimel {

class Font final {
 public:
  // Throws if the typeface cannot be opened. A stand-in that cannot be found or opened is left out.
  static Font& instance();

  // Sets the looking for the stand-ins going, once.
  void prepareStandIns();
  // Waits for them, for a run that must go the same way every time.
  void awaitStandIns();
  // Changes when the stand-ins come. Text that was set while a letter had no face is to be set again then.
  int version();

  // Whether the typeface or a stand-in has the letter. Until the stand-ins have come, only the typeface does.
  bool has(char32_t code);
  // How far the pen moves for `code`, as a share of the type size.
  float advance(char32_t code);

  struct Image {
    Sdl<SDL_Surface> pixels;  // White, with the shape in the alpha channel, unless `colored`.
    SDL_Point pen;            // Where the pen stands on the baseline.
    bool colored = false;     // Its own colours, as an emoji has, which no tint should change.
  };
  // The letter, or with `outline` above 0 a border of so many pixels around it. A letter in colours has none.
  Image render(char32_t code, int pixelSize, int outline);

 private:
  // FreeType's faces share a library, which can open or close only one at a time.
  struct CloseFace {
    void operator()(TTF_Font* font) const;
  };
  struct Face {
    std::unique_ptr<TTF_Font, CloseFace> font;
    int pixelSize = 0, outline = 0;
  };
  // One font file. Changing a face's size empties its cache, so each job has a face of its own.
  struct Typeface {
    std::filesystem::path file;
    long index = 0;  // Of the face within a collection.
    Face measuring, letters, outlines;
    // For a face of drawn letters of one size: their scale at a type size of one pixel.
    std::optional<float> bitmapScale;
    bool unusable = false;  // It would not open.
  };
  struct Coverage {
    int typeface = -1;  // None has the letter.
    float advance = 0;
  };

  Font();
  Coverage coverage(char32_t code);
  std::optional<Coverage> coverageAmong(char32_t code, std::size_t firstTypeface);
  bool haveStandIns();
  // What the thread brings: the stand-ins, and what it has to say of those it could not find or open, which
  // is said when they are taken, for the log may be gone by the time a thread that outlives the game ends.
  struct StandIns {
    std::vector<Typeface> typefaces;
    std::vector<std::string> warnings;
  };
  static StandIns openStandIns(float ownAscent);
  static bool open(Typeface& typeface, Face& face);
  static void measureBitmaps(Typeface& typeface, float ownAscent);
  float ownAscent() const;
  Image renderBitmap(Typeface& typeface, char32_t code, int pixelSize);

  std::vector<Typeface> typefaces_;  // The first is the game's own.
  std::future<StandIns> comingStandIns_;
  bool standInsFound_ = false;
  int version_ = 0;
  std::unordered_map<char32_t, Coverage> coverage_;
};

}  // namespace torimel
