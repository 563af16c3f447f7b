#include "playtest/inspection.h"

#include <fmt/core.h>

#include "content/kit/theme.h"
#include "platform/markup.h"
#include "platform/scene.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "ui/notice_controller.h"

namespace torimel {
namespace {

// A widget on the screen, with what it inherits from those around it.
struct Seen {
  Widget* widget;
  ScrollView* list;
  bool roams;
  // Roams, but stays until it is closed, as a warning over the top bar does.
  bool stays;
};

// In the order of painting.
std::vector<Seen> widgetsOnScreen() {
  scene().layOut();
  std::vector<Seen> seen;
  const auto visit = [&](const auto& self, Seen at) -> void {
    if (at.widget->away() || at.widget->tint.a <= 0) return;
    at.stays |= at.widget->roams && at.widget->blocks;
    at.roams |= at.widget->roams;
    seen.push_back(at);
    if (auto* list = dynamic_cast<ScrollView*>(at.widget)) at.list = list;
    at.widget->forEachShownChild([&](Widget& child) { self(self, {&child, at.list, at.roams, at.stays}); });
  };
  visit(visit, {&scene().canvas(), nullptr, false, false});
  return seen;
}

// Leaves the control's list scrolled to it.
bool answersAtCentre(const Seen& control) {
  if (control.list && !control.list->box().grown(1).contains(control.widget->box())) {
    control.list->reveal(*control.widget);
    scene().layOut();
  }
  return scene().canvas().hitTest(control.widget->box().centre()) == control.widget;
}

bool isReachable(const Seen& control) {
  if (control.widget->controlName().empty()) return false;
  const float scrolled = control.list ? control.list->scrolled() : 0;
  const bool reachable = answersAtCentre(control);
  if (control.list && control.list->scrolled() != scrolled) {
    control.list->scrollTo(scrolled);
    scene().layOut();
  }
  return reachable;
}

// Whether the widget paints its box densely enough that nothing beneath can be read.
bool isSolid(const Widget& widget) {
  constexpr float kDense = 0.85f;
  if (auto* plate = dynamic_cast<const Plate*>(&widget)) return plate->style.fill.top.a >= kDense;
  if (auto* fill = dynamic_cast<const Fill*>(&widget)) return fill->colors.top.a >= kDense;
  if (auto* image = dynamic_cast<const Image*>(&widget)) return image->fit() == Image::Fit::Cover;
  return widget.opaque;
}

// The part of `area`, which belongs to `owner`, that its list shows.
Rect inSight(Rect area, const Seen& owner) { return owner.list ? area.within(owner.list->box()) : area; }

// Whether `area` meets what its list shows of `other`'s; what is scrolled out of sight meets nothing.
bool meetsInSight(Rect area, const Seen& owner, Rect other) {
  const Rect seen = inSight(area, owner);
  return seen.w > 0 && seen.h > 0 && seen.overlaps(other);
}

// The part of `area`, which belongs to `owner`, that lies where `other` could meet it.
Rect asSeenFrom(Rect area, const Seen& owner, const Seen& other) {
  return owner.list && owner.list != other.list ? area.within(owner.list->box()) : area;
}

class Survey {
 public:
  Survey() : seen_(widgetsOnScreen()) {
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      if (isSolid(*seen_[i].widget)) solids_.push_back(i);
    }
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      const auto* text = dynamic_cast<const Text*>(seen_[i].widget);
      if (text && !text->get().empty() && !covered(i, seen_.size(), text->inkedArea())) texts_.push_back(i);
    }
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const std::size_t i : texts_) found.push_back(wordsAt(i));
    return found;
  }

  std::vector<std::string> problems() {
    for (const std::size_t i : texts_) checkText(i);
    for (const Seen& at : seen_) {
      if (const auto* image = dynamic_cast<const Image*>(at.widget)) checkPicture(image->picture);
      if (const auto* text = dynamic_cast<const Text*>(at.widget)) checkPicture(text->icon());
      if (!at.widget->controlName().empty()) checkControl(at);
    }
    checkNotices();
    return std::move(problems_);
  }

 private:
  const Text& textAt(std::size_t i) const { return static_cast<const Text&>(*seen_[i].widget); }
  std::string wordsAt(std::size_t i) const { return plainText(textAt(i).get()); }

  // Whether something solid, painted after `owner` and before `end`, hides `area` however its list is
  // scrolled. What roams, like the toast, soon passes and so hides nothing.
  bool covered(std::size_t owner, std::size_t end, Rect area) const {
    const Seen& below = seen_[owner];
    return std::ranges::any_of(solids_, [&](std::size_t i) {
      const Seen& above = seen_[i];
      if (i <= owner || i >= end || passes(above)) return false;
      const bool scrollsApart = below.list && below.list != above.list;
      return asSeenFrom(above.widget->box(), above, below)
          .grown(1)
          .contains(scrollsApart ? below.list->box() : area);
    });
  }

  bool onScreen(Rect area, const Seen& owner) const {
    const Rect screen = scene().canvas().box().grown(1);
    if (!owner.list) return screen.contains(area);
    const Rect& list = owner.list->box();
    return screen.contains(list) && area.x >= list.x - 1 && area.right() <= list.right() + 1;
  }

  void checkText(std::size_t i) {
    const TextLayout& layout = textAt(i).fitted();
    if (layout.overflows) report("the text \"{}\" leaves its box", wordsAt(i));
    if (layout.lacksGlyph) report("the font lacks a glyph of \"{}\"", wordsAt(i));
    // Words that others write, as in chat, may hold a number longer than a line, which can only break.
    if (layout.splitsNumber && !textAt(i).style().truncate)
      report("the text \"{}\" breaks a number across lines", wordsAt(i));
    if (layout.size < kSmallestText) report("the text \"{}\" is too small", wordsAt(i));
    if (seen_[i].roams) return;
    if (standsOutOfItsPlate(textAt(i))) report("the text \"{}\" is taller than its plate", wordsAt(i));
    if (!onScreen(textAt(i).inkedArea(), seen_[i])) report("the text \"{}\" is off the screen", wordsAt(i));
    for (const std::size_t j : texts_) {
      if (j <= i || seen_[j].roams) continue;
      const Rect shared = asSeenFrom(textAt(i).inkedArea(), seen_[i], seen_[j])
                              .within(asSeenFrom(textAt(j).inkedArea(), seen_[j], seen_[i]));
      if (shared.w > 1 && shared.h > 1 && !shielded(i, j, shared))
        report("the text \"{}\" overlaps \"{}\"", wordsAt(i), wordsAt(j));
    }
  }

  // A text stands inside the outline and the rim of the plate that holds it, as the amount does in a pill.
  static bool standsOutOfItsPlate(const Text& text) {
    const auto* plate = dynamic_cast<const Plate*>(text.parentWidget());
    if (!plate) return false;
    const PlateStyle& style = plate->style;
    const float edge = style.outline + (style.rim.a > 0 ? style.rimWidth : 0);
    const Rect ink = text.inkedArea(), &box = plate->box();
    return ink.y < box.y + edge - 0.5f || ink.bottom() > box.bottom() - edge + 0.5f;
  }

  // Whether something solid lies between two texts where they meet.
  bool shielded(std::size_t below, std::size_t above, Rect area) const {
    return std::ranges::any_of(solids_, [&](std::size_t i) {
      return i > below && i < above && seen_[i].widget->box().grown(1).contains(area);
    });
  }

  void checkPicture(Picture picture) {
    if (picture && picture.size().x <= 0) report("the picture \"{}\" is missing", picture.key());
  }

  void checkControl(const Seen& control) {
    const Rect& box = control.widget->box();
    const std::string_view name = control.widget->controlName();
    if (!onScreen(box, control)) report("the control {} is off the screen", name);
    if (std::min(box.w, box.h) < theme::kControl - 0.5f)
      report("the control {} is too small ({:.0f}x{:.0f})", name, box.w, box.h);
  }

  // The toast and the combat-power banner stay for seconds, so they must leave every control, text and plate
  // of what lies open on top in sight; what a dialog's shade or a panel keeps from the pointer is not open.
  // A notice covers its text and the round ends of its capsule.
  void checkNotices() {
    const NoticeController* found = NoticeController::Existing();
    if (!found) return;
    const NoticeController& notices = *found;
    const std::pair<const Ref<Widget>&, const Ref<Text>&> lines[] = {{notices.noticepanel, notices.text},
                                                                     {notices.noticepanel2, notices.text2}};
    for (const auto& [line, text] : lines) {
      const bool onScreen =
          std::ranges::any_of(seen_, [&](const Seen& at) { return at.widget == line.get(); });
      if (!onScreen || !text || text->get().empty()) continue;
      const Rect ink = text->inkedArea(), box = line->box();
      const Rect covers{ink.x - box.h * 0.75f, box.y, ink.w + box.h * 1.5f, box.h};
      const std::string words = plainText(text->get());
      for (const Seen& at : seen_) {
        if (passes(at) || !isReachable(at)) continue;
        if (meetsInSight(at.widget->box(), at, covers))
          report("the notice \"{}\" covers the control {}", words, at.widget->controlName());
      }
      for (const std::size_t i : texts_) {
        if (!passes(seen_[i]) && !shut(i, textAt(i).inkedArea()) &&
            meetsInSight(textAt(i).inkedArea(), seen_[i], covers))
          report("the notice \"{}\" covers \"{}\"", words, wordsAt(i));
      }
      // A plate, such as a balance's pill, holds more than its words: its icon and its outline.
      for (std::size_t i = 0; i < seen_.size(); ++i) {
        const Rect& box = seen_[i].widget->box();
        if (!passes(seen_[i]) && dynamic_cast<const Plate*>(seen_[i].widget) && !shut(i, box) &&
            !covered(i, seen_.size(), box) && meetsInSight(box, seen_[i], covers))
          report("the notice \"{}\" covers a plate at {:.0f},{:.0f}", words, box.x, box.y);
      }
    }
  }

  // What roams soon passes, unless it stays until it is closed.
  static bool passes(const Seen& at) { return at.roams && !at.stays; }

  // Whether something painted after the widget `owner` keeps the pointer from `area` of it.
  bool shut(std::size_t owner, Rect area) const {
    for (std::size_t i = owner + 1; i < seen_.size(); ++i) {
      const Widget& above = *seen_[i].widget;
      if (above.blocks && !passes(seen_[i]) && above.box().grown(1).contains(area)) return true;
    }
    return false;
  }

  template <class... Args>
  void report(fmt::format_string<Args...> text, Args&&... args) {
    problems_.push_back(fmt::format(text, std::forward<Args>(args)...));
  }

  std::vector<Seen> seen_;
  std::vector<std::size_t> solids_, texts_;
  std::vector<std::string> problems_;
};

}  // namespace

bool isSettling() {
  const auto moves = [](const auto& self, const Widget& widget) -> bool {
    bool moving = widget.settling();
    widget.forEachShownChild([&](const Widget& child) { moving = moving || self(self, child); });
    return moving;
  };
  return moves(moves, scene().canvas());
}

std::vector<std::string> reachableControls() {
  std::vector<std::string> names;
  for (const Seen& control : widgetsOnScreen()) {
    const std::string_view name = control.widget->controlName();
    if (std::ranges::find(names, name) == names.end() && isReachable(control)) names.emplace_back(name);
  }
  return names;
}

Widget& scrollToControl(const std::string& name) {
  bool shown = false;
  for (const Seen& control : widgetsOnScreen()) {
    if (control.widget->controlName() != name) continue;
    shown = true;
    if (isReachable(control) && answersAtCentre(control)) return *control.widget;
  }
  throw std::runtime_error(name + (shown ? " is covered" : " is hidden, or there is no such control"));
}

std::vector<std::string> readableTexts() { return Survey().texts(); }

std::vector<std::string> screenProblems() { return Survey().problems(); }

}  // namespace torimel
