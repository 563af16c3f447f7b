// The public chat: joining its one channel, the list of lines, and the strip that shows the newest.
#pragma once

#include <map>

#include "platform/animator.h"
#include "platform/singleton.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_view.h"

namespace torimel {

struct ChatEvent;
struct ChatLine;

class BackEndChat final : public Singleton<BackEndChat> {
 public:
  Ref<Animator> chatani;
  Ref<ScrollView> scrollrect;
  Ref<InputField> textchat;
  Ref<Text> subchatpanelchat;
  // Adds a row with this markup to the list.
  std::function<void(Widget& list, std::string line)> chatprf;

  void onmainchat();
  void offmainchat() const;
  void sendchatmessage() const;
  // Reconnects: leaves the channel, joined or not, and joins again once it has left.
  void exitchat();

 private:
  // The ranks looked up for one batch of lines, by nickname; 0 for a player who has none.
  using Ranks = std::map<std::string, int>;

  void onStart() override;
  Routine listen();
  void getchatchannel();
  void enterchatchannel() const;
  void exit() const;
  void handle(const ChatEvent& event, const Ranks& ranks);
  void showRecentLines(const std::vector<ChatLine>& lines, const Ranks& ranks) const;
  void addLine(const ChatLine& line, bool own, const Ranks& ranks) const;

  std::string serverAddress, serverPort, inDate;
  bool rejoinAfterLeaving_ = false;
};

}  // namespace torimel
