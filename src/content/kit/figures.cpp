/*
 * Puts figures on the interface's stages and makes still pictures of the hero from the same rigs.
 * A costume number becomes a skin name in one place, so moving and still heroes agree. A hero
 * either keeps the costume he was given or takes the worn one from the player's data whenever he
 * is enabled.
 */
#include "content/kit/figures.h"

#include "battle/field.h"
#include "platform/figures/rig.h"
#include "store/data_controller.h"

namespace torimel {
namespace {

// Skins count from 1 and costumes from 0, so costume 0 gives "01". A number out of range gives the
// last skin instead of failing.
std::string skinOf(int costume) {
  return fmt::format("{:02}", costume >= 0 && costume < kCostumes ? costume + 1 : kCostumes);
}

void dress(Skeleton& hero, int costume) { hero.setSkin(skinOf(costume)); }

// Each limb's drawing covers the same sheet, so at rest the limbs' contents laid over each other, from back
// to front, are the whole figure. Drawings within drawings are not read by every rasteriser, so only the
// contents are kept.
std::string restingFigure(const Rig& rig) {
  constexpr float kRoom = 12;
  const Rect body = rig.bounds.grown(kRoom);
  // The view is the body's bounds with room around them, moved by the sheet's corner because the
  // limbs' contents are drawn in the sheet's own coordinates.
  std::string svg = fmt::format(R"svg(<svg width="{}" height="{}" viewBox="{} {} {} {}">)svg", body.w, body.h,
                                body.x - rig.sheet.x, body.y - rig.sheet.y, body.w, body.h);
  for (const Limb& limb : rig.limbs) {
    // A limb that is invisible at rest would otherwise appear in the still picture at full
    // strength, as its alpha is not carried over.
    if (!limb.picture || limb.rest.alpha <= 0) continue;
    const std::string drawing = limb.picture.svg();
    // Keeps what lies between the first '>' and the last closing tag, so a limb's text has to
    // begin with its svg tag. If there is no '>', npos + 1 wraps round to 0, which the next check
    // catches.
    const auto begin = drawing.find('>') + 1, end = drawing.rfind("</svg>");
    if (begin == 0 || end == drawing.npos || end < begin) throw std::runtime_error("a limb is not a drawing");
    svg.append(drawing, begin, end - begin);
  }
  return svg + "</svg>";
}

class WornCostume final : public Component {
 public:
  explicit WornCostume(Skeleton& hero) : hero_(hero) {}

 private:
  // Reading the index here and not in the constructor lets a costume changed while the hero was
  // hidden show when he returns.
  void onEnable() override { dress(*hero_, data.mycostumeindex()); }

  Ref<Skeleton> hero_;
};

class Viewport final : public Widget {
 public:
  using Widget::Widget;

  bool clipsChildren() const override { return true; }
};

}  // namespace

Picture costumePicture(int costume) {
  const std::string skin = skinOf(costume);
  // The skin is part of the name, so the costumes' pictures stay distinct.
  return Picture::drawing("costume " + skin,
                          [skin] { return restingFigure(rigLibrary().rig("hero", skin)); });
}

Skeleton& standFigure(Object& stage, std::string_view figure, Vec2 at) {
  Object& object = stage.addChild();
  object.position = at;
  auto& skeleton = object.add<Skeleton>(figure);
  // The shadow takes its width from the skeleton, which therefore has to be added first.
  addShadow(object, skeleton.bounds().w);
  return skeleton;
}

Skeleton& heroIn(Object& stage, int costume, Vec2 at) {
  Skeleton& hero = standFigure(stage, "hero", at);
  dress(hero, costume);
  return hero;
}

Skeleton& wornHero(Object& stage, Vec2 at) {
  Skeleton& hero = standFigure(stage, "hero", at);
  hero.object().add<WornCostume>(hero);
  return hero;
}

Widget& viewport(Widget& parent, Layout layout) { return parent.addChild<Viewport>(layout); }

}  // namespace torimel
