/*
 * Builds the interface's common pieces out of plates, labels, images and buttons. Most functions
 * add widgets to a parent and return the part that the caller will go on changing, often a text
 * that is still empty. Within a stack the order of adding is the order of the layers, so plates
 * come before the lettering that lies on them. Buttons with a price or a refusal keep their
 * lettering in a separate face above the plates, and dialogs are built hidden and wait to be
 * shown.
 */
#include "content/kit/kit.h"

#include "ui/enter_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

using namespace theme;

// The lettering that two stacked buttons share; it sinks with whichever of them is held.
class ButtonFace final : public Widget {
 public:
  // Copies the references out of `parts`, so both buttons must be in place before the face is
  // made. A button that cannot refuse leaves `plain_` null.
  ButtonFace(Layout layout, const KitButton& parts)
      : Widget(layout), active_(parts.active), plain_(parts.plain) {}

 private:
  bool sunk() const override { return active_->held() || (plain_ && plain_->held()); }

  Ref<Button> active_, plain_;
};

// Fills in only what the caller left at its default. An explicit zero looks the same as nothing
// given: a card asked for with a gap of 0 still gets 16, while one with a gap of 4 keeps it.
// Flow::Stack cannot be asked for either, as it stands for "not set".
Layout withDefaults(Layout layout, Flow flow, float padding, float gap) {
  if (layout.flow == Flow::Stack) layout.flow = flow;
  if (layout.padding.total() == Vec2{}) layout.padding = padding;
  if (layout.gap == 0) layout.gap = gap;
  return layout;
}

Button& platedButton(Widget& parent, Layout layout, const PlateStyle& style, Action click) {
  auto& made = parent.addChild<Button>(layout, std::move(click));
  plate(made, style);
  return made;
}

// Must run after the buttons are added, so that the lettering lies over their plates.
void addFace(KitButton& parts, const ButtonLook& look) {
  auto& face = parts.root->addChild<ButtonFace>(Layout{.flow = look.stacked ? Flow::Column : Flow::Row,
                                                       .padding = {16, 10},
                                                       .gap = look.stacked ? 0.0f : 14.0f},
                                                parts);
  // Text and price lean towards each other only when they share a row; in all other cases they are
  // centred.
  const bool sideBySide = look.price && !look.text.empty() && !look.stacked;
  parts.text =
      label(face, look.text, {}, {.size = look.textSize, .align = sideBySide ? Align::Right : Align::Center});
  parts.text->setIcon(look.icon);
  if (!look.price) return;
  // With no text the label is hidden, so that it takes no room from the price.
  parts.text->show(!look.text.empty());
  // The price starts empty, for the caller to fill in. When stacked it is 4 smaller than the text
  // above it, for example 30 under 34.
  parts.price = label(
      face, "", {.grow = sideBySide ? 1.4f : 1},
      {.size = look.textSize - (look.stacked ? 4 : 0), .align = sideBySide ? Align::Left : Align::Center});
  parts.price->setIcon(look.price);
}

// Holds a dialog's frame in the middle of the screen, or lower where that would leave too little room above
// it for two notices, as far as the screen allows.
class BelowTheNotices final : public Widget {
 private:
  void arrange(Rect room) override {
    constexpr float kRoomAbove = kNoticeRoomHeight + kGap;
    float tallest = 0;
    // Measures the tallest shown frame, since a hidden one needs no room.
    forEachShownChild([&](const Widget& frame) { tallest = std::max(tallest, frame.wantedSize().y); });
    const float spare = std::max(0.0f, room.h - tallest);
    // Half the spare height would centre the frame. The second term asks for the notices' room but
    // never for more than is spare, so the frame is not pushed off the bottom. With 200 spare and
    // 150 wanted above, the top is max(100, 150) = 150.
    const float top = std::max(spare / 2, std::min(kRoomAbove, spare));
    // Centred in what is left beneath `lowered`, the frame's top stands at `top`.
    const float lowered = 2 * top - spare;
    // In a room 1000 high with a frame of 800, `lowered` is 100. The 900 that remain centre the
    // frame 50 further down, which is the 150 wanted. Where plain centring leaves enough room,
    // `lowered` is 0 and nothing moves.
    Widget::arrange({room.x, room.y + lowered, room.w, room.h - lowered});
  }
};

}  // namespace

Text& label(Widget& parent, std::string markup, Layout layout, TextStyle style) {
  return parent.addChild<Text>(layout, std::move(markup), style);
}

Text& heading(Widget& parent, std::string markup) {
  return label(parent, std::move(markup), {.h = 40}, {.size = 28, .color = kGold, .align = Align::Left});
}

