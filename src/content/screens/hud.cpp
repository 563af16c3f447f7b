// The HUD around the battle, and the notices over everything.

#include "content/kit/figures.h"
#include "content/screens/builders.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr float kTile = 120;
constexpr float kUnderInfo = 172, kQuestHeight = 132;

constexpr float kLineEnd = 36;
// Two lines fit in a panel's header.
constexpr float kFightNoticesTop = 236, kFightNoticesWidth = 1300, kNoticeHeight = 52, kNoticeGap = 4;

Button& panelTile(Widget& parent, Panel code, Layout layout = {.w = kTile, .h = kTile}) {
  return tileButton(parent, layout, iconOf(code), titleOf(code), hub().openAction(code));
}

Skeleton& buildPortrait(Widget& parent) {
  auto& ground = plate(parent, {.fill = kBlue, .radius = 18}, {.w = 108, .h = 108});
  auto& bust = viewport(ground, {.margin = 6}).addChild<Stage>(Layout{}, Vec2{0.52f, 1.66f}, 0.6f);
  plate(ground, {.radius = 18, .rim = kGold, .rimWidth = 6});
  return bust.addChild().add<Skeleton>("hero");
}

struct Info {
  BarView hp;
  Skeleton& portrait;
};

Info buildInfo(Widget& parent) {
  auto& info = plate(parent, kHud,
                     {.w = 480,
                      .h = 140,
                      .anchor = anchor::kTopLeft,
                      .margin = kEdge,
                      .flow = Flow::Row,
                      .padding = {18, 14},
                      .gap = 16});
  Skeleton& portrait = buildPortrait(info);
  auto& lines = info.column({.gap = 3});
  hud().mynickname = label(lines, "", {}, {.size = 30, .align = Align::Left, .truncate = true});
  hud().mytotalpower = label(lines, "", {}, {.size = 28, .color = kGold, .align = Align::Left});
  hud().mytotalpower->setIcon(iconOf(Icon::Power));
  return {bar(lines, {.h = 32}, kRed), portrait};
}

void buildQuestBox(Widget& parent) {
  auto& box = plate(parent, kHud,
                    {.w = 480,
                     .h = kQuestHeight,
                     .anchor = anchor::kTopLeft,
                     .offset = {kEdge, kUnderInfo},
                     .flow = Flow::Row,
                     .padding = {24, 14, 14, 14},
                     .gap = 8});
  box.entrance = Motion::Pop;
  hud().questpanel = box;
  auto& lines = box.column();
  hud().questlevel = label(lines, "", {}, {.size = 24, .color = kGold, .align = Align::Left});
  hud().questinfo = label(lines, "", {.h = 38}, {.size = 27, .align = Align::Left});
  hud().questcount = label(lines, "", {}, {.size = 24, .color = kSoft, .align = Align::Left});
  auto& reward = box.column({.w = 104});
  image(reward, iconOf(Currency::Diamond));
  label(reward, changefloat(kQuestReward), {.h = 32}, {.size = 26});

  auto& claim = box.addChild<Button>(Layout{.overlay = true}, action("TextController.getrewardquest", hud(),
                                                                     &TextController::getrewardquest));
  hud().questcanget = claim;
  plate(claim, kSelection);
  auto& tag = plate(
      claim, buttonPlate(kGreen),
      {.w = 112, .h = 108, .anchor = anchor::kRight, .margin = 12, .flow = Flow::Column, .padding = {6, 10}});
  tag.entrance = Motion::Breathe;
  image(tag, iconOf(Currency::Diamond));
  label(tag, "받기", {.h = 32}, {.size = 28});
}

// Begins beneath the quest box, or in its place once the quest is over.
class Feed final : public Widget {
 public:
  Feed()
      : Widget({.w = 400,
                .anchor = anchor::kTopLeft,
                .offset = {kEdge, kUnderInfo},
                .flow = Flow::Column,
                .gap = 6}) {}

 private:
  void arrange(Rect room) override {
    if (hud().questpanel->shown()) room.y += kQuestHeight + 16;
    Widget::arrange(room);
  }
};

void buildTopBar(Widget& top) {
  auto& row = top.row({.w = kFit, .h = 104, .anchor = anchor::kTopRight, .margin = kEdge, .gap = 12});
  for (const Currency currency : {Currency::Gold, Currency::Diamond}) {
    hud().showBalance(Panel::None, currency, pill(row, iconOf(currency), {.w = 290, .anchor = anchor::kTop}));
  }
  auto& menu =
      tileButton(row, {.w = 112}, iconOf(Panel::None), "",
                 action("EnterController.showsubmenupanel", hub(), &EnterController::showsubmenupanel));
  hub().badges.submenu = badge(menu);
}

