// The handles that the rules keep on the kit's compound widgets. The canvas owns the widgets.
#pragma once

#include <vector>

#include "platform/widgets/image.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"

namespace torimel {

struct BarView {
  Ref<Slider> slider;
  Ref<Text> text;

  void set(float value, float full, std::string label) const {
    slider->set(value / full);
    text->set(std::move(label));
  }
};

struct ItemCellView {
  Ref<Widget> root;
  Ref<Image> frame, picture;
  Ref<Text> corner, caption;
  // Hidden at first. The lock blocks the cell.
  Ref<Widget> selected, lock;
};

struct PrizeView {
  Ref<Widget> root;
  Ref<Text> name;
  Ref<Image> picture;
  Ref<Text> amount;
};

// Pages of which one shows at a time, and each tab's button in its two looks.
struct Tabs {
  std::vector<Ref<Widget>> pages, selected, unselected;

  void show(int tab) const {
    for (const auto& page : pages) page->hide();
    for (int i = 0; i < std::ssize(selected); ++i) {
      selected[i]->show(i == tab);
      unselected[i]->show(i != tab);
    }
    if (!pages.empty()) pages.at(tab)->show();
  }
};

// Shows the one at `index`, if there is such a one, and hides the others.
template <class Range>
void showOnly(const Range& objects, int index) {
  int i = 0;
  for (const auto& object : objects) object->show(i++ == index);
}

// Plays the "textani" swell on texts whose numbers have just changed.
inline void bump(std::initializer_list<Ref<Text>> texts) {
  for (const auto& text : texts) text->play(Motion::Bump);
}

}  // namespace torimel
