/*
 * Opens the SDL window and turns its events into input for the scene. Each pump first brings the
 * screen saver and text input into line with what the platform and the focused field ask for, then
 * empties the event queue through handle. Positions pass through toCanvas on the way, so that
 * input arrives in canvas units, whatever the window's size or pixel density.
 */
#include "platform/window.h"

#include "platform/drawing/sdl_handles.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/widgets/input_field.h"

namespace torimel {
namespace {

using Kind = InputEvent::Kind;

void send(InputEvent event) { scene().input().push(std::move(event)); }

void sendKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  // Comes before the check for repeats, so that a held Backspace goes on erasing while Back and
  // Enter count once for each press.
  if (code == SDLK_BACKSPACE) send({Kind::Backspace});
  if (key.repeat) return;
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) send({Kind::Back});
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) send({Kind::Enter});
}

// With no display SDL falls back to a driver that shows nothing, which is of use only when asked for.
bool showsNothing() {
  // SDL returns null here until video is up, and a string_view cannot be made from null. The
  // constructor calls this only after SDL_InitSubSystem has succeeded.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

struct Window::Video {
  Sdl<SDL_Window> window;

  ~Video() {
    // A member outlives the destructor's body, so without this reset the window would be destroyed
    // after its video subsystem had been shut down.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(int width, int height, bool fullscreen) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || showsNothing())
    throw std::runtime_error("there is no display to open a window on");
  // From here on a throw also shuts down the video subsystem, since members already built are
  // destroyed when a constructor fails.
  video_ = std::make_unique<Video>();
  // Left to itself, the software renderer shows its pixels through OpenGL, and loads a whole driver for that.
  if (SDL_GetCurrentVideoDriver() == std::string_view("x11"))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  // On a display that is too small for it, the window shrinks and keeps its shape.
  if (SDL_Rect room; SDL_GetDisplayUsableBounds(0, &room) == 0 && (width > room.w || height > room.h)) {
    // For 1600x900 on a usable 1280x700, the height allows a width of 1600 * 700 / 900 = 1244,
    // which is below 1280, and the height becomes 699.
    const int fitted = std::min(room.w, width * room.h / height);
    height = height * fitted / width;
    width = fitted;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  video_->window.reset(
      SDL_CreateWindow("토리멜", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!video_->window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(video_->window.get(), 320, 180);
  screen_ = std::make_unique<Screen>(*video_->window);
  // The window is blank in the game's own colour while the game loads.
  screen_->draw(screen_->size(), [](Painter&) {});
  // SDL may start text input by itself along with video. followRequests starts it again once a
  // field has the focus.
  SDL_StopTextInput();
}

Window::~Window() = default;

bool Window::hidden() const {
  return SDL_GetWindowFlags(video_->window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED);
}

bool Window::pump(std::chrono::milliseconds patience) {
  followRequests();
  bool stirred = false;
  SDL_Event event;
  // Only the first wait uses `patience`; after that a wait of 0 takes what is already queued and
  // ends when nothing is left.
  for (int wait = static_cast<int>(patience.count()); SDL_WaitEventTimeout(&event, wait); wait = 0)
    stirred |= handle(event);
  return stirred;
}

bool Window::openUrl(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

// Touches arrive as mouse events.
bool Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: platform().quitWanted = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      send({event.button.state == SDL_PRESSED ? Kind::Press : Kind::Release,
            toCanvas(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      // Movement without the left button held is dropped and does not count as a change to the
      // picture.
      if (!(event.motion.state & SDL_BUTTON_LMASK)) return false;
      send({Kind::Move, toCanvas(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      send({Kind::Wheel, toCanvas(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
      break;
    case SDL_KEYDOWN: sendKey(event.key); break;
    case SDL_TEXTINPUT: send({.kind = Kind::Type, .text = event.text.text}); break;
    case SDL_TEXTEDITING: send({.kind = Kind::Compose, .text = event.edit.text}); break;
    case SDL_RENDER_DEVICE_RESET:  // Every texture is lost.
      // The old Screen has to go first: a window can have one renderer at a time, and assignment
      // alone would build the new one while the old still lived.
      screen_.reset();
      screen_ = std::make_unique<Screen>(*video_->window);
      break;
    case SDL_WINDOWEVENT:
      // The release may never reach a window that has lost the focus, so a press under way is
      // cancelled.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) send({Kind::Cancel});
      break;
    default: return false;
  }
  return true;
}

Vec2 Window::toCanvas(int x, int y) const {
  int width = 1, height = 1;
  SDL_GetWindowSize(video_->window.get(), &width, &height);
  const Vec2 canvas = scene().camera.canvasSize();
  const Rect area = screen_->canvasArea(canvas);
  // Mouse positions come in window units, but canvasArea is in pixels. In a window 1280 units and
  // 2560 pixels wide, x = 100 becomes pixel 200 before it is scaled to the canvas.
  const Vec2 pixel =
      Vec2{static_cast<float>(x), static_cast<float>(y)} * (screen_->size().x / static_cast<float>(width));
  return (pixel - area.corner()) / area.size() * canvas;
}

void Window::followRequests() {
  if (platform().keepScreenAwake && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();

  const InputField* field = scene().input().focusedField();
  // Acts only when the focus and SDL's state differ, so the box is handed over once, as text input
  // starts.
  if (static_cast<bool>(field) == static_cast<bool>(SDL_IsTextInputActive())) return;
  if (!field) return SDL_StopTextInput();
  // The input method puts its candidates beside this box.
  const Vec2 origin = toCanvas(0, 0), step = toCanvas(1, 1) - origin;
  // Undoes toCanvas, which is linear: with an origin of -50 and a step of 0.5, canvas 100 is
  // window position (100 + 50) / 0.5 = 300.
  const Vec2 corner = (field->box().corner() - origin) / step, size = field->box().size() / step;
  const SDL_Rect box{toInt(corner.x), toInt(corner.y), toInt(size.x), toInt(size.y)};
  SDL_SetTextInputRect(&box);
  SDL_StartTextInput();
}

}  // namespace torimel