Image& image(Widget& parent, Picture picture, Layout layout) {
  return parent.addChild<Image>(layout, picture);
}

Plate& plate(Widget& parent, const PlateStyle& style, Layout layout) {
  return parent.addChild<Plate>(layout, style);
}

Plate& card(Widget& parent, Layout layout) {
  return plate(parent, kCard, withDefaults(layout, Flow::Column, kPadding, 16));
}

Plate& well(Widget& parent, Layout layout) {
  return plate(parent, kWell, withDefaults(layout, Flow::Column, 20, 8));
}

Plate& listRow(Widget& parent, float height) {
  return plate(parent, kRow, {.h = height, .flow = Flow::Row, .padding = {22, 14}, .gap = kGap});
}

ScrollView& list(Widget& parent, Layout layout, Layout content) {
  content.padding.right += 14;  // Room for the scroll bar.
  return parent.addChild<ScrollView>(layout, content);
}

// Returns the empty text on the right, where the value goes; the name on the left stays as it is
// given.
Text& statRow(Widget& parent, Picture picture, std::string name, float height) {
  auto& row = plate(parent, kWell, {.h = height, .flow = Flow::Row, .padding = {20, 6}, .gap = 14});
  // The picture leaves 8 above and below in a low row and stops growing at 56: a row of 60 gives
  // 44, one of 80 gives 56.
  if (picture) image(row, picture, {.w = std::min(56.0f, height - 16)});
  label(row, std::move(name), {}, {.size = 30, .color = kSoft, .align = Align::Left});
  return label(row, "", {}, {.size = 34, .align = Align::Right});
}

Ingredient ingredient(Widget& parent, std::string name, Picture picture) {
  // Gives its own padding and gap, which well() would otherwise replace with its roomier defaults.
  auto& box = well(parent, {.padding = {12, 6}, .gap = 2, .justify = 0.5f});
  const Ingredient parts{label(box, std::move(name), {.h = 34}, {.size = 26, .color = kSoft}),
                         label(box, "", {.h = 50}, {.size = 34})};
  parts.count->setIcon(picture);
  return parts;
}

Text& pill(Widget& parent, Picture picture, Layout layout) {
  PlateStyle capsule = kHud;
  capsule.radius = 99;
  // The height is fixed, and one set by the caller is overwritten.
  layout.h = kPillHeight;
  auto& row = plate(parent, capsule, withDefaults(layout, Flow::Row, 0, 6));
  image(row, picture, {.w = kPillHeight - 4, .margin = {8, 0, 0, 0}});
  return label(row, "", {.margin = {0, 0, 22, 0}}, {.size = 30, .align = Align::Right});
}

Widget& badge(Widget& parent) {
  auto& dot = plate(parent, kBadge,
                    {.w = 30, .h = 30, .anchor = anchor::kTopRight, .offset = {6, -6}, .overlay = true});
  // Starts hidden; the caller shows it when there is something to notice.
  dot.hide();
  return dot;
}

KitButton button(Widget& parent, Layout layout, const ButtonLook& look, Action click) {
  KitButton parts{.root = parent.stack(layout)};
  // `plain` stays null here, which the face allows for.
  parts.active = platedButton(*parts.root, {}, buttonPlate(look.fill), std::move(click));
  addFace(parts, look);
  return parts;
}

KitButton gatedButton(Widget& parent, Layout layout, const ButtonLook& look, Action click, Action refusal) {
  KitButton parts{.root = parent.stack(layout)};
  // The grey button goes in first and the active one covers it. Hiding the active button is what
  // uncovers the refusal.
  parts.plain = platedButton(*parts.root, {}, buttonPlate(kGrey), std::move(refusal));
  parts.active = platedButton(*parts.root, {}, buttonPlate(look.fill), std::move(click));
  // What the grey button refuses may have become affordable earlier in this very step, before the panel
  // could show it; then the tap is the active button's.
  if (auto refuse = std::move(parts.plain->click.run)) {
    // The handler keeps its own reference to the active button, because `parts` ends with this
    // call. A grey button that was given no refusal is left without a handler.
    parts.plain->click.run = [refuse = std::move(refuse), active = parts.active] {
      hub().followChanges();
      // Comes after followChanges, which may be what shows the active button. Returning here keeps
      // one tap from both buying and refusing.
      if (active && active->shown()) return active->click();
      refuse();
    };
  }
  addFace(parts, look);
  return parts;
}

void backButton(Widget& parent, Action click) {
  button(parent, {.w = 180, .h = 88}, {"목록", kDusk, icon("return-arrow")}, std::move(click));
}

