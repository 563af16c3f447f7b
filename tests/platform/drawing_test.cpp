/*
 * Draws small scenes through a Painter and judges them by the colours that end up on the screen.
 * Most tests hand a drawing to the fixture, which paints it over a grey ground, saves the screen
 * as a PNG, loads that back and returns the pixels asked for, counted from the middle of the
 * screen. The expected colours are exact where a sample lies well inside a shape, and looser where
 * edges blend or glyphs are drawn. The slow frame test looks only at what the screen's draw call
 * returns, and the currency test rasterises SVG files directly without a Painter.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ranges>
#include <thread>

#include "platform/assets.h"
#include "platform/drawing/blitter.h"
#include "platform/drawing/sdl_handles.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "playtest/playtest.h"

namespace torimel {
namespace {

using namespace std::chrono_literals;
using Drawing = std::function<void(Painter&)>;

// Plain red, green and blue without alpha, the form in which the fixture returns pixels.
constexpr std::uint32_t kGround = 0x404040, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// Its quarters are red and green above, blue and clear below.
void paintQuarters(Painter& painter, Paint paint = {}) {
  // With {20, 20} as its anchor the picture spans -20 to 20 both ways, so points 10 away from the
  // origin fall in the middle of a quarter. No two quarters look alike, so a wrong turn or
  // mirroring changes the order of the colours.
  const Picture quarters = Picture::drawing("quarters", [] {
    return R"(<svg width="40" height="40"><rect width="20" height="20" fill="#f00"/>)"
           R"(<rect x="20" width="20" height="20" fill="#0f0"/>)"
           R"(<rect y="20" width="20" height="20" fill="#00f"/></svg>)";
  });
  painter.picture(quarters, {20, 20}, paint);
}

// The side of 101 is odd, so pixel 50 is the exact middle with 50 pixels on either side. Points
// may therefore run from -50 to 50.
class DrawingTest : public testing::Test {
 protected:
  // Draws around the middle of a grey screen, and reads the pixels at `points` from there.
  std::vector<std::uint32_t> pixels(const Drawing& drawing, const std::vector<SDL_Point>& points) {
    // The ground is filled before the origin moves and before the drawing runs, so no clip or
    // scale set by the drawing can leave part of it unpainted.
    screen.draw(screen.size(), [&](Painter& painter) {
      painter.fill(painter.visibleArea(), rgb(kGround));
      painter.translate({50, 50});
      drawing(painter);
    });
    const auto file = folder.path() / "picture.png";
    screen.savePng(file);
    const Sdl<SDL_Surface> saved(IMG_Load(file.c_str()));
    // One fixed format puts each pixel in a single 32-bit word, whatever format the PNG was loaded
    // in. The mask below then drops the alpha byte.
    const Sdl<SDL_Surface> image(SDL_ConvertSurfaceFormat(saved.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::vector<std::uint32_t> found;
    // Nothing checks the range of a point. The pitch is in bytes, hence the division by 4: {10,
    // -10} reads column 60 of row 40.
    for (const auto [x, y] : points)
      found.push_back(static_cast<Uint32*>(image->pixels)[(50 + y) * image->pitch / 4 + 50 + x] & 0xffffff);
    return found;
  }

  TemporaryFolder folder;
  Screen screen{101, 101};
};

TEST_F(DrawingTest, APictureIsTurnedScaledMirroredTintedAndClipped) {
  // Colours are listed above left, above right, below left, below right. A turn of 90 carries red
  // from above left to above right and brings blue up behind it. At 0.4 the picture reaches only 8
  // from the middle, so the samples at 10 miss it. Tinting halves 0xff to 0x7f, and adding 0x40 to
  // 0xff stops at 0xff.
  const struct {
    const char* name;
    Drawing setUp;
    Paint paint;
    std::vector<std::uint32_t> quarters;
  } cases[] = {{"as it is", [](Painter&) {}, {}, {kRed, kGreen, kBlue, kGround}},
               {"turned", [](Painter& p) { p.rotate(90); }, {}, {kBlue, kRed, kGround, kGreen}},
               {"turned back", [](Painter& p) { p.rotate(-100); }, {}, {kGreen, kGround, kRed, kBlue}},
               {"mirrored",
                [](Painter& p) {
                  p.scale({-1, 1});
                },
                {},
                {kGreen, kRed, kGround, kBlue}},
               {"upside down",
                [](Painter& p) {
                  p.scale({1, -1});
                },
                {},
                {kBlue, kGround, kRed, kGreen}},
               {"larger than the screen", [](Painter& p) { p.scale(9); }, {}, {kRed, kGreen, kBlue, kGround}},
               {"small", [](Painter& p) { p.scale(0.4f); }, {}, {kGround, kGround, kGround, kGround}},
               {"clipped",
                [](Painter& p) {
                  // The clip covers x from -9 to 81 and y from -50 to 0, so {10, -10} is the one
                  // sample inside it.
                  p.clip({-9, -50, 90, 50}), p.scale(2);
                },
                {},
                {kGround, kGreen, kGround, kGround}},
               {"tinted", [](Painter&) {}, {.tint = {0.5f, 1, 0, 1}}, {0x7f0000, kGreen, 0, kGround}},
               {"half clear",
                [](Painter&) {},
                {.tint = kWhite.withAlpha(0.5f)},
                {0x9e2020, 0x209e20, 0x20209e, kGround}},
               {"added", [](Painter&) {}, {.additive = true}, {0xff4040, 0x40ff40, 0x4040ff, kGround}}};
  for (const auto& row : cases) {
    // The set-up runs after the origin has moved to the middle, so turns and scales are made about
    // the centre of the picture.
    const auto drawing = [&](Painter& painter) {
      row.setUp(painter);
      paintQuarters(painter, row.paint);
    };
    EXPECT_EQ(pixels(drawing, {{-10, -10}, {10, -10}, {-10, 10}, {10, 10}}), row.quarters) << row.name;
  }
}

// The sanitizers watch the edges of both the picture and the screen here.
TEST_F(DrawingTest, NoTurnOrSizeReachesOutsideTheClip) {
  const auto drawing = [](Painter& painter) {
    // This leaves pixels -49 to 49 open, and so a rim one pixel wide around the screen that must
    // stay grey.
    painter.clip({-49, -49, 99, 99});
    for (const float size : {0.02f, 0.7f, 3.3f, 5000.0f}) {
      for (int turn = 0; turn < 360; turn += 15) {
        // Held for one pass of the loop, so that each stamp starts from the same transform instead
        // of adding to the turn before.
        const auto saved = painter.save();
        painter.rotate(static_cast<float>(turn));
        // Moving after the turn sends the picture round a circle of radius 45. It is 26 high on
        // either side of its centre, so it hangs over the clip's edge, while its width runs from
        // under one pixel to far beyond the screen.
        painter.translate({45, 0});
        painter.scale({size, -1.3f});
        paintQuarters(painter);
      }
    }
  };
  std::vector<SDL_Point> rim;
  // Corners are listed twice, which does no harm because the expected list takes its length from
  // the rim.
  for (int along = -50; along <= 50; ++along)
    rim.insert(rim.end(), {{along, -50}, {along, 50}, {-50, along}, {50, along}});
  EXPECT_EQ(pixels(drawing, rim), std::vector(rim.size(), kGround));
}

// Eight pixels at a time, where the machine can, give each pixel what four at a time give it: whether turned,
// mirrored, widened, narrowed to half or below it, tinted or added, and at the ragged ends of each row.
TEST_F(DrawingTest, EightPixelsAtATimeDrawWhatFourDo) {
  if (!Blitter::eightAtOnce) GTEST_SKIP() << "this machine draws four at a time only";
  const auto drawing = [](Painter& painter) {
    const struct {
      float degrees;
      Vec2 scale;
      Paint paint;
    } stamps[] = {{0, {2.3f, 0.6f}, {}},
                  {0, {-0.55f, 1.7f}, {.tint = {0.5f, 1, 0.2f, 0.7f}}},
                  {0, {0.3f, -0.45f}, {}},
                  {33, {1.1f, 0.9f}, {.additive = true}},
                  {-71, {-0.7f, 2.1f}, {.tint = kWhite.withAlpha(0.4f)}},
                  {180, {0.57f, 0.57f}, {}}};
    for (int place = 0; const auto& stamp : stamps) {
      const auto saved = painter.save();
      // Integer arithmetic lays the six stamps out in two rows of three: place 4 gives x = 1 * 31
      // - 31 = 0 and y = 1 * 41 - 20 = 21.
      painter.translate({static_cast<float>(place % 3 * 31 - 31), static_cast<float>(place / 3 * 41 - 20)});
      painter.rotate(stamp.degrees);
      painter.scale(stamp.scale);
      paintQuarters(painter, stamp.paint);
      ++place;
    }
  };
  std::vector<SDL_Point> all;
  for (int y = -50; y <= 50; ++y)
    for (int x = -50; x <= 50; ++x) all.push_back({x, y});
  const auto eight = pixels(drawing, all);
  // The switch is static and outlives this test, so it must be set back. True is the right value
  // to restore, because the test is skipped when it starts out false.
  Blitter::eightAtOnce = false;
  const auto four = pixels(drawing, all);
  Blitter::eightAtOnce = true;
  // Two empty screens would also be equal, so this first makes sure that something was drawn.
  EXPECT_NE(std::ranges::count(four, kGround), std::ssize(four));
  EXPECT_EQ(eight, four);
}

// A widened picture shades the pixels where its clear margins meet its colour, on either side and mirrored.
TEST_F(DrawingTest, AWidenedPictureBlendsIntoItsClearMargins) {
  const Picture stripe = Picture::drawing("stripe", [] {
    return R"(<svg width="40" height="40"><rect x="10" width="20" height="40" fill="#f00"/></svg>)";
  });
  std::vector<SDL_Point> row;
  for (int x = -50; x <= 50; ++x) row.push_back({x, 0});
  // The stripe is 20 wide and becomes 34, reaching from -17 to 17, and the negative factor swaps
  // its sides.
  for (const float widening : {1.7f, -1.7f}) {
    const auto found = pixels(
        [&](Painter& painter) {
          painter.scale({widening, 1});
          painter.picture(stripe, {20, 20});
        },
        row);
    // The outermost pixels that differ from the ground, from the left and from the right, must be
    // blends and not full red. The assertion comes before they are read, since both searches find
    // nothing on an empty row.
    const auto first = std::ranges::find_if(found, [](std::uint32_t pixel) { return pixel != kGround; });
    const auto last = std::ranges::find_if(found | std::views::reverse,
                                           [](std::uint32_t pixel) { return pixel != kGround; });
    ASSERT_NE(first, found.end()) << widening;
    EXPECT_NE(*first, kRed) << widening;
    EXPECT_NE(*last, kRed) << widening;
    EXPECT_EQ(found[50], kRed) << widening;
  }
}

// A band is whole however its plate grows or shrinks as it pops in: no seam opens between its pieces.
TEST_F(DrawingTest, ABandShowsNoSeamAtAnyScale) {
  const Picture band = Picture::drawing("band", [] {
    return R"(<svg width="12" height="20"><rect width="12" height="20" fill="#f00"/></svg>)";
  });
  std::vector<SDL_Point> row;
  // At the smallest scale, 0.97, the band still reaches 43.65 to each side, so all these points
  // lie inside it and its blended ends are not sampled.
  for (int x = -40; x <= 40; ++x) row.push_back({x, 0});
  for (const float scale : {1.0f, 1.012f, 1.03f, 0.97f}) {
    const auto found = pixels(
        [&](Painter& painter) {
          painter.scale(scale);
          painter.band(band, {-45, -10, 90, 20}, 4);
        },
        row);
    EXPECT_TRUE(std::ranges::all_of(found, [](std::uint32_t pixel) { return pixel == kRed; })) << scale;
  }
}

// An emoji is drawn in its own colours, whatever colour the text around it has.
TEST_F(DrawingTest, AnEmojiKeepsItsColoursInAColouredText) {
  std::vector<SDL_Point> grid;
  for (int y = -30; y <= 30; y += 3) {
    for (int x = -30; x <= 30; x += 3) grid.push_back({x, y});
  }
  // Neither colour can pass for yellow below: blue has no red in it and red has no green. An emoji
  // painted in the text's colour would count as nothing.
  for (const Color colour : {rgb(kBlue), rgb(kRed)}) {
    const TextStyle style{.size = 60, .color = colour};
    const auto found = pixels(
        [&](Painter& painter) {
          painter.text(layOutText("😀", {80, 80}, style), {-40, -40}, style);
        },
        grid);
    // The grid has 21 by 21 points, so more than 110 of the 441 must be yellow.
    const auto yellow = std::ranges::count_if(found, [](std::uint32_t pixel) {
      return (pixel >> 16 & 255) > 0xc0 && (pixel >> 8 & 255) > 0xa0 && (pixel & 255) < 0x80;
    });
    EXPECT_GT(yellow, std::ssize(grid) / 4);
  }
}

TEST_F(DrawingTest, WhatIsDrawnLateInASlowFrameStillAppears) {
  const auto slowly = [](Painter& painter) {
    std::this_thread::sleep_for(30ms);
    paintQuarters(painter);
    painter.text(layOutText("가", {100, 100}, {}), {-50, -50}, {});
  };
  // Every frame sleeps before it draws anything, so a single one may come back incomplete. The
  // loop stops at the first complete frame and gives up after 100.
  bool complete = false;
  for (int frame = 0; frame < 100 && !complete; ++frame)
    complete = screen.draw(screen.size(), slowly, Screen::Pace::Prompt);
  EXPECT_TRUE(complete);
}

// A currency's picture is shown large on its own, so a shape that leaves its square is cut by a flat edge.
TEST(Pictures, EveryCurrencyStaysInsideItsSquare) {
  for (const auto& entry : std::filesystem::directory_iterator(assetPath("currencies"))) {
    const std::string svg = readFile(entry.path());
    // SDL reads straight from the string without copying it, so the string must outlive the
    // loading. The SVG loader leaves the stream open, which is why it is closed by hand.
    SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    const Sdl<SDL_Surface> drawn(IMG_LoadSizedSVG_RW(text, 400, 400));
    SDL_RWclose(text);
    ASSERT_TRUE(drawn) << entry.path();
    const Sdl<SDL_Surface> image(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    const auto alpha = [&](int x, int y) {
      return static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] >> 24;
    };
    int inked = 0;
    // Walks all four edges at once. Any alpha above zero counts, even a faint blended pixel, and a
    // corner counting twice does not matter when the sum must be 0.
    for (int i = 0; i < 400; ++i) {
      for (const auto& [x, y] : {std::pair{i, 0}, {i, 399}, {0, i}, {399, i}}) inked += alpha(x, y) > 0;
    }
    EXPECT_EQ(inked, 0) << entry.path().filename();
  }
}

}  // namespace
}  // namespace torimel
