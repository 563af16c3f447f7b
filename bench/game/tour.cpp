// The slowest frame and the most memory on a tour of the whole game in a window: the title, every panel and
// tab, a draw, every land and every dungeon. Each is seen for the first time, at 60 frames a second.

#include <thread>

#include "battle/dungeons/dungeon.h"
#include "battle/field.h"
#include "game/measurements.h"
#include "platform/input.h"
#include "platform/window.h"
#include "playtest/inspection.h"
#include "playtest/sample_saves.h"
#include "report.h"
#include "ui/enter_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

constexpr double kFrameGoal = 50, kMemoryGoal = 200;
constexpr float kGlance = 0.5f;

class Tour final {
 public:
  struct Frame {
    double milliseconds = 0;
    std::string place;
  };
  Frame slowest, costliest;
  int frames = 0, lateFrames = 0;

  Tour() {
    loadSample(playtest_, "late");
    data.maxstage = std::max(data.maxstage(), kStagesPerCycle);
    for (Saved<int>& tickets : data.deongeonenter) tickets = 1;
    playtest_.restart();
    platform().audio.openDevice();
    sound.start();
  }

  void enter() {
    place_ = "the title";
    watch(3);
    if (offers("BackEndAuthentication.loaddata")) tap("BackEndAuthentication.loaddata", 2);
    tap("BackEndAuthentication.gamestart", 5);
  }

  void visitPanel(Panel code) {
    take(hub().openAction(code));
    const auto tabs = static_cast<int>(hub().panel(code).tabs.pages.size());
    for (int tab = 1; tab < tabs; ++tab) take(hub().tabAction(code, tab));
    take(hub().closeAction(code));
  }

  void drawEquipment() {
    take(hub().openAction(Panel::Draw));
    tap("EqRandomboxpanel.box(2)", 4);
    take(hub().closeAction(Panel::Draw));
  }

  void visitLand(int world) {
    take(hub().openAction(Panel::WorldSelect));
    const int here = data.mystage() / kStagesPerWorld;
    for (int turns = std::abs(world - here); turns > 0; --turns)
      tap(world < here ? "movepanel.beforeworld" : "movepanel.nextworld");
    tap("movepanel.move(0)", 3);
  }

  // Nothing dies in the basement, so that its whole crowd of 180 is seen.
  void visitDungeon(int dungeon) {
    constexpr const char* kEntrances[] = {"deongeon0panel.enterdeongeon0", "deongeon1panel.sureenter",
                                          "deongeon2panel.enterdeongeon",  "deongeon3panel.enterdeongeon",
                                          "deongeon4panel.enterdeongeon4", "deongeon5panel.enterdeongeon"};
    if (dungeon == 0) data.deongeon0.hp = 1e35f;
    take(hub().openAction(Panel::Dungeon));
    tap(fmt::format("EnterController.enterdeongeonsubpanel({})", dungeon));
    tap(kEntrances[dungeon], 4);
    if (dungeon == 0) {
      for (int frame = 0; frame < framesFor(53); ++frame) {
        data.playernowhp = data.mytotalhp();
        playtest_.frames(1);
      }
      place_ = "the basement's crowd";
      watch(2);
    }
    data.playernowhp = 0;
    watch(2);
    const std::string won = fmt::format("TextController.enddeongeon{}", dungeon);
    tap(offers(won) ? won : fmt::format("TextController.diedeongeon{}", dungeon));
    take(hub().closeAction(Panel::Dungeon));
  }

 private:
  static bool offers(const std::string& control) { return std::ranges::count(reachableControls(), control); }

  void tap(const std::string& control, float seconds = kGlance) {
    const Vec2 point = scrollToControl(control).box().centre();
    take({control,
          [point] {
            scene().input().push({InputEvent::Kind::Press, point});
            scene().input().push({InputEvent::Kind::Release, point});
          }},
         seconds);
  }

  void take(Action action, float seconds = kGlance) {
    place_ = action.name;
    frame(action);
    watch(seconds);
  }

  void watch(float seconds) {
    for (int left = framesFor(seconds); left > 0; --left) frame({});
  }

  void frame(const Action& action) {
    const auto next = std::chrono::steady_clock::now() + std::chrono::duration<float>(kFrameTime);
    const Stopwatch wall, cpu(CLOCK_THREAD_CPUTIME_ID);
    action();
    playtest_.frames(1);
    playtest_.game().draw(window_.screen(), Screen::Pace::Prompt);
    if (cpu.milliseconds() > costliest.milliseconds) costliest = {cpu.milliseconds(), place_};
    if (wall.milliseconds() > slowest.milliseconds) slowest = {wall.milliseconds(), place_};
    ++frames;
    lateFrames += wall.milliseconds() > kFrameGoal;
    window_.pump({});
    std::this_thread::sleep_until(next);
  }

  Window window_{kScreenWidth, kScreenHeight, false};
  Playtest playtest_;
  std::string place_;
};

}  // namespace

bool measureTour() {
  Tour tour;
  tour.enter();
  for (int code = 1; code < kPanelCodes; ++code) tour.visitPanel(static_cast<Panel>(code));
  tour.drawEquipment();
  for (int world = kStagesPerCycle / kStagesPerWorld - 1; world >= 0; --world) tour.visitLand(world);
  for (const Dungeon dungeon : kDungeons) tour.visitDungeon(numberOf(dungeon));

  const bool prompt =
      report(tour.lateFrames == 0,
             fmt::format(
                 "the slowest of {} frames: {:.1f} ms (at most {}), after {}; {} over the goal; the most CPU "
                 "time {:.1f} ms, after {}",
                 tour.frames, tour.slowest.milliseconds, kFrameGoal, tour.slowest.place, tour.lateFrames,
                 tour.costliest.milliseconds, tour.costliest.place));
  const double peak = megabytes("VmHWM:");
  return report(peak < kMemoryGoal,
                fmt::format("the most memory: {:.0f} MB (under {})", peak, kMemoryGoal)) &&
         prompt;
}

}  // namespace torimel
