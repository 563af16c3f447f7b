// The texts that many panels share: the HUD's, every panel's balances, and the beginner quest's box.
#pragma once

#include <array>
#include <map>

#include "platform/picture.h"
#include "platform/singleton.h"
#include "platform/widgets/text.h"
#include "store/currency.h"
#include "ui/panel.h"

namespace torimel {

enum class QuestStep {
  RaiseHeroLevel,
  BeatBoss,
  UpgradePattern,
  DrawEquipment,
  DrawSkill,
  CraftDungeonKey,
  DrawLegacy,
  WatchBuffAd,
  WatchDiamondAd,
};
inline constexpr int kQuestSteps = 9;
inline constexpr float kQuestReward = 3000;

// The stored values that other folders work out as the main scene starts, in the order in which they run.
enum class StatWriter { Equipment, Skills, Missions, Accessories, Elements };

class TextController final : public Singleton<TextController> {
 public:
  Ref<Text> mynickname, mytotalpower;

  Ref<Widget> questpanel, questcanget;
  Ref<Text> questcount, questinfo, questlevel;
  std::array<std::string, kQuestSteps> questinfolist;

  // The grades' names and frames (a sixth frame for what has no grade yet), and the elements' names.
  std::array<std::string, kGrades> randomstatgradelist;
  std::array<Picture, kGrades + 1> randomstatboxlist;
  std::array<std::string, kElements> orbthrtjdlist;

  void runAtStart(StatWriter turn, std::function<void()> writer) {
    writers_.emplace(turn, std::move(writer));
  }
  // Makes `text` one of the balances of `panel`; those of Panel::None are the HUD's.
  void showBalance(Panel panel, Currency currency, Text& text) {
    balances_.push_back({panel, currency, text});
  }

  void changemoney(Panel panel) const;
  void changemoneyinstage() const { changemoney(Panel::None); }
  void changemoneyheropanel() const { changemoney(Panel::Hero); }
  void changemoneyeqpanel() const { changemoney(Panel::Equipment); }
  void changemoneyinrandombox() const { changemoney(Panel::Draw); }
  void changemoneyinskillpanel() const { changemoney(Panel::Skill); }
  void changemoneyinlegacypanel() const { changemoney(Panel::Legacy); }
  void changemoneyinmissionpanel() const { changemoney(Panel::Mission); }
  void changemoneyinmakepanel() const { changemoney(Panel::Crafting); }
  void changemoneyinacepanel() const { changemoney(Panel::Accessory); }
  void changemoneyineventsoulstonepanel() const { changemoney(Panel::Event); }
  void changemoneyinshoppanel() const { changemoney(Panel::Shop); }

  void changeinfo() const;

  // Marks `step` done if it is the current one.
  void completeQuest(QuestStep step) const;
  void checkquest() const;
  void getrewardquest() const;

 private:
  struct Balance {
    Panel panel;
    Currency currency;
    Ref<Text> text;
  };

  void onStart() override;

  std::multimap<StatWriter, std::function<void()>> writers_;
  std::vector<Balance> balances_;
};

inline TextController& hud() { return TextController::Instance(); }

// The name of the world that `stage` lies in; stages beyond the last world keep its name.
const std::string& worldName(int stage);
// The stage that the next boss guards, such as "메마른 평원- 3".
std::string stageLabel();

}  // namespace torimel
