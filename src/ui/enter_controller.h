// The menu hub: it opens and closes the twenty panels and switches their tabs. The panels belong to higher
// folders, so each tells the hub, through its MenuPanel, what to show and whom to call.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/animator.h"
#include "platform/singleton.h"
#include "ui/panel.h"
#include "ui/views.h"

namespace torimel {

struct MenuPanel {
  Ref<Widget> root;
  Tabs tabs;
  // One for each tab, run after that tab has been selected. An empty one is skipped, as are the two below.
  std::vector<std::function<void()>> refreshTab;
  // Runs once the panel is showing.
  std::function<void()> opened;
  // These run as the panel closes, before it is hidden.
  std::vector<std::function<void()>> closing;
};

// What the interface and the rules ask of the online folder, which stands above them.
struct OnlineHooks {
  // The autosave, with its check of the server's status.
  std::function<void()> savedata;
  // A cloud save that says whether it worked.
  std::function<bool()> saveall;
  // A cloud save within seconds, for a grant that another device must find.
  std::function<void()> saveSoon;
  std::function<bool()> postIsWaiting;
};

// The red dots.
struct Badges {
  Ref<Widget> noticemission, noticemail, noticetreasruebox, noticepass, noticeevent;
  // On the button that folds the sub-menu out, while any of the five above is lit.
  Ref<Widget> submenu;
  // On the event chooser.
  Ref<Widget> event0notice, event1notice, noticeeventsoulstonepanel, noticeeventtreasure;
};

class EnterController final : public Singleton<EnterController> {
 public:
  OnlineHooks online;
  Badges badges;
  Ref<Animator> submenupanelani;
  bool submenupanelindex = false;
  // The event panel opens on a chooser, from which each event has a page.
  Ref<Widget> eventchoosepanel;
  std::vector<Ref<Widget>> eventsubpanellist;

  MenuPanel& panel(Panel code) { return panels_.at(static_cast<int>(code)); }

  void open(Panel code);
  void close(Panel code);
  void selectTab(Panel code, int tab);
  // The same three for buttons, each under its handler's name: "EnterController.showheropanel".
  Action openAction(Panel code);
  Action closeAction(Panel code);
  Action tabAction(Panel code, int tab);

  // Runs `refresh` after any saved value has changed, for as long as `owner` is enabled: the fight, the clock
  // and the grants go on behind an open panel, and its active buttons must keep up with them.
  void follow(Component& owner, std::function<void()> refresh);
  // Brings the open panel up to date at once, if anything has changed since it last was.
  void followChanges();

  void showsubmenupanel();
  void entereventsubpanel(int page) const;
  void ofeventsubpanel();
  void checknoticeall();

 private:
  struct Follower {
    Ref<Component> owner;
    std::function<void()> refresh;
  };

  void onStart() override { checknoticeall(); }
  // After everything of the step has had its turn, so that the next step's taps meet what is true.
  void lateUpdate() override { followChanges(); }

  std::array<MenuPanel, kPanelCodes> panels_;
  // A deque, so that a follower added during a refresh leaves the running one where it is.
  std::deque<Follower> followers_;
  std::uint64_t changesSeen_ = 0;
};

inline EnterController& hub() { return EnterController::Instance(); }

}  // namespace torimel
