// The draw panel's second tab. Its own level only unlocks rewards: the odds follow the equipment draw's.
#pragma once

#include "growth/skill_power.h"
#include "ui/draw_box.h"

namespace torimel {

class skillrandomboxpanel final : public DrawBox {
 public:
  static constexpr int kRewardCopies = 5;
  static constexpr int skillOfReward(int reward) { return reward + kSkillsPerGrade; }

  skillrandomboxpanel();

  std::array<Picture, kSkills> skillimg;
  std::array<std::string, kSkills> skillnamelist;

  void nodia() const override;
  void showperpanel() override;

 private:
  std::vector<Card> roll(int index) override;
  bool roomFor(int index) const override;
  void grantReward(int index) override;
  void showProgress(const BarView& bar) const override;
};

}  // namespace torimel
