// The chat: its strip in the HUD, and the panel that slides out of it.

#include "online/chat.h"
#include "content/kit/kit.h"
#include "content/screens/builders.h"
#include "platform/markup.h"
#include "ui/panel_controller.h"
#include "wire/messages.h"

namespace torimel {
namespace {

using namespace theme;

// The open panel covers the whole of the HUD's shortcuts and ends short of the stage's name plate, which
// stands at the top of the middle of the screen.
constexpr float kEdge = 18, kPanelWidth = 740, kLetterSize = 27, kLineHeight = 36;
// So many Hangul syllables are sure to fit on a line of the list, with room to break at a word's end.
constexpr float kSyllablesPerLine = 22;

// Layout measures no text, so a row's height is reckoned from the letters beneath its first line.
void addRow(Widget& list, std::string markup) {
  const std::u32string letters = decodeUtf8(plainText(markup));
  float syllables = 0;
  for (const char32_t code : letters.substr(letters.find(U'\n') + 1)) syllables += code < 0x80 ? 0.65f : 1;
  const float lines = 1 + std::max(1.0f, std::ceil(syllables / kSyllablesPerLine));
  label(plate(list, kWell, {.h = lines * kLineHeight + 20, .padding = {18, 8}}), std::move(markup), {},
        {.size = kLetterSize, .align = Align::Left, .wrap = true, .truncate = true});
}

Widget& buildStrip(Widget& hud, BackEndChat& chat) {
  auto& strip =
      hud.addChild<Button>(Layout{.w = 660, .h = 90, .anchor = anchor::kBottomLeft, .margin = kEdge},
                           action("BackEndChat.onmainchat", chat, &BackEndChat::onmainchat));
  auto& face = plate(strip, kShade, {.flow = Flow::Row, .padding = {16, 10}, .gap = 14});
  image(face, icon("chat-bubble"), {.w = 56});
  chat.subchatpanelchat = label(face, colored("다른 마법사들과 이야기를 나눠 보세요", kSoft), {},
                                {.size = 25, .align = Align::Left, .wrap = true, .truncate = true});
  return strip;
}

Widget& buildPanel(Widget& hud, BackEndChat& chat) {
  auto& panel = card(hud, {.w = kPanelWidth, .anchor = anchor::kLeft, .margin = 12, .padding = 22});
  panel.blocks = true;
  auto& head = panel.row({.h = 80, .gap = 14});
  image(head, icon("chat-bubble", kCyan), {.w = 64});
  label(head, "채팅", {}, {.size = 42, .align = Align::Left});
  button(head, {.w = 170}, {.text = "재접속", .textSize = 30},
         action("BackEndChat.exitchat", chat, &BackEndChat::exitchat));
  closeButton(head, action("BackEndChat.offmainchat", chat, &BackEndChat::offmainchat));

  chat.scrollrect = list(panel, {}, {.gap = 8});
  chat.chatprf = addRow;

  auto& foot = panel.row({.h = 84, .gap = 14});
  const Action send = action("BackEndChat.sendchatmessage", chat, &BackEndChat::sendchatmessage);
  chat.textchat = inputField(foot, "BackEndChat.textchat", "메시지 입력", wire::kMaxChatLineCharacters);
  chat.textchat->submit = send;
  button(foot, {.w = 160}, {"전송", kGreen}, send);
  return panel;
}

}  // namespace

void buildChat(const MainLayers& layers) {
  auto& chat = layers.world.addChild().add<BackEndChat>();
  const Ref<Widget> strip = buildStrip(layers.hud, chat), panel = buildPanel(layers.hud, chat);

  auto& slides = chat.object().add<Animator>();
  for (const auto& [name, state] : {std::pair{"closed", PanelController::kChatShown},
                                    {"open", PanelController::kChatOpen},
                                    {"away", PanelController::kChatAway}}) {
    slides.addState(name, [strip, panel, state = state] {
      state == PanelController::kChatShown ? strip->slideBack() : strip->slideAway({0, 130});
      state == PanelController::kChatOpen ? panel->slideBack() : panel->slideAway({-kPanelWidth - 40, 0});
    });
    slides.addTransition(Animator::kAnyState, name,
                         [state = state](Animator& self) { return self.getInt("state") == state; });
  }
  slides.play("closed");
  chat.chatani = PanelController::Instance().chatpanel = slides;
}

}  // namespace torimel
