// The costume tab and its three pages. Each costume has a row of runes, random stats that are rerolled with
// dice and count whichever costume is worn. The canvas owns the widgets.
#pragma once

#include <array>

#include "store/growth_keys.h"
#include "ui/hold_to_repeat.h"
#include "ui/views.h"

namespace torimel {

// By grade. The first slot of a costume is a little less likely to roll the top grade.
inline constexpr std::array<float, kGrades> kFirstRuneOdds{0.6f, 0.3f, 0.08f, 0.017f, 0.003f},
    kRuneOdds{0.6f, 0.3f, 0.08f, 0.015f, 0.005f};
inline constexpr StatRange kRuneRanges[kGrades] = {
    {0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.5f}, {0.5f, 1}, {1, 2}};
// Magic power, HP, gold gain and skill damage.
inline constexpr int kRuneKinds = 4;

class Costume final : public Component {
 public:
  struct Slot {
    Ref<Image> box, emblem;
    Ref<Text> grade, power;
    Ref<Widget> lockpanel;
  };

  explicit Costume(int number) : number_(number) {}

  Ref<Widget> overlay, usebtn, usingbtn, can, sure;
  Ref<Text> cost;
  // The question covers the slots, so it repeats the rune that is at stake.
  Ref<Image> sureemblem;
  Ref<Text> surepower;
  Ref<HoldToRepeat> repeat;
  std::vector<Slot> rs;
  // The picture of each kind, and one more for a slot never rolled.
  std::array<Picture, kRuneKinds + 1> emblems;
  // The colour of each grade's name, and one more likewise.
  std::array<Color, kGrades + 1> gradeColors;
  std::function<void()> celebrate;

  void lockrs(int index);
  // A reroll, which first asks if it would replace a rune of the top grade.
  void checkcan2();
  void get();
  void closesrue() const;
  void nodice() const;
  void useskin();

 private:
  void onCreate() override;
  void onEnable() override;
  CostumeKeys& keys() const;
  bool allLocked() const;
  void checkcan() const;
  void checkcanuse() const;
  void checklock(int index) const;
  void askAbout(int index) const;
  void change(int index);
  void changeui(int index) const;

  int number_;
};

class CostumeTab final : public Component {
 public:
  Tabs costumepanellist;
  std::array<Ref<Widget>, kCostumes> previews, locks;
  Ref<Widget> costumeinfopanel;

  // Runs when the hub has selected the tab.
  void open() const;
  void entercostumesubpanel(int index) const;
  void entercostumeinfo() const;
  void offcostumeinfo() const;
};

}  // namespace torimel
