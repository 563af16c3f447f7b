#include "ui/enter_controller.h"

#include "store/smart_security.h"

#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

enum Habit {
  kMutes = 1,       // Silences the battle while it is open.
  kUnmutes = 2,     // Its pages silence the battle, so closing it brings the sound back.
  kShowsPower = 4,  // Shows the combat-power banner as it closes.
  kOverlay = 8,     // Leaves the HUD and the badges alone.
};

struct PanelRules {
  Panel code;
  int habits;
  std::string_view open, close, selectTab;
};

constexpr PanelRules kRules[] = {
    {Panel::Hero, kMutes | kShowsPower, "showheropanel", "exitheropanel", "enterherosubpanel"},
    {Panel::Equipment, kMutes | kShowsPower, "showequimnetpanel", "exitequimnetpanel",
     "enterequimnetsubpanel"},
    {Panel::Draw, kMutes, "enterrandomboxpanel", "exitrandomboxpanel", "enterrandomboxsubpanel"},
    {Panel::Skill, kMutes | kShowsPower, "showskillpanel", "exitskillpanel"},
    {Panel::WorldSelect, 0, "showmovepanel", "exitmovepanel"},
    {Panel::Element, kMutes | kShowsPower, "showelepanel", "exitelepanel"},
    {Panel::Legacy, kMutes | kShowsPower, "showlegacypanel", "exitlegacypanel"},
    {Panel::Treasure, 0, "showtreasurepanel", "exittreasurepanel"},
    {Panel::Mission, kMutes, "showmissionpanel", "exitmissionpanel", "entermissionsubpanel"},
    {Panel::Pass, kMutes, "showpasspanel", "exitpasspanel", "enterpasssubpanel"},
    {Panel::Crafting, kMutes, "showmakepanel", "exitmakepanel", "entermakesubpanel"},
    {Panel::Dungeon, 0, "showdeongeonpanel", "exitdeongeonpanel"},
    {Panel::Accessory, kMutes | kShowsPower, "showacepanel", "exitacepanel"},
    {Panel::PostBox, 0, "showmailpanel", "exitmailpanel"},
    {Panel::Ranking, kMutes, "showrankpanel", "exitrankpanel", "enterranksubpanel"},
    {Panel::PowerSaving, kMutes, "enterwjfwjsmode", "exitwjfwjsmode"},
    {Panel::Buff, kOverlay, "showbuffpanel", "exitbuffpanel"},
    {Panel::Event, kUnmutes, "showeventpanel", "exiteventpanel"},
    {Panel::Shop, kMutes, "showshoppanel", "exitshoppanel", "entershopsubpanel"},
    {Panel::Options, kMutes, "showoptionpanel", "exitoptionpanel"},
};

const PanelRules& rulesOf(Panel code) {
  const auto* rules = std::ranges::find(kRules, code, &PanelRules::code);
  if (rules == std::end(kRules)) throw std::logic_error("there is no such panel");
  return *rules;
}

// Why the tab cannot be opened yet, if it cannot.
const char* tabRefusal(Panel code, int tab) {
  if (data.heroAtLastLevel()) return nullptr;
  if (code == Panel::Hero && tab == 3) return "영웅 Lv. 1000 달성 시 오픈";
  if (code == Panel::Crafting && tab != 0) return "영웅강화 Lv. 1000 달성 시 오픈됩니다";
  return nullptr;
}

}  // namespace

void EnterController::open(Panel code) {
  if (code == Panel::PowerSaving && data.backgroundindex() != 0)
    return refuse("절전모드는 스테이지에서만 사용가능합니다");
  // Only one code is kept, so a panel left open beneath would have no way out by the back key.
  if (aPanelIsOpen() && openPanel() != code) close(openPanel());

  const int habits = rulesOf(code).habits;
  sound.starttouch();
  if (habits & kMutes) sound.goui();
  data.uiindex = static_cast<int>(code);
  MenuPanel& opening = panel(code);
  for (const auto& page : opening.tabs.pages) page->hide();
  opening.root->show();
  hud().changemoney(code);
  if (!(habits & kOverlay)) PanelController::Instance().alloff();
  if (!opening.tabs.pages.empty()) selectTab(code, 0);
  if (opening.opened) opening.opened();
}

void EnterController::close(Panel code) {
  const int habits = rulesOf(code).habits;
  // The accessory panel's own two closes make its sound.
  if (code != Panel::Accessory) sound.starttouch();
  for (const auto& tidy : panel(code).closing) tidy();
  if (habits & (kMutes | kUnmutes)) sound.gostage();
  submenupanelindex = false;
  submenupanelani->setBool("state", false);
  data.uiindex = static_cast<int>(Panel::None);
  if (!(habits & kOverlay)) {
    checknoticeall();
    PanelController::Instance().allon();
  }
  panel(code).root->hide();
  hud().changemoneyinstage();
  if (habits & kShowsPower) notices().changemytotalpower();
}

void EnterController::selectTab(Panel code, int tab) {
  sound.starttouch();
  if (const char* refusal = tabRefusal(code, tab)) return toast(refusal);
  panel(code).tabs.show(tab);
  hud().changemoney(code);
  if (const auto& refresh = panel(code).refreshTab.at(tab)) refresh();
}

Action EnterController::openAction(Panel code) {
  return action(fmt::format("EnterController.{}", rulesOf(code).open), *this, &EnterController::open, code);
}

Action EnterController::closeAction(Panel code) {
  return action(fmt::format("EnterController.{}", rulesOf(code).close), *this, &EnterController::close, code);
}

Action EnterController::tabAction(Panel code, int tab) {
  return action(fmt::format("EnterController.{}({})", rulesOf(code).selectTab, tab), *this,
                &EnterController::selectTab, code, tab);
}

void EnterController::follow(Component& owner, std::function<void()> refresh) {
  followers_.push_back({owner, std::move(refresh)});
}

// An idle step only compares two numbers. A refresh may write (the pass check counts what can be claimed), so
// the walk goes round again until nothing has changed, and every follower meets the step's last writes. It
// goes by place, not by reference: a refresh may show a widget whose component starts following, and the new
// follower is walked in the same round.
void EnterController::followChanges() {
  constexpr int kMostRounds = 4;
  for (int round = 0; round < kMostRounds && SmartSecurity::changes() != changesSeen_; ++round) {
    changesSeen_ = SmartSecurity::changes();
    // The HUD stays in sight under the small panels, which have no balances of their own.
    hud().changemoneyinstage();
    if (aPanelIsOpen()) hud().changemoney(openPanel());
    for (std::size_t place = 0; place < followers_.size(); ++place) {
      const Follower& follower = followers_[place];
      if (follower.owner && follower.owner->enabled()) follower.refresh();
    }
  }
}

void EnterController::entereventsubpanel(int page) const {
  sound.goui();
  sound.starttouch();
  eventchoosepanel->hide();
  showOnly(eventsubpanellist, page);
}

void EnterController::ofeventsubpanel() {
  for (const auto& page : eventsubpanellist) page->hide();
  eventchoosepanel->show();
  checknoticeall();
}

void EnterController::showsubmenupanel() {
  sound.starttouch();
  submenupanelindex = !submenupanelindex;
  submenupanelani->setBool("state", submenupanelindex);
}

}  // namespace torimel