Widget& buildSubMenu(Widget& parent) {
  auto& sheet = plate(parent, kShade,
                      {.w = kFit,
                       .h = kFit,
                       .anchor = anchor::kTopRight,
                       .offset = {-kEdge, 134},
                       .flow = Flow::Grid,
                       .padding = 14,
                       .gap = 10,
                       .columns = 2});
  sheet.blocks = true;
  Badges& badges = hub().badges;
  badges.noticemission = badge(panelTile(sheet, Panel::Mission));
  badges.noticepass = badge(panelTile(sheet, Panel::Pass));
  badges.noticeevent = badge(panelTile(sheet, Panel::Event));
  badges.noticetreasruebox = badge(panelTile(sheet, Panel::Treasure));
  for (const Panel code : {Panel::Crafting, Panel::Accessory, Panel::Ranking}) panelTile(sheet, code);
  badges.noticemail = badge(panelTile(sheet, Panel::PostBox));
  for (const Panel code : {Panel::PowerSaving, Panel::Options}) panelTile(sheet, code);
  return sheet;
}

Widget& buildMenu(Widget& parent) {
  auto& row =
      parent.row({.w = kFit, .h = kTile, .anchor = anchor::kBottomRight, .margin = {kEdge, 12}, .gap = 8});
  for (const Panel code : {Panel::Hero, Panel::Equipment, Panel::Skill, Panel::Element, Panel::Legacy,
                           Panel::Dungeon, Panel::Draw, Panel::Shop}) {
    panelTile(row, code, {.w = 126});
  }
  return row;
}

// The rooms that the notices would pass through, from the bottom up, of every screen open now.
void listRooms(Widget& widget, std::vector<Ref<NoticeRoom>>& rooms) {
  if (widget.away()) return;
  if (auto* room = dynamic_cast<NoticeRoom*>(&widget)) rooms.emplace_back(*room);
  widget.forEachShownChild([&](Widget& child) { listRooms(child, rooms); });
}

std::vector<Ref<NoticeRoom>> roomsOpen() {
  std::vector<Ref<NoticeRoom>> rooms;
  listRooms(scene().canvas(), rooms);
  return rooms;
}

// What a notice tells of, which decides what may take it away.
enum class Subject {
  // What lay open when it came. A screen with a room of its own that opens over that, such as a result, a
  // dialog or a full-screen card, answers it or hides what it spoke of.
  Screen,
  // The hero, which stays so whatever opens after it, such as the thanks for a purchase that made the hero
  // stronger or the next panel: only a card that hides the whole game takes it away.
  Hero,
};

// Lets a notice go at once when a screen opens over the one that it came on and takes it away. Closing what
// it came on only shows it over what lay beneath, which it may still speak of.
class KeptToItsScreens final : public Component {
 public:
  explicit KeptToItsScreens(Subject subject) : subject_(subject) {}

 private:
  void onEnable() override { given_ = roomsOpen(); }
  void lateUpdate() override {
    const auto rooms = roomsOpen();
    if (rooms.empty() || std::ranges::find(given_, rooms.back()) != given_.end()) return;
    if (subject_ == Subject::Screen || rooms.back()->hidesTheGame) object().hide();
  }

  Subject subject_;
  std::vector<Ref<NoticeRoom>> given_;
};

// A line on a capsule that is no longer than its words. Words too long for the room shrink to leave the
// capsule's round ends inside it too.
class PassingLine final : public Widget {
 public:
  PassingLine(float seconds, Subject subject)
      : Widget({.h = kNoticeHeight}), text(label(*this, "", {.margin = {kLineEnd, 0}}, {.size = 32})) {
    // A held button renews its toast every frame, so an entrance that fades in would never be seen.
    entrance = Motion::Bump;
    roams = true;
    hide();
    add<AutoHide>(seconds);
    add<KeptToItsScreens>(subject);
  }

  Text& text;

 private:
  void draw(Painter& painter) const override {
    capsule_.draw(painter, Rect::around(box().centre(), {text.inkedArea().w + 2 * kLineEnd, box().h}),
                  kNotice);
  }

  PlatePainter capsule_;
};

// Where the notices pass: over the fight, in the sky beneath the boss's bar, or in the room of the screen on
// top. That is the last painted of those that keep the pointer from what lies beneath; what blocks inside a
// screen is a part of it, like a lock or a stamp, unless it brings a room of its own, as a dialog does.
struct NoticePlace {
  Rect room;
  // Lines stand in the middle of a screen's room, and from the top down over the fight.
  bool centred = false;
  const Widget* screen = nullptr;
};

