#include "content/title_scene.h"

#include "content/screens/service_dialogs.h"
#include "content/screens/system_screens.h"
#include "online/nickname.h"
#include "online/sign_in.h"
#include "platform/particles.h"
#include "platform/skeleton.h"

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
  const float zoom = std::max({1.0f, screen.x / kBackdrop.x, screen.y / kBackdrop.y});
  const Vec2 overhang = (kBackdrop * zoom - screen) / 2;
  image(canvas, Picture::file("title/backdrop"), {.margin = {-overhang.x, -overhang.y}});
  canvas.addChild<Stage>(Layout{.offset = kHeroFeet * zoom}, anchor::kCenter, 1.15f * zoom)
      .addChild()
      .add<Skeleton>("hero");
  canvas.addChild<Stage>(Layout{}).addChild().add<ParticleEffect>("motes");
  image(canvas, Picture::file("title/logo"), {.w = 900, .h = 400, .offset = {0, -260}});
}

void buildControls(Widget& canvas, Title& title) {
  auto& column = canvas.column({.w = 820, .h = 270, .offset = {0, 300}, .gap = 30});
  title.introtext = label(plate(column, kShade, {.h = 116, .padding = {28, 12}}), "로그인 진행중", {},
                          {.size = 32, .wrap = true, .truncate = true});
  auto& buttons = column.row({.gap = kGap, .justify = 0.5f});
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
  title.startafreshbtn =
      offer(340, {"새로 시작"}, action("BackEndAuthentication.startafresh", title, &Title::startafresh));
  title.retrybtn = offer(440, {"다시 시도"}, action("BackEndAuthentication.retry", title, &Title::retry));
}

Widget& buildNicknamePanel(Widget& canvas) {
  const Dialog panel = dialog(canvas, "마법사의 이름을 지어 주세요", {1180, 560});
  auto& nickname = panel.root->add<BackEndNickname>();
  auto& halves = panel.body->row({.gap = 28});
  well(halves, {.w = 320}).addChild<Stage>(Layout{}, Vec2{0.5f, 0.93f}).addChild().add<Skeleton>("hero");

  auto& form = halves.column({.gap = 16});
  label(form, "한글, 영어, 숫자로 19자까지 (띄어쓰기 없이)\n랭킹과 채팅에 표시되며, 나중에 바꿀 수 없습니다.",
        {.h = 90}, {.size = 28, .color = kSoft, .align = Align::Left});
  const Action confirm =
      action("BackEndNickname.OnClickCreateName", nickname, &BackEndNickname::OnClickCreateName);
  nickname.nickNameInput =
      inputField(form, "BackEndNickname.nickNameInput", "닉네임 입력", kNicknameFieldLimit, {.h = 96});
  nickname.nickNameInput->submit = confirm;

  auto& error = form.stack().row({.gap = 12});
  error.entrance = Motion::Rise;
  error.hide();
  image(error, icon("hazard-sign", kRed), {.w = 48});
  nickname.errortext = label(error, "", {}, {.size = 27, .color = kBad, .align = Align::Left});
  nickname.errorpanel = error;
  button(form, {.h = 100}, {.text = "확인", .fill = kAmber, .textSize = 38}, confirm);
  return *panel.root;
}

Widget& buildPushPanel(Widget& canvas, BackEndFederationAuth& federation) {
  const Dialog offer = messageDialog(
      canvas, "알림 받기", icon("ringing-bell", kAmber),
      "이벤트와 보상 소식을 알림으로 받으시겠습니까?\n받지 않아도 게임은 똑같이 즐길 수 있습니다.");
  auto& buttons = offer.buttons();
  button(buttons, {}, {"나중에", kDusk}, hideAction("BackEndFederationAuth.pushoff", *offer.root));
  button(buttons, {}, {"알림 받기", kGreen},
         action("BackEndFederationAuth.pushon", federation, &BackEndFederationAuth::pushon));
  return *offer.root;
}

Widget& buildLoading(Widget& canvas) {
  auto& root =
      canvas.addChild<Fill>(Layout{.flow = Flow::Column, .gap = kGap, .justify = 0.5f}, kPanelGround);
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
  buildControls(canvas, title);
  title.createnickname = buildNicknamePanel(canvas);
  federation.pushpanel = buildPushPanel(canvas, federation);
  buildServicePanels(
      canvas, title,
      action("BackEndFederationAuth.checkStatus", federation, &BackEndFederationAuth::checkStatus));
  title.loading = buildLoading(canvas);
  title.quitpanel = buildQuitDialog(canvas);
}

}  // namespace torimel