Button& tileButton(Widget& parent, Layout layout, Picture picture, std::string_view text, Action click) {
  auto& tile = platedButton(parent, layout, kHud, std::move(click));
  auto& face = tile.column({.padding = {8, 10}});
  // With no text beneath it the picture gets a margin of its own, so that it does not fill the
  // tile to the edge.
  image(face, picture, {.margin = text.empty() ? 8.0f : 0.0f});
  if (!text.empty()) label(face, std::string(text), {.h = 32}, {.size = 26});
  return tile;
}

Button& closeButton(Widget& parent, Action click, Layout layout) {
  auto& cross = platedButton(parent, layout, buttonPlate(kRed), std::move(click));
  image(cross, Picture::file("interface/cross"), {.w = 44, .h = 44});
  return cross;
}

// The target is handed to action() and comes back as `widget`, so the function itself captures
// only the flag.
Action showAction(std::string name, Widget& target, bool shown) {
  return action(std::move(name), target, [shown](Widget& widget) {
    sound.starttouch();
    widget.show(shown);
  });
}

// Adds one plate to each list of `tabs` for each name, so the same index finds a tab's two plates.
// The lists are appended to, so they must be empty at the start for index and tab to agree.
Widget& tabBar(Widget& parent, Tabs& tabs, const std::vector<std::string>& names,
               const std::function<Action(int)>& select, Layout layout) {
  auto& row = parent.stack(withDefaults(layout, Flow::Row, 0, 14));
  for (int i = 0; i < std::ssize(names); ++i) {
    // `select` is called once for each tab while the bar is built, and the action it returns is
    // what a tap runs.
    auto& tab = row.addChild<Button>(Layout{}, select(i));
    tabs.unselected.push_back(plate(tab, buttonPlate(kDusk)));
    tabs.selected.push_back(plate(tab, buttonPlate(kAmber)));
    // The amber plate covers the dusk one, so showing or hiding it is enough to mark a tab. The
    // first tab only looks selected: its action is not run here, so the caller must open the first
    // page.
    tabs.selected.back()->show(i == 0);
    label(tab, names[i], {.margin = 10}, {.size = 34});
  }
  return row;
}

BarView bar(Widget& parent, Layout layout, Gradient fill) {
  auto& track = parent.addChild<Slider>(layout, SliderStyle{.track = kTrack, .fill = barFill(fill)});
  // Steps the text down with the bar: 44 and more gives 30, a bar of 40 gives 26, and anything
  // under 36, also a height left unset, gives 24.
  const float textSize = layout.h >= 44 ? 30 : layout.h >= 36 ? 26 : 24;
  return {track, label(track, "", {.margin = {6, 0}}, {.size = textSize})};
}

Slider& slider(Widget& parent, Action change, Layout layout) {
  // The knob is twice as high as the track, so it stands out 15 above and below it.
  const SliderStyle style{.track = kTrack,
                          .fill = {.fill = kAmber, .radius = 99},
                          .knob = {.fill = kSilver, .radius = 99, .outline = 4},
                          .trackHeight = 30,
                          .knobSize = 60};
  return parent.addChild<Slider>(layout, style, std::move(change));
}

InputField& inputField(Widget& parent, std::string name, std::string hint, std::size_t limit, Layout layout) {
  // The plate takes the caller's layout and the field fills it, so the frame and the place to type
  // stay together.
  auto& box = plate(parent, {.fill = kTrack.fill, .radius = 18, .outline = 3, .rim = kRim}, layout);
  return box.addChild<InputField>(Layout{.padding = {24, 6}}, std::move(name), std::move(hint), limit,
                                  TextStyle{.size = 32});
}

ItemCellView itemCell(Widget& parent, float side, int grade, Picture picture, Action click) {
  auto& root = parent.addChild<Button>(Layout{.w = side, .h = side}, std::move(click));
  // Rounding before doubling keeps the size even: a side of 200 gives 14.3, then 14, then 28. A
  // side of 300 would give 42 and is held at 38, and small cells stop at kSmallestText.
  const float textSize = std::clamp(std::round(side / 14) * 2, kSmallestText, 38.0f);
  // Both lines of text share their height and their inset, which grows with the cell: a side of
  // 200 gives 14 at the sides and 9 at the top or bottom. The lower limits keep the text off the
  // frame's rim in small cells.
  const auto lineAt = [&](Vec2 point) {
    return Layout{
        .h = textSize + 4,
        .anchor = point,
        .margin = {side > 120 ? std::max(12.0f, side * 0.07f) : 6.0f, std::max(8.0f, side * 0.045f)}};
  };

  ItemCellView cell{.root = root};
  // Added before the frame and 8 larger on every side, so that only a border of it shows around
  // the cell.
  cell.selected = plate(root, kSelection, {.margin = -8});
  cell.frame = image(root, gradeFrame(grade));
  cell.picture = image(root, picture, {.margin = std::round(side * 0.14f)});
  cell.corner = label(root, "", lineAt(anchor::kTop), {.size = textSize, .align = Align::Left});
  cell.caption = label(root, "", lineAt(anchor::kBottom), {.size = textSize, .align = Align::Right});
  // Added last so that it covers the texts too. It is hidden below along with the selection, so a
  // new cell is neither locked nor selected.
  cell.lock = cover(root, iconOf(Icon::Lock));
  cell.selected->hide();
  cell.lock->hide();
  return cell;
}

