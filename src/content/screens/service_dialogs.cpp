#include "content/screens/service_dialogs.h"

#include "platform/platform.h"
#include "ui/panel_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Adds the row of buttons: the way out, and the way to the operators' news if there is one.
Widget& wayOut(const Dialog& message) {
  auto& buttons = message.buttons();
  button(buttons, {}, {"게임 종료", kRed},
         action("Exit.exitgame", message.root->add<Exit>(), &Exit::exitgame));
  if (!platform().settings.communityAddress.empty()) {
    button(buttons, {}, {"공식 카페"}, {"ServicePanels.community", [] {
                                          sound.starttouch();
                                          platform().openUrl(platform().settings.communityAddress);
                                        }});
  }
  return buttons;
}

// A dialog with a large picture over an explanation, and room beneath it for the reason if there is one.
Dialog messageDialog(Widget& parent, std::string title, Picture picture, std::string explanation,
                     Ref<Text>* reason = nullptr) {
  const Dialog message = dialog(parent, std::move(title), {920, reason ? 700.0f : 620.0f});
  auto& hollow = well(*message.body, {.gap = 14, .justify = 0.5f});
  image(hollow, picture, {.h = 180});
  label(hollow, std::move(explanation), {.h = 110}, {.size = 32, .wrap = true});
  // A long reason is cut short here; the log keeps the system's own words whole.
  if (reason)
    *reason = label(hollow, "", {.h = 70}, {.size = 26, .color = kSoft, .wrap = true, .truncate = true});
  return message;
}

}  // namespace

void buildServicePanels(Widget& layer, ServicePanels& panels, Action checkAgain) {
  const Dialog maintenance = messageDialog(
      layer, "서버 점검 중", icon("gear-hammer", kAmber),
      "지금은 서버를 점검하고 있습니다.\n진행 상황은 그대로 보관되니 잠시 후 다시 확인해 주세요.");
  button(wayOut(maintenance), {}, {"다시 확인", kGreen}, {checkAgain.name, [checkAgain] {
                                                            sound.starttouch();
                                                            checkAgain();
                                                          }});
  panels.serverpanel = maintenance.root;

  const Dialog update =
      messageDialog(layer, "업데이트 필요", icon("cloud-download", kCyan),
                    "새로운 버전이 나왔습니다.\n게임을 종료하고 최신 버전으로 업데이트해 주세요.");
  wayOut(update);
  panels.updatepanel = update.root;

  const Dialog ban = messageDialog(
      layer, "이용 제한", icon("padlock", kRed),
      "운영 정책 위반으로 차단된 계정입니다.\n잘못된 조치라면 닉네임과 함께 운영자에게 문의해 주세요.");
  wayOut(ban);
  panels.banpanel = ban.root;
}

Widget& buildServiceFileDialog(Widget& layer, ServiceFileDialog kind, Ref<Text>& reason, Action wayOn) {
  const bool damaged = kind == ServiceFileDialog::Damaged;
  const Dialog message = messageDialog(
      layer, damaged ? "서비스 파일을 읽을 수 없습니다" : "서비스 파일을 지금 열 수 없습니다",
      icon("hazard-sign", kAmber),
      damaged
          ? "새 파일로 시작하면 읽지 못한 파일은 옆에 그대로 보관되고,\n기기의 진행 상황은 그대로 이어집니다."
          : "파일은 그대로 두었고, 기기의 진행 상황도 그대로입니다.\n잠시 후 다시 시도해 주세요.",
      &reason);
  button(wayOut(message), {}, {damaged ? "새 파일로 시작" : "다시 시도", kGreen}, std::move(wayOn));
  return *message.root;
}

Widget& buildNoInternetPanel(Widget& layer, Ref<Text>& title) {
  auto& strip = plate(layer, kCard,
                      {.w = 880,
                       .h = 150,
                       .anchor = anchor::kTop,
                       .offset = {0, 200},
                       .flow = Flow::Row,
                       .padding = {26, 16},
                       .gap = kGap});
  strip.entrance = Motion::Rise;
  // It lies over the top bar, and a press on its words must not fall through to a button there.
  strip.roams = strip.blocks = true;
  strip.hide();
  image(strip, icon("unplugged", kRed), {.w = 96});
  auto& words = strip.column();
  title = heading(words, "인터넷 연결이 끊겼습니다");
  label(words, "계속 플레이할 수 있고, 진행 상황은 기기에 저장됩니다.\n다시 연결되면 서버 저장도 이어집니다.",
        {}, {.size = 25, .align = Align::Left});
  button(strip, {.w = 140, .h = 84}, {"확인", kGreen},
         hideAction("TimeController.closenointernetpanel", strip));
  return strip;
}

}  // namespace torimel
