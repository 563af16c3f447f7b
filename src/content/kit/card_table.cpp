#include "content/kit/card_table.h"

#include "content/kit/kit.h"
#include "platform/particles.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace torimel {
namespace {

using namespace theme;

constexpr int kFirstShiningGrade = 3;
// The cards have this much room on every shape of screen.
// What is left between the title with the notices' room beneath it and the buttons.
constexpr Vec2 kCardRoom{1780, 630};
constexpr float kCardGap = 22, kLargestCard = 320;
// The effects are drawn for a card of this side.
constexpr float kEffectSide = 150;
constexpr float kLandSeconds = 0.14f, kTurnSeconds = 0.2f, kSuspenseSeconds = 0.3f;
// However few the cards are, turning them over from first to last takes this long.
constexpr float kSweepSeconds = 0.36f;

// A card whose children are its face. The turn is only a look: the face is there from the first frame.
class TurningCard final : public Widget {
 public:
  TurningCard(float turnAt, Color backTint) : dealt_(scene().frame()), turnAt_(turnAt), backTint_(backTint) {}

 private:
  float age() const { return scene().secondsSince(dealt_); }
  // From -1, face down, through 0, on edge, to 1.
  float facing() const { return 2 * clamp01((age() - turnAt_) / kTurnSeconds) - 1; }

  // What this does to the painter holds for the children too.
  void draw(Painter& painter) const override {
    const float width = std::abs(facing());
    if (facing() >= 1) return;
    painter.translate(box().centre());
    painter.scale(mix(0.3f, 1.0f, ease::outCubic(clamp01(age() / kLandSeconds))));
    painter.scale({std::max(width, 0.04f), 1 + 0.16f * (1 - width)});
    painter.translate(-box().centre());
  }

  void drawOverChildren(Painter& painter) const override {
    if (facing() < 0) painter.pictureIn(back_, box(), {.tint = backTint_});
  }

  Picture back_ = Picture::file("interface/card_back");
  std::int64_t dealt_;
  float turnAt_;
  Color backTint_;
};

// Takes the number of rows that makes the cards largest, and prefers full rows.
Layout gridFor(int count) {
  Layout grid{.flow = Flow::Grid, .gap = kCardGap};
  float best = 0;
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const Vec2 cells{static_cast<float>(columns), static_cast<float>(rows)};
    const Vec2 cell = (kCardRoom + Vec2{kCardGap, kCardGap}) / cells;
    const float side = std::floor(std::min({cell.x - kCardGap, cell.y - kCardGap, kLargestCard}));
    const float merit = rows * columns == count ? side : side * 0.8f;
    if (merit <= best) continue;
    best = merit;
    grid.w = cells.x * (side + kCardGap) - kCardGap;
    grid.h = cells.y * (side + kCardGap) - kCardGap;
    grid.columns = columns;
    grid.rowHeight = side;
  }
  return grid;
}

void playLater(Stage& stage, std::string_view effect, float seconds) {
  Object& holder = stage.addHiddenChild();
  holder.add<ParticleEffect>(effect).after(seconds, [&holder] { holder.show(); });
}

// Three grids lie on one another, so that no card's light covers a neighbour or is cut off by one.
class CardTable final : public Component {
 public:
  explicit CardTable(Widget& area) : area_(area) {}

  void arrange(int count) {
    const Layout grid = gridFor(count);
    behind_ = area_->stack(grid);
    cards_ = area_->stack(grid);
    before_ = area_->stack(grid);
    lagPerCard_ = std::max(0.0f, kSweepSeconds / static_cast<float>(std::max(count, 1)) - kFrameTime);
  }

  void addCard(const Card& drawn) {
    const float side = cards_->layout.rowHeight;
    const bool shines = drawn.grade >= kFirstShiningGrade && drawn.grade < kGrades;
    const float turnAt = kLandSeconds + lagPerCard_ * static_cast<float>(cards_->children().size()) +
                         (shines ? kSuspenseSeconds : 0);
    const Color light = shines ? kGradeColors[drawn.grade] : kSky;

    auto& card = cards_->addChild<TurningCard>(turnAt, shines ? light : theme::kDull);
    if (shines) plate(card, {.radius = side * 0.11f + 6, .rim = light, .rimWidth = 6}, {.margin = -6});
    const ItemCellView cell = itemCell(card, side, drawn.grade, drawn.picture);
    cell.corner->set(drawn.corner);
    cell.caption->set(drawn.caption);

    auto& behind = behind_->addChild<Stage>(Layout{}, anchor::kCenter, side / kEffectSide);
    auto& before = before_->addChild<Stage>(Layout{}, anchor::kCenter, side / kEffectSide);
    behind.tint = light;
    const float turned = turnAt + kTurnSeconds / 2;
    playLater(behind, "card_turn", turned);
    if (!shines) return;
    behind.addChild().add<ParticleEffect>("card_rays");
    playLater(before, "card_sparkle", turned);
    playLater(before, drawn.grade == kTopGrade ? "celebrate" : "card_turn", turned);
  }

 private:
  Ref<Widget> area_, behind_, cards_, before_;
  float lagPerCard_ = 0;
};

}  // namespace

CardDraw& cardTable(Widget& parent) {
  auto& area = parent.stack();
  const Ref<CardTable> table = area.add<CardTable>(area);
  auto& draw = area.add<CardDraw>();
  draw.arrange = [table](int count) { table->arrange(count); };
  draw.addCard = [table](const Card& drawn) { table->addCard(drawn); };
  return draw;
}

}  // namespace torimel
