// The post box.

#include "online/post_box.h"
#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

// Three to a line leave each count room for all of "X 21억4748만", the largest, on one line beside its icon.
constexpr int kItemsPerLine = 3;
// The grid's rows and the height worked out in addRow both use these, so a row always has room for
// its lines.
constexpr float kItemHeight = 92, kItemGap = 10;
// A title may take two lines before it shrinks, and stays readable where a long one is cut short.
constexpr float kHeadHeight = 84, kSmallestTitle = 28;

// An item without a currency shows its count alone. The count passes through a float, which is
// exact up to 16,777,216 and rounds some larger counts.
void addItem(Widget& grid, const mailitembox& item) {
  auto& cell = plate(grid, kWell, {.flow = Flow::Row, .padding = {10, 8}, .gap = 6});
  if (item.currency) image(cell, iconOf(*item.currency), {.w = 72});
  label(cell, "X " + changefloat(static_cast<float>(item.count)), {}, {.size = 34});
}

// Builds the row of one post: the title and goods on the left, the time left and the claim button
// on the right.
void addRow(Widget& list, const mailprf& post) {
  // Rounds up to whole lines: 7 items give (7 + 2) / 3 = 3. A post without items still counts one
  // line, so its row keeps a usable height.
  const auto lines = std::max<std::size_t>(1, (post.items.size() + kItemsPerLine - 1) / kItemsPerLine);
  // One line gives 84 + 36 + 102 = 222, and three give 426.
  auto& row = listRow(list, kHeadHeight + 36 + static_cast<float>(lines) * (kItemHeight + kItemGap));
  auto& contents = row.column({.gap = kItemGap});
  auto& head = contents.row({.h = kHeadHeight, .gap = 12});
  image(head, post.type == PostType::Admin ? icon("present", kPink) : icon("laurels-trophy", kAmber),
        {.w = 52, .h = 52});
  label(head, post.title, {},
        {.size = 34, .align = Align::Left, .wrap = true, .truncate = true, .smallest = kSmallestTitle});
  auto& items = contents.grid({.gap = kItemGap, .columns = kItemsPerLine, .rowHeight = kItemHeight});
  for (const mailitembox& item : post.items) addItem(items, item);

  auto& claim = row.column({.w = 290, .gap = 10, .justify = 0.5f});
  label(claim, post.resttime, {.h = 40}, {.size = 25, .color = kSoft}).setIcon(iconOf(Icon::Clock));
  // The post is captured by copy, because the button outlives the reference passed in.
  button(claim, {.h = 88}, {"받기", kGreen}, {"mailprf.getbtn", [post] { post.getbtn(); }});
}

// Makes a centred notice that overlays its parent instead of taking space beside the list. It is
// returned so that the panel can show or hide it.
Widget& emptyNotice(Widget& parent, Picture picture, std::string words) {
  auto& notice = parent.column({.overlay = true, .gap = kGap, .justify = 0.5f});
  image(notice, picture, {.h = 220});
  label(notice, std::move(words), {.h = 60}, {.size = 38, .color = kSoft});
  return notice;
}

}  // namespace

void buildPostBox(const MainLayers& layers) {
  const MenuFrame frame =
      menuFrame(layers.panels, Panel::PostBox, {Currency::Gold, Currency::Diamond}, {.flow = Flow::Row});
  auto& box = frame.root->add<mailpanel>();
  // Sits on an object of its own in the world layer, apart from the panel's root.
  layers.world.addChild().add<UnansweredClaims>();
  // The panel gets its row builder as a function, so it can make rows for posts as they arrive
  // without knowing their layout.
  box.addRow = addRow;
  // Looks the panel up at each call instead of holding on to the local reference.
  hub().online.postIsWaiting = [] { return mailpanel::Instance().postIsWaiting(); };

  auto& side =
      plate(*frame.body, gradeCard(2), {.w = 460, .flow = Flow::Column, .padding = kPadding, .gap = 16});
  spotlight(side, goodsArt("mailbox"));
  label(side, "선물과 랭킹 보상이\n이곳에 도착합니다", {.h = 110}, {.size = 40, .color = kGold});
  label(side, "기한이 지나면 사라지니\n잊지 말고 받아 주세요", {.h = 100, .margin = {0, 0, 0, 60}},
        {.size = 28, .color = kSoft});

  auto& posts = card(*frame.body);
  box.mailposition = list(posts);
  // An empty box and a failed connection have separate notices, and only the second offers to try
  // again, through the same GetPostList call.
  box.no = emptyNotice(posts, icon("envelope", kGrey), "도착한 우편이 없습니다");
  box.unavailable = emptyNotice(posts, icon("unplugged", kGrey), "우편함에 연결할 수 없습니다");
  button(*box.unavailable, {.w = 320, .h = 96}, {"다시 시도"},
         action("mailpanel.GetPostList", box, &mailpanel::GetPostList));
}

}  // namespace torimel