Widget& cover(Widget& parent, Picture picture, std::string reason, Action click) {
  auto& root = parent.addChild<Button>(Layout{.overlay = true}, std::move(click));
  // Keeps taps from reaching what is covered, even when no click is given.
  root.blocks = true;
  PlateStyle shade = kShade;
  shade.radius = kRow.radius;
  auto& face = plate(root, shade, {.flow = Flow::Column, .padding = 6, .gap = 6, .justify = 0.5f});
  if (picture) image(face, picture, {.h = 64});
  if (!reason.empty()) label(face, std::move(reason), {.h = 36}, {.size = 28});
  return root;
}

// Each call adds another row to the body, so a dialog that wants its buttons side by side has to
// keep the row it gets.
Widget& Dialog::buttons() const { return body->row({.h = 96, .gap = kGap, .justify = 0.5f}); }

// Returns the confirming button, so the caller can set its price or text later; the one that
// cancels needs no more changes.
KitButton Dialog::ask(Action cancel, const ButtonLook& look, Action confirm) const {
  auto& row = buttons();
  button(row, {}, {"취소", kDusk}, std::move(cancel));
  return button(row, {}, look, std::move(confirm));
}

Widget& Dialog::acknowledge(Action click) const {
  return *button(buttons(), {.w = 340}, {"확인", kGreen}, std::move(click)).root;
}

void Dialog::closeWith(Action click) const {
  // Goes on the frame and not into the body, whose column would give it a row of its own.
  closeButton(*frame, std::move(click), {.w = 84, .h = 76, .anchor = anchor::kTopRight, .margin = 16});
}

Dialog dialog(Widget& parent, std::string title, Vec2 size) {
  auto& root = parent.addChild<Fill>(Layout{.overlay = true}, kScrim);
  // Stops input to the screen behind while the dialog is shown.
  root.blocks = true;
  // Hidden until the caller shows the returned root, so the contents can be added first.
  root.hide();
  auto& room = noticeRoom(root);
  auto& frame = plate(root.addChild<BelowTheNotices>(), kCard, {.w = size.x, .h = size.y});
  frame.entrance = Motion::Pop;
  // Ties the notices' room to the frame, which has to exist by then; the room itself is added
  // earlier and so lies beneath it.
  room.above = frame;
  auto& body = frame.column({.padding = {36, 22, 36, 34}, .gap = kGap});
  // The margin keeps a long title clear of the closing cross. The cross takes 84 + 16 = 100 from
  // the frame's edge, and the title starts 36 + 70 = 106 in. The same margin on the left keeps it
  // centred.
  auto& titleText = label(body, std::move(title), {.h = 66, .margin = {70, 0}}, {.size = 42, .color = kGold});
  return {root, frame, body, titleText};
}

// Slides all the parts together between two states. Callers steer it only through the flag
// "state", true for shown; the transitions then follow it.
Animator& slidingAnimator(Widget& owner, std::vector<std::pair<Ref<Widget>, Vec2>> parts, bool shown) {
  auto& animator = owner.add<Animator>();
  // Each state keeps its own copy of the list, since `parts` ends with this call.
  animator.addState("shown", [parts] {
    for (const auto& [part, offset] : parts) part->slideBack();
  });
  animator.addState("away", [parts] {
    for (const auto& [part, offset] : parts) part->slideAway(offset);
  });
  animator.addTransition("shown", "away", [](Animator& self) { return !self.getBool("state"); });
  animator.addTransition("away", "shown", [](Animator& self) { return self.getBool("state"); });
  animator.setBool("state", shown);
  // Starts in the away state directly. The flag is already false by then, so it agrees with the
  // state and the way back to "shown" stays closed until the flag is set.
  if (!shown) animator.play("away");
  return animator;
}

}  // namespace torimel
