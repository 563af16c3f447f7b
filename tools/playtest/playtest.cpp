/*
 * Plays a Game by pushing input events into the scene and stepping frames; the game moves on only
 * as frames() steps it. What acts on a named control goes through reach(), which waits for the
 * screen to settle and scrolls the control into view before its position is used. game() guards
 * the rest by throwing when no game is open or the player has quit. restart() builds a new Game
 * from options_, whose clock it has moved forward.
 */
#include "playtest/playtest.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <ctime>
#include <sstream>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/text_layout.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/slider.h"
#include "playtest/inspection.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

using Kind = InputEvent::Kind;

// Both limits count the game's frames, not real time.
constexpr int kLongestSettling = 2 * kFramesPerSecond, kLongestTitle = 30 * kFramesPerSecond;
constexpr float kLongestAbsence = 1e9f;
constexpr std::chrono::milliseconds kServerPatience{100};
// A script that never asks must not fill the memory.
constexpr std::size_t kSoundsKept = 10000;

void send(InputEvent event) { scene().input().push(std::move(event)); }

template <class T>
T& as(Widget& control, std::string_view what) {
  auto* typed = dynamic_cast<T*>(&control);
  if (!typed) throw std::runtime_error(fmt::format("{} is not {}", control.controlName(), what));
  return *typed;
}

}  // namespace

// timegm turns an impossible date into a real one: 2026-02-30 becomes 2026-03-02, which differs
// from the text and is refused. The same comparison catches text that strptime reads only in part,
// so its result needs no check. timegm also applies no time zone, so the hours stay as written.
LocalTime parseLocalTime(const std::string& text) {
  std::tm calendar{};
  strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &calendar);
  const std::time_t seconds = timegm(&calendar);
  // Only a whole and real date reads the same when it is written out again.
  if (fmt::format("{:%Y-%m-%dT%H:%M:%S}", calendar) != text)
    throw std::runtime_error(fmt::format("\"{}\" is not a date and time such as 2026-03-10T09:00:00", text));
  return LocalTime(std::chrono::seconds(seconds));
}

Playtest::Playtest(PlaytestOptions options) : options_(std::move(options)) {
  if (options_.dataFolder.empty()) options_.dataFolder = temporary_.path();
  // Seeded once, before the first game opens. restart() does not seed again, so the random
  // sequences run on across games.
  rulesRandom.seed(options_.seed);
  looksRandom.seed(options_.seed);
  // Whether a letter has a face must not hang on how soon the list of fonts is read.
  awaitStandInFaces();
  open();
  sound.listener = [this](std::string_view name) {
    // At 10000 names the oldest 5000 go at once, so the list need not be shifted for every new
    // sound.
    if (played_.size() == kSoundsKept) played_.erase(played_.begin(), played_.begin() + kSoundsKept / 2);
    played_.emplace_back(name);
  };
}

// The listener holds `this`, so it must be gone before the members are.
Playtest::~Playtest() { sound.listener = {}; }

// Some methods call this for its checks alone, before they turn to the scene.
Game& Playtest::game() {
  if (!game_) throw std::runtime_error("the game is not open");
  if (platform().quitWanted) throw std::runtime_error("the player has quit; restart opens the game again");
  return *game_;
}

void Playtest::open() {
  // Passing networkOn_ keeps a network that was switched off that way across a restart.
  game_ = std::make_unique<Game>(GameOptions{options_.dataFolder, options_.settings, options_.screenWidth,
                                             options_.screenHeight, /*audible=*/false, options_.clock,
                                             networkOn_});
  game_->service().clients().connection.setPatience(kServerPatience);
}

void Playtest::enter(const std::string& nickname) {
  const std::string nicknameField = "BackEndNickname.nickNameInput";
  const std::string buttons[] = {"BackEndFederationAuth.pushon", "BackEndAuthentication.startafresh",
                                 "BackEndAuthentication.loaddata", "BackEndAuthentication.gamestart"};
  int namesTried = 0;
  for (const auto deadline = game().frame() + kLongestTitle; game().sceneName() == SceneName::Title;) {
    if (game().frame() > deadline)
      throw std::runtime_error(fmt::format("the title does not lead on: {}", fmt::join(texts(), " | ")));
    frames(1);
    // Asked again after the frame, because controls() may step many more frames while it settles.
    if (game().sceneName() != SceneName::Title) break;
    const auto offered = controls();
    // Finds the first of `buttons` that is on offer, so their order in the array is their
    // priority.
    if (const auto* button = std::ranges::find_first_of(buttons, offered); button != std::end(buttons)) {
      tap(*button);
    } else if (std::ranges::count(offered, nicknameField) && (nickname.empty() || namesTried == 0)) {
      // On a shared server, another player may have the usual name already.
      type(nicknameField, nickname.empty() ? fmt::format("마법사{}", options_.seed + namesTried) : nickname);
      // Without a nickname each try takes the next number: seed 7 gives 7, then 8. A given
      // nickname is tried once; if the title does not go on from there, the loop runs into its
      // deadline and throws with the texts on the screen.
      ++namesTried;
      tap("BackEndNickname.OnClickCreateName");
    }
  }
  wait(1);
}

