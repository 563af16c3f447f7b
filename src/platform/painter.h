// What visuals and widgets draw with. The Screen lends a Painter for the length of one picture.
//
// Coordinates run right and down. Pictures and letters are rasterised at the scale that zoom() has built up,
// so zoom() is for sizes that last, and scale() for sizes that move.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "platform/picture.h"
#include "platform/text_layout.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace torimel {

class GlyphAtlas;
class PictureCache;
struct Raster;

struct Paint {
  Color tint;
  // Adds the picture's light to what lies beneath.
  bool additive = false;
};

class Painter {
 public:
  struct State {
    Vec2 origin, scale{1, 1};
    float degrees = 0, sharpness = 1;
    Color tint;
    Rect clip;  // In pixels.
  };

  // Puts the painter back as it was when the scope ends.
  class [[nodiscard]] Saved {
   public:
    explicit Saved(Painter& painter) : painter_(painter), state_(painter.state_) {}
    Saved(const Saved&) = delete;
    ~Saved() { painter_.restore(state_); }

   private:
    Painter& painter_;
    State state_;
  };

  // Draws into `area` of the renderer's pixels, whose corner is the origin. `pixels` are those of a software
  // renderer, if a Blitter can draw into them.
  Painter(SDL_Renderer& renderer, SDL_Surface* pixels, PictureCache& pictures, GlyphAtlas& glyphs, Rect area);

  Saved save() { return Saved(*this); }
  void translate(Vec2 by) { state_.origin = toPixels(by); }
  // Clockwise.
  void rotate(float degrees) { state_.degrees += state_.scale.x * state_.scale.y < 0 ? -degrees : degrees; }
  void scale(Vec2 by) { state_.scale = state_.scale * by; }
  void scale(float by) { state_.scale *= by; }
  void zoom(float by);
  // Multiplies the colours of all that follows.
  void tint(Color by) { state_.tint = state_.tint * by; }

  // These three take no account of rotation.
  void clip(Rect area);
  Rect visibleArea() const;
  void fill(Rect area, Color color);

  // At the picture's own size, with its point `pivot` on the origin.
  void picture(Picture picture, Vec2 pivot, Paint paint = {});
  // Filling `area`, and rasterised for that size.
  void pictureIn(Picture picture, Rect area, Paint paint = {});
  // Filling `area` with the picture's ends, each `cap` wide, and as many copies of its middle as it takes.
  void band(Picture picture, Rect area, float cap);

  void text(const TextLayout& layout, Vec2 corner, const TextStyle& style);

 private:
  void restore(const State& state);
  void applyClip();
  Vec2 toPixels(Vec2 point) const;
  Rect toPixels(Rect area) const;
  void copy(const Raster& raster, Rect source, Rect area, Paint paint);

  SDL_Renderer& renderer_;
  SDL_Surface* pixels_;
  PictureCache& pictures_;
  GlyphAtlas& glyphs_;
  State state_;
};

}  // namespace torimel
