// The options panel.

#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "ui/option_panel.h"

namespace torimel {
namespace {

using namespace theme;

// A card with a picture, a title and a line of explanation; returns the row beneath them.
Widget& section(Widget& parent, Picture picture, std::string title, std::string explanation) {
  // The picture and words form the upper row of the card; the caller puts its controls in the
  // lower one.
  auto& box = card(parent, {.padding = 32, .gap = kGap});
  auto& head = box.row({.gap = 28});
  image(spotlight(head, {}, {.w = 260}), picture, {.margin = 36});
  auto& words = head.column({.gap = 6, .justify = 0.5f});
  label(words, std::move(title), {.h = 68}, {.size = 52, .color = kGold, .align = Align::Left});
  label(words, std::move(explanation), {.h = 48}, {.size = 30, .color = kSoft, .align = Align::Left});
  // The fixed height gives the controls of all sections the same size, whatever the caller adds.
  return box.row({.h = 100, .gap = kGap});
}

// Builds the reward dialog of one coupon. All coupons show the same diamonds, and only the number
// passed to getcoupon differs: coupon 1 gets the action "optionpanel.getcoupon1".
Widget& buildCouponReward(Widget& root, optionpanel& options, int coupon) {
  const Dialog reward = dialog(root, "쿠폰 보상", {680, 640});
  goodOnShow(*reward.body, diamonds(kCouponReward), describe(diamonds(kCouponReward)));
  button(reward.buttons(), {.w = 340}, {"받기", kGreen},
         action(fmt::format("optionpanel.getcoupon{}", coupon), options, &optionpanel::getcoupon, coupon));
  return *reward.root;
}

}  // namespace

// Lays out four sections in two columns, so they fill two rows in the order they are built here:
// sound and coupon, then saving and community.
void buildOptions(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Options, {}, {.flow = Flow::Grid, .columns = 2});
  auto& options = frame.root->add<optionpanel>();

  auto& volume = section(*frame.body, icon("speaker", kCyan), "소리", "배경음과 효과음의 크기를 조절합니다");
  options.soundsld = slider(volume, action("optionpanel.changesound", options, &optionpanel::changesound));
  // Starts empty; the panel writes the volume here through soundtext.
  options.soundtext = label(volume, "", {.w = 160}, {.size = 38, .align = Align::Right});

  auto& coupon = section(*frame.body, icon("ticket", kAmber), "쿠폰", "쿠폰번호를 입력하고 보상을 받으세요");
  // One action serves both the input field's submit and the confirm button, so entering a code
  // either way takes the same path.
  const Action check = action("optionpanel.checkcoupon", options, &optionpanel::checkcoupon);
  options.couponinput = inputField(coupon, "optionpanel.couponinput", "쿠폰번호 입력", 40, {});
  options.couponinput->submit = check;
  button(coupon, {.w = 200}, {"확인", kGreen}, check);

  auto& save =
      section(*frame.body, icon("cloud-upload", kGreen), "저장", "지금까지의 진행 상황을 서버에 저장합니다");
  button(save, {}, {"수동저장", kGreen}, action("optionpanel.savedata", options, &optionpanel::savedata));

  auto& links =
      section(*frame.body, icon("conversation", kPink), "커뮤니티", "다른 마법사들과 이야기를 나눠 보세요");
  button(links, {}, {"공식 카페"}, action("optionpanel.gocafe", options, &optionpanel::gocafe));
  button(links, {}, {"리뷰 남기기"}, action("optionpanel.goreview", options, &optionpanel::goreview));

  // The size of the panel's own array decides how many dialogs are built, so each slot is filled.
  // They go on the root because a child of the body would become another cell of the grid.
  for (int i = 0; i < std::ssize(options.couponrewardpanel); ++i) {
    options.couponrewardpanel[i] = buildCouponReward(*frame.root, options, i);
  }
}

}  // namespace torimel
