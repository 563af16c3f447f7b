/*
 * Builds the sign-in scene: two controllers in the world, then on the canvas the scenery, a status
 * line, a stack of buttons and questions, the service dialogs, the loading cover and the quit
 * dialog. The controllers are made first, because the actions of the widgets are bound to them. In
 * return they are given the widgets they have to show, hide or fill. The buttons, the questions
 * and the loading cover all start hidden, so the controllers decide what the player sees at each
 * step.
 */
#include "content/title_scene.h"

#include "content/kit/figures.h"
#include "content/kit/showcase.h"
#include "content/screens/service_dialogs.h"
#include "content/screens/system_screens.h"
#include "online/nickname.h"
#include "online/sign_in.h"

namespace torimel {
namespace {

using namespace theme;
using Title = BackEndAuthentication;

constexpr Vec2 kBackdrop{2520, 1440};
// Where the hero stands on the backdrop, from its centre.
constexpr Vec2 kHeroFeet{-580, 360};
// Longer than a nickname may be, so that a long one is refused instead of being cut short unnoticed.
constexpr std::size_t kNicknameFieldLimit = 24;

// The backdrop is cropped to the screen, and grows only for a screen that it would not fill.
void buildScenery(Widget& canvas) {
  const Vec2 screen = scene().camera.canvasSize();
  // The larger of the two ratios wins, and it is never below 1. A canvas of 2560 by 1080 gives
  // about 1.016 from its width, while one of 1920 by 1080 stays at 1.
  const float zoom = std::max({1.0f, screen.x / kBackdrop.x, screen.y / kBackdrop.y});
  const Vec2 overhang = (kBackdrop * zoom - screen) / 2;
  // Half of the excess goes past each edge, which keeps the picture centred: at 1920 by 1080 it
  // reaches 300 beyond the left and right edges and 180 beyond the top and bottom.
  image(canvas, Picture::file("title/backdrop"), {.margin = {-overhang.x, -overhang.y}});
  // The offset and the size of the hero grow by the same zoom as the backdrop, so the feet stay on
  // the same spot of the picture.
  heroIn(canvas.addChild<Stage>(Layout{.offset = kHeroFeet * zoom}, anchor::kCenter, 1.15f * zoom), 0);
  effect(canvas, "motes");
  image(canvas, Picture::file("title/logo"), {.w = 900, .h = 400, .offset = {0, -270}});
}

void buildButtons(Widget& room, Title& title) {
  auto& buttons =
      room.row({.h = 124, .anchor = anchor::kTop, .offset = {0, 40}, .gap = kGap, .justify = 0.5f});
  // Makes one button of the row and leaves it hidden, so the row looks empty until the controller
  // offers something. `look` is taken by value, so the larger text stays with this button.
  const auto offer = [&](float width, ButtonLook look, Action click) -> Widget& {
    look.textSize = 44;
    Widget& made = *button(buttons, {.w = width}, look, std::move(click)).root;
    made.hide();
    return made;
  };
  title.gamestartbtn =
      offer(480, {"게임 시작", kAmber}, action("BackEndAuthentication.gamestart", title, &Title::gamestart));
  title.gamestartbtn->entrance = Motion::Breathe;
  title.loadbtn = offer(440, {"데이터 로드", kGreen, icon("cloud-download")},
                        action("BackEndAuthentication.loaddata", title, &Title::loaddata));
  title.keepbtn = offer(520, {"이 기기의 진행으로 계속", kAmber},
                        action("BackEndAuthentication.keepdevice", title, &Title::keepdevice));
  title.startafreshbtn =
      offer(340, {"새로 시작"}, action("BackEndAuthentication.startafresh", title, &Title::startafresh));
  title.retrybtn = offer(440, {"다시 시도"}, action("BackEndAuthentication.retry", title, &Title::retry));
}

// A question that stands beneath the logo, so that the first screen is still the title.
Widget& question(Widget& room, std::string words) {
  auto& box = card(room, {.padding = {36, 24, 36, 32}, .gap = 10});
  box.blocks = true;
  box.entrance = Motion::Pop;
  box.hide();
  label(box, std::move(words), {.h = 56}, {.size = 40, .color = kGold});
  return box;
}

Widget& buildNicknamePanel(Widget& room) {
  auto& panel = question(room, "마법사의 이름을 지어 주세요");
  auto& nickname = panel.add<BackEndNickname>();
  label(panel,
        "한글, 영어, 숫자로 19자까지 (띄어쓰기 없이)\n랭킹과 채팅에 표시되며, 나중에 바꿀 수 없습니다.", {},
        {.size = 28, .color = kSoft});

  // The message sits in a stack of fixed height, so the field and button beneath do not jump when
  // it appears or goes.
  auto& error = label(panel.stack({.h = 48}), "", {}, {.size = 27, .color = kBad});
  error.setIcon(icon("hazard-sign", kRed));
  error.entrance = Motion::Pop;
  error.hide();
  nickname.errorpanel = error;

  auto& form = panel.row({.h = 96, .gap = 16});
  // One action serves both the field's submit and the button, so the two ways to confirm cannot
  // come to differ.
  const Action confirm =
      action("BackEndNickname.OnClickCreateName", nickname, &BackEndNickname::OnClickCreateName);
  nickname.nickNameInput =
      inputField(form, "BackEndNickname.nickNameInput", "닉네임 입력", kNicknameFieldLimit, {});
  nickname.nickNameInput->submit = confirm;
  button(form, {.w = 190}, {.text = "확인", .fill = kGreen, .textSize = 38}, confirm);
  return panel;
}

Widget& buildPushPanel(Widget& room, BackEndFederationAuth& federation) {
  auto& panel = question(room, "알림을 받으시겠습니까?");
  auto& offer = panel.row({.padding = {30, 8}, .gap = 24});
  image(offer, icon("ringing-bell", kAmber), {.w = 120});
  label(offer, "이벤트와 보상 소식을 알려 드립니다.\n받지 않아도 똑같이 즐길 수 있습니다.", {},
        {.size = 30, .align = Align::Left});
  auto& buttons = panel.row({.h = 96, .gap = kGap});
  // Declining only hides the panel and calls no method of the controller, unlike accepting.
  button(buttons, {}, {"나중에", kDusk}, hideAction("BackEndFederationAuth.pushoff", panel));
  button(buttons, {}, {"알림 받기", kGreen},
         action("BackEndFederationAuth.pushon", federation, &BackEndFederationAuth::pushon));
  return panel;
}

Widget& buildLoading(Widget& canvas) {
  auto& root =
      canvas.addChild<Fill>(Layout{.flow = Flow::Column, .gap = kGap, .justify = 0.5f}, kPanelGround);
  // The cover must catch presses as well as hide the scene, or the buttons beneath it could still
  // be pressed during loading.
  root.opaque = root.blocks = true;
  root.hide();
  image(root, Picture::file("title/logo"), {.h = 400});
  label(root, "모험을 준비하고 있습니다...", {.h = 60}, {.size = 38, .color = kSoft});
  return root;
}

}  // namespace

void buildTitleScene() {
  Object& controllers = scene().world().addChild();
  auto& title = controllers.add<Title>();
  auto& federation = controllers.add<BackEndFederationAuth>();

  Widget& canvas = scene().canvas();
  buildScenery(canvas);
  auto& column = canvas.column({.w = 820, .h = 520, .offset = {0, 250}, .gap = 14});
  title.introtext = label(plate(column, kShade, {.h = 104, .padding = {28, 10}}), "로그인 진행중", {},
                          {.size = 32, .wrap = true, .truncate = true});
  // The buttons and the two questions share this stack, so they take the same place under the
  // status line. Whoever shows one of them has to hide what stood there before.
  auto& room = column.stack();
  buildButtons(room, title);
  title.createnickname = buildNicknamePanel(room);
  federation.pushpanel = buildPushPanel(room, federation);
  buildServicePanels(
      canvas, title,
      action("BackEndFederationAuth.checkStatus", federation, &BackEndFederationAuth::checkStatus));
  // The two file dialogs differ in their kind, in the field for their reason and in what they
  // offer: a damaged file leads to a new one, a busy file to another try.
  title.servicefilepanel =
      buildServiceFileDialog(canvas, ServiceFileDialog::Damaged, title.servicefilereason,
                             action("BackEndAuthentication.newservicefile", title, &Title::newservicefile));
  title.busyfilepanel = buildServiceFileDialog(
      canvas, ServiceFileDialog::Busy, title.busyfilereason,
      action("BackEndAuthentication.retryservicefile", title, &Title::retryservicefile));
  // The plain function is enough here, since it looks up the present scene's canvas at each call
  // and needs nothing captured.
  title.alert = showAlert;
  // Later children lie over earlier ones, so the loading cover goes in after the panels it has to
  // hide, and the quit dialog last so that it can still appear above the cover.
  title.loading = buildLoading(canvas);
  title.quitpanel = buildQuitDialog(canvas);
}

}  // namespace torimel
