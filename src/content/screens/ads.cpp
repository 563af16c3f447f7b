// The ad screen, the buff overlay and the buff's three markers.

#include "battle/character.h"
#include "battle/field.h"
#include "content/kit/figures.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "online/live/ad_controller.h"
#include "platform/ad_screen.h"
#include "platform/net/service_clients.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "ui/enter_controller.h"
#include "ui/panel_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Lower than a list's rows, so that the buff's overlay leaves room above it.
constexpr float kStatHeight = 64;

AdScreen& buildAdScreen(Widget& parent) {
  auto& holder = parent.stack();
  // The component sits on the holder, which stays shown, and only its card is hidden. So AdScreen
  // isn't switched off together with the picture it shows.
  auto& screen = holder.add<AdScreen>();
  auto& root = holder.addChild<Fill>(Layout{}, kPanelGround);
  root.opaque = root.blocks = true;
  root.entrance = Motion::Fade;
  root.hide();
  screen.card = root;
  // Asks anew at each call, so a connection lost or gained after building is noticed.
  screen.networkIsUp = [] { return platform().clients.connection.isUp(); };

  root.addChild<Image>(Layout{}, Picture::file("title/backdrop"), Image::Fit::Cover);
  effect(root, "motes");
  auto& pitch = root.column({.w = 1200, .h = 700, .gap = kGap});
  image(pitch, Picture::file("title/logo")).entrance = Motion::Breathe;
  auto& words = plate(pitch, kHud, {.h = 190, .flow = Flow::Column, .padding = 26});
  label(words, "잠든 사이에도 마법사는 강해집니다", {}, {.size = 54, .color = kGold});
  label(words, "접속하지 않은 동안의 보상이 최대 20시간까지 쌓여요", {}, {.size = 34});

  label(plate(root, kHud, {.w = 130, .h = 70, .anchor = anchor::kTopLeft, .margin = 36}), "광고");
  // Between the mark and the close button, over the pitch.
  noticeRoom(root, {.w = 1200, .h = kNoticeRoomHeight, .anchor = anchor::kTop, .margin = {0, 36, 0, 0}})
      .hidesTheGame = true;
  const Ref<Button> close = closeButton(root, action("AdScreen.close", screen, &AdScreen::close),
                                        {.w = 104, .h = 88, .anchor = anchor::kTopRight, .margin = 36});
  // Registers the button with the panel controller's back buttons, so that going back can find it.
  PanelController::Instance().backButtons.push_back(close);

  const BarView countdown = bar(root, {.w = 900, .h = 64, .anchor = anchor::kBottom, .margin = 60}, kGreen);
  // Takes the seconds left, and the bar shows the time gone: with 0 left it is full and the text
  // announces the reward. The lambda outlives this function, so it holds the bar's view by value.
  screen.showCountdown = [countdown](int seconds) {
    countdown.set(static_cast<float>(AdScreen::kSeconds - seconds), AdScreen::kSeconds,
                  seconds > 0 ? fmt::format("{}초 후 보상을 받습니다", seconds) : "보상을 받았습니다");
  };
  return screen;
}

// The HUD stays in reach around the overlay, so it has no scrim. It stands low enough for two notices to pass
// between it and the boss's button.
void buildBuffPanel(Widget& panels, AdController& ads) {
  auto& root = card(panels, {.w = 940, .h = 580, .offset = {0, 96}, .padding = {32, 20, 32, 30}});
  root.blocks = true;
  root.entrance = Motion::Pop;
  root.hide();
  hub().panel(Panel::Buff).root = root;
  auto& buff = root.add<buffpanel>();

  label(root, "마력의 축복", {.h = 60}, {.size = 42, .color = kGold});
  closeButton(root, hub().closeAction(Panel::Buff),
              {.w = 84, .h = 76, .anchor = anchor::kTopRight, .margin = 16, .overlay = true});

  auto& body = root.row({.gap = 24});
  auto& stage = plate(body, kWindow, {.w = 380}).addChild<Stage>(Layout{}, Vec2{0.5f, 0.86f}, 1.1f);
  // The effect lives on a hidden child, so AdController can show or hide it through the one
  // reference. Its layer keeps it behind the hero who is put on the same stage next.
  ads.onbuffinbuffpanel = stage.addHiddenChild();
  ads.onbuffinbuffpanel->add<ParticleEffect>("buff").layer = kBehindFiguresLayer;
  wornHero(stage);

  auto& details = body.column({.gap = 10});
  // Only the first entry names std::tuple and so fixes the type; the others must give an icon and
  // two strings in the same order.
  for (const auto& [meaning, name, value] : {std::tuple{Icon::Power, "데미지", "2배"},
                                             {Icon::GoldGain, "골드획득량", "2배"},
                                             {Icon::AttackSpeed, "공격속도", "+100%"},
                                             {Icon::MoveSpeed, "이동속도", "+100%"}})
    statRow(details, iconOf(meaning), name, kStatHeight).set(value);
  label(details, "한 번에 1시간 동안 이어집니다", {}, {.size = 26, .color = kSoft});

  auto& foot = details.stack({.h = 100});
  buff.showbtn = button(foot, {}, {"광고 보고 받기", kGreen, iconOf(Icon::Ad)},
                        action("AdController.showbuffad", ads, &AdController::showbuffad))
                     .root;
  // Shares the box of foot with the button above instead of standing beside it, so one of the two
  // is to be seen at a time. buffpanel holds both references to switch between them.
  auto& running = plate(foot, {.fill = kWell.fill, .radius = 20, .rim = kGold, .rimWidth = 3},
                        {.flow = Flow::Row, .padding = {24, 16}, .gap = 12});
  buff.onbtn = running;
  image(running, iconOf(Icon::Clock), {.w = 56});
  label(running, "적용 중", {.w = 110}, {.size = 30, .color = kGood, .align = Align::Left});
  buff.cooltimetext = label(running, "", {}, {.size = 38, .align = Align::Right});
}

Widget& buildTileMarker(Widget& buffButton) {
  // The margin of -3 puts the frame 3 units outside the button on every side, and as an overlay it
  // takes no room in the button's layout.
  auto& marker = plate(buffButton, kSelection, {.margin = -3, .overlay = true});
  auto& tag = plate(marker, buttonPlate(kGreen),
                    {.w = 66, .h = 38, .anchor = anchor::kTopRight, .offset = {10, -10}});
  label(tag, "ON", {}, {.size = 22});
  marker.hide();
  return marker;
}

}  // namespace

void buildAds(const MainLayers& layers, const HudSlots& slots) {
  AdController& ads = AdController::Instance();
  ads.client = buildAdScreen(layers.dialogs);
  buildBuffPanel(layers.panels, ads);
  ads.onbuffinstage = buildTileMarker(slots.buffButton);
  // The hero must already be in the world, since the effect is hung on his object;
  // buildBattlefield adds him and so has to run before this.
  ads.onbuffincha = character().object().addHiddenChild();
  ads.onbuffincha->add<ParticleEffect>("buff").layer = kBehindFiguresLayer;
}

}  // namespace torimel
