/*
 * Builds one hidden figure for each costume on the same pedestal and returns them with a single
 * cheer function. A cheer is sent to each figure, but only one that is enabled and idling jumps,
 * so the caller need not say which costume is on show.
 */
#include "content/screens/hero_preview.h"

#include "content/kit/figures.h"

namespace torimel {
namespace {

constexpr float kHeroScale = 1.4f;

// Idles, and goes back to that after each cheer.
class Cheerer final : public Component {
 public:
  explicit Cheerer(Skeleton& figure) : figure_(figure) {}

  void cheer() const {
    // A cheer during a cheer is dropped, so quick level-ups do not restart the clip.
    if (enabled() && figure_->clip() == "Idle") figure_->play("Clear", false);
  }

 private:
  void onEnable() override { figure_->play("Idle", true); }
  void update() override {
    if (figure_->finished()) figure_->play("Idle", true);
  }

  Ref<Skeleton> figure_;
};

}  // namespace

HeroPreview heroPreview(const Showcase& view) {
  shrine(view);
  HeroPreview preview;
  std::vector<std::function<void()>> shows;
  for (int costume = 0; costume < kCostumes; ++costume) {
    auto& skin = view.middle->stack();
    skin.entrance = Motion::Pop;
    skin.hide();
    preview.skins[costume] = skin;

    Object& spot = pedestalSpot(skin);
    spot.scale = {kHeroScale, kHeroScale};
    auto& figure = heroIn(spot, costume);
    shows.push_back(action({}, spot.add<Cheerer>(figure), &Cheerer::cheer));
    plaque(skin, kCostumeNames[costume]);
  }
  shows.push_back(burstOn(pedestalSpot(*view.middle), "levelup"));
  // Captured by copy, since the local list dies when heroPreview returns.
  preview.cheer = [shows] {
    for (const auto& show : shows) show();
  };
  return preview;
}

}  // namespace torimel
