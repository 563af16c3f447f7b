// The widget kit. Each function adds one piece to `parent`, which owns it, and returns what a builder needs
// to fill in or hand to the rules.
#pragma once

#include <fmt/core.h>

#include "content/kit/icons.h"
#include "content/kit/theme.h"
#include "platform/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_view.h"
#include "ui/views.h"

namespace torimel {

Text& label(Widget& parent, std::string markup, Layout layout = {}, TextStyle style = {});
// A golden line that names what follows.
Text& heading(Widget& parent, std::string markup);
Image& image(Widget& parent, Picture picture, Layout layout = {});
Plate& plate(Widget& parent, const PlateStyle& style, Layout layout = {});
// Plates that arrange their children as a column unless `layout` says otherwise, with the usual padding.
Plate& card(Widget& parent, Layout layout = {});
Plate& well(Widget& parent, Layout layout = {});
// One entry of a list, arranged as a row.
Plate& listRow(Widget& parent, float height);
// A scrolling column or grid; returns the view, whose content() takes the items.
ScrollView& list(Widget& parent, Layout layout = {}, Layout content = {.gap = 12});

// An icon, a name and, at the right, a value; returns the value.
Text& statRow(Widget& parent, Picture picture, std::string name, float height = 72);
inline Text& statRow(Widget& parent, Icon meaning, std::string name) {
  return statRow(parent, iconOf(meaning), std::move(name));
}
struct Ingredient {
  Ref<Text> name, count;
};

// A well with the name of something to pay with over "held / needed".
Ingredient ingredient(Widget& parent, std::string name = {}, Picture picture = {});
inline Ingredient ingredient(Widget& parent, Currency currency) {
  return ingredient(parent, std::string(nameOf(currency)), iconOf(currency));
}

// Room that a screen keeps free of controls, titles and balances, for the toast and the combat-power banner
// to pass through. A screen that covers only part of what lies beneath may keep none: the notices then pass
// through what it leaves free of the room beneath it, or of the sky over the fight.
class NoticeRoom final : public Widget {
 public:
  using Widget::Widget;

  // Where set, the room is only the part of the box above this widget, as over a dialog.
  Ref<Widget> above;
  // Whether its screen hides the whole game, as an ad's card does, so that no notice of the game is drawn
  // over it but those that it gives itself.
  bool hidesTheGame = false;

  Rect room() const {
    return above ? Rect{box().x, box().y, box().w, std::max(0.0f, above->box().y - box().y)} : box();
  }
};
// Two notices, one above the other.
inline constexpr float kNoticeRoomHeight = 108;
inline NoticeRoom& noticeRoom(Widget& parent, Layout layout = {}) {
  return parent.addChild<NoticeRoom>(layout);
}

// A balance or amount in a capsule, which is as high and holds as large an icon everywhere; `layout` says
// only how wide it is and where it stands. Returns the amount.
inline constexpr float kPillHeight = 60;
Text& pill(Widget& parent, Picture picture, Layout layout = {.w = 290});
// A red dot on the parent's corner, hidden at first.
Widget& badge(Widget& parent);

struct ButtonLook {
  std::string text;
  Gradient fill = theme::kBlue;
  // Stands before the text.
  Picture icon;
  // Adds an amount of this beside the text, or beneath it if `stacked`.
  Picture price;
  bool stacked = false;
  float textSize = 34;
};

struct KitButton {
  // Showing and hiding `root` does so for the whole. `active` is bright; the grey `plain` lies beneath it.
  Ref<Widget> root;
  Ref<Button> active, plain;
  Ref<Text> text, price;
};

KitButton button(Widget& parent, Layout layout, const ButtonLook& look, Action click);
// A button that the rules gate by showing and hiding `active`. With no `refusal`, the plain one does nothing;
// the refusal is never given while the player can afford what it refuses.
KitButton gatedButton(Widget& parent, Layout layout, const ButtonLook& look, Action click,
                      Action refusal = {});
// Returns from a page to the list that it was chosen from.
void backButton(Widget& parent, Action click);
// A square tile with a picture over a word, as in the menu.
Button& tileButton(Widget& parent, Layout layout, Picture picture, std::string_view text, Action click);
Button& closeButton(Widget& parent, Action click, Layout layout = {.w = 96, .h = 80});
// For a control that only shows or hides something, with the touch sound.
Action showAction(std::string name, Widget& target, bool shown = true);
inline Action hideAction(std::string name, Widget& target) {
  return showAction(std::move(name), target, false);
}

// Adds the buttons to `tabs`, leaving its pages to the caller. The bar is a row unless `layout` says
// otherwise.
Widget& tabBar(Widget& parent, Tabs& tabs, const std::vector<std::string>& names,
               const std::function<Action(int)>& select, Layout layout = {.h = 84});

BarView bar(Widget& parent, Layout layout, Gradient fill = theme::kBlue);
Slider& slider(Widget& parent, Action change, Layout layout = {.h = theme::kControl});
InputField& inputField(Widget& parent, std::string name, std::string hint, std::size_t limit,
                       Layout layout = {.h = 84});

// A square of `side` showing an item; with an action it is a button.
ItemCellView itemCell(Widget& parent, float side, int grade, Picture picture, Action click = {});

// Darkens and blocks all of `parent`, with a picture and perhaps a reason. With an action it answers taps.
Widget& cover(Widget& parent, Picture picture, std::string reason = {}, Action click = {});

struct Dialog {
  // Hidden at first. While shown it dims and blocks the whole of its parent.
  Ref<Widget> root;
  // The plate, and the column beneath its title.
  Ref<Widget> frame, body;
  Ref<Text> title;

  // Adds a row for the buttons at the bottom of the body.
  Widget& buttons() const;
  // Adds that row with the way back at the left, and returns the button that goes ahead.
  KitButton ask(Action cancel, const ButtonLook& look, Action confirm) const;
  // Adds that row with the one button of a dialog that only tells something, and returns it.
  Widget& acknowledge(Action click) const;
  // Adds a cross in the corner.
  void closeWith(Action click) const;
};

Dialog dialog(Widget& parent, std::string title, Vec2 size);

// A state machine with a bool "state" that slides each widget away by its offset while that is false.
Animator& slidingAnimator(Widget& owner, std::vector<std::pair<Ref<Widget>, Vec2>> parts, bool shown = true);

}  // namespace torimel