void Playtest::restart(float secondsAway) {
  if (secondsAway > kLongestAbsence) throw std::runtime_error("that is more than thirty years away");
  // Must come before the reset, since the game played so far knows its seconds. From 09:00:00,
  // with 90 seconds played and 3600 away, the new clock is 10:01:30. If an earlier opening failed
  // there is no game, and only the time away counts.
  options_.clock += LocalTime::duration((game_ ? game_->seconds() : 0) + secondsAway);
  // The old game goes before the new one is built; assigning in open() alone would have both alive
  // for a while.
  game_.reset();
  open();
}

void Playtest::network(bool on) {
  game().service().clients().connection.setNetworkOn(on);
  networkOn_ = on;
}

void Playtest::operate(std::vector<std::string> arguments, const std::string& input) {
  std::istringstream stream(input);
  game().service().operate(std::move(arguments), stream);
}

void Playtest::frames(int count) {
  // game() is asked for every frame, so a quit midway throws instead of stepping on.
  for (int i = 0; i < count; ++i) game().step();
}

void Playtest::wait(float seconds) { frames(seconds > 0 ? framesFor(seconds) : 0); }

void Playtest::settle() {
  game();
  // Gives up quietly at the limit, so a screen that never rests delays a command but does not fail
  // it.
  for (int i = 0; i < kLongestSettling && isSettling(); ++i) frames(1);
}

Widget& Playtest::reach(const std::string& name) {
  settle();
  return scrollToControl(name);
}

void Playtest::hold(const std::string& name, int frameCount) {
  // The point is taken once, so the release lands where the press did even if the control has
  // moved.
  const Vec2 point = reach(name).box().centre();
  send({Kind::Press, point});
  frames(frameCount);
  send({Kind::Release, point});
  frames(1);
}

// The pointer does the moving; the exact value is set after it, since a pixel is coarser than a float.
void Playtest::slide(const std::string& name, float value) {
  const Ref<Slider> slider = as<Slider>(reach(name), "a slider");
  const Vec2 goal = slider->pointFor(value);
  send({Kind::Press, slider->pointFor(slider->value())});
  send({Kind::Move, goal});
  frames(1);
  // The frame may have ended the drag or the slider, so both are checked again. The exact value
  // must be set before the release ends the drag.
  if (slider && slider->active()) slider->moveTo(value);
  send({Kind::Release, goal});
  frames(1);
}

void Playtest::type(const std::string& name, const std::string& text) {
  // Measured before the tap; that many Backspaces then clear the field, so the new text replaces
  // the old.
  const std::size_t present = as<InputField>(reach(name), "an input field").text().size();
  tap(name);
  for (std::size_t i = 0; i < present; ++i) send({Kind::Backspace});
  send({.kind = Kind::Type, .text = text});
  frames(1);
}

void Playtest::back() {
  game();
  send({Kind::Back});
  frames(1);
}

Vec2 Playtest::where(const std::string& name) {
  const Vec2 centre = reach(name).box().centre();
  // Scales canvas units to pixels, by height for both axes: with a canvas 1080 high and a screen
  // of 720, (300, 540) becomes (200, 360).
  return centre * (static_cast<float>(options_.screenHeight) / scene().camera.canvasSize().y);
}

std::vector<std::string> Playtest::controls() {
  settle();
  return reachableControls();
}

std::vector<std::string> Playtest::texts() {
  // Unlike controls(), does not settle first, so it reads the screen as it is in mid-motion.
  game();
  return readableTexts();
}

std::vector<std::string> Playtest::problems() {
  game();
  return screenProblems();
}

void Playtest::shot(const std::filesystem::path& file) {
  if (!screen_) screen_ = std::make_unique<Screen>(options_.screenWidth, options_.screenHeight);
  // Draws without stepping, so taking a picture does not advance the game.
  game().draw(*screen_);
  screen_->savePng(file);
}

}  // namespace torimel