bool isWithin(const Widget& widget, const Widget& outer) {
  for (const Widget* at = &widget; at; at = at->parentWidget()) {
    if (at == &outer) return true;
  }
  return false;
}

// Of a room, what a screen over it leaves free: the part above the screen where the lines fit there, or else
// the wider part beside it.
Rect leftFree(Rect room, Rect screen, float needed) {
  if (!screen.overlaps(room)) return room;
  if (screen.y - room.y >= needed) return {room.x, room.y, room.w, screen.y - room.y};
  // A strip across the top, such as a warning, leaves the room beneath it.
  if (screen.y <= room.y && room.bottom() - screen.bottom() >= needed)
    return {room.x, screen.bottom(), room.w, room.bottom() - screen.bottom()};
  const float left = screen.x - room.x, right = room.right() - screen.right();
  if (std::max(left, right) <= 0) return room;
  return left > right ? Rect{room.x, room.y, left, room.h} : Rect{screen.right(), room.y, right, room.h};
}

// A screen that keeps no room of its own leaves the notices what it does not cover of the place beneath. One
// that slides out of sight covers where it is drawn until it has gone, and brings no room. The notices' own
// layer holds no room and blocks nothing.
void findPlace(const Widget& widget, const Widget* screen, float needed, NoticePlace& place) {
  if (widget.away()) {
    if (widget.blocks && widget.leaving())
      place = {leftFree(place.room, widget.slidBox(), needed), place.centred, &widget};
    return;
  }
  if (const auto* room = dynamic_cast<const NoticeRoom*>(&widget)) {
    place = {room->room(), true, screen};
  } else if (widget.blocks && !(place.screen && isWithin(widget, *place.screen))) {
    place = {leftFree(place.room, widget.box(), needed), place.centred, &widget};
  }
  widget.forEachShownChild(
      [&](const Widget& child) { findPlace(child, widget.blocks ? &widget : screen, needed, place); });
}

// Keeps its lines where they hide nothing that can be tapped or read.
class NoticeColumn final : public Widget {
 public:
  NoticeColumn() : Widget({.flow = Flow::Column, .gap = kNoticeGap}) {}

 private:
  void arrange(Rect room) override {
    int lines = 0;
    forEachShownChild([&](const Widget&) { ++lines; });
    const float needed = static_cast<float>(lines) * (kNoticeHeight + kNoticeGap) - kNoticeGap;
    NoticePlace place{{room.centre().x - kFightNoticesWidth / 2, room.y + kFightNoticesTop,
                       kFightNoticesWidth, room.h - kFightNoticesTop}};
    if (lines > 0) findPlace(scene().canvas(), nullptr, needed, place);
    // A room too low for the lines keeps them on the screen, from its top down.
    layout.justify = place.centred && place.room.h >= needed ? 0.5f : 0;
    place.room.h = std::max(place.room.h, needed);
    Widget::arrange(place.room);
  }
};

}  // namespace

HudSlots buildHud(const MainLayers& layers) {
  auto& info = layers.hud.stack();
  const Info hero = buildInfo(info);
  auto& quest = layers.hud.stack();
  buildQuestBox(quest);

  auto& top = layers.hud.stack();
  buildTopBar(top);
  auto& shortcuts =
      top.row({.w = kFit, .h = 104, .anchor = anchor::kTopLeft, .offset = {512, kEdge}, .gap = 10});
  auto& buffButton = panelTile(shortcuts, Panel::Buff, {.w = 108});
  panelTile(shortcuts, Panel::WorldSelect, {.w = 108});

  auto& menu = buildMenu(layers.hud);
  auto& subMenu = buildSubMenu(layers.hud);

  PanelController& slides = PanelController::Instance();
  slides.myinfopanel = slidingAnimator(info, {{info, {-520, 0}}});
  slides.toppanel = slidingAnimator(top, {{top, {0, -160}}, {quest, {-520, 0}}});
  slides.menupanel = slidingAnimator(menu, {{menu, {0, 160}}});
  slides.submenupanel = hub().submenupanelani = slidingAnimator(subMenu, {{subMenu, {320, 0}}}, false);
  return {top, buffButton, layers.field.addChild<Feed>(), hero.hp, hero.portrait};
}

void buildNotices(const MainLayers& layers) {
  auto& column = layers.notices.addChild<NoticeColumn>();
  auto& banner = column.addChild<PassingLine>(2.5f, Subject::Hero);
  notices().noticepanel2 = banner;
  notices().text2 = banner.text;
  auto& toast = column.addChild<PassingLine>(2.0f, Subject::Screen);
  notices().noticepanel = toast;
  notices().text = toast.text;
}

}  // namespace torimel
