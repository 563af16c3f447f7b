#include "content/kit/figures.h"

#include "battle/field.h"
#include "store/data_controller.h"

namespace torimel {
namespace {

void dress(Skeleton& hero, int costume) {
  hero.setSkin(fmt::format("{:02}", costume >= 0 && costume < kCostumes ? costume + 1 : kCostumes));
}

class WornCostume final : public Component {
 public:
  explicit WornCostume(Skeleton& hero) : hero_(hero) {}

 private:
  void onEnable() override { dress(*hero_, data.mycostumeindex()); }

  Ref<Skeleton> hero_;
};

class Viewport final : public Widget {
 public:
  using Widget::Widget;

  bool clipsChildren() const override { return true; }
};

}  // namespace

Skeleton& standFigure(Object& stage, std::string_view figure, Vec2 at) {
  Object& object = stage.addChild();
  object.position = at;
  auto& skeleton = object.add<Skeleton>(figure);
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
