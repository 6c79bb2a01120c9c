/*
 * Turns queued pointer and key events into per-frame state that the getters read. The Feed calls
 * only append to a queue; BeginFrame clears the previous frame's edges, replays the queue in
 * arrival order and empties it. Events of button 0 also drive a single touch, so mouse and touch
 * queries stay in step. Screen metrics live apart in g_screen, take effect at once and are
 * untouched by Input::Reset.
 */
#include "platform/core/input.h"

#include <bitset>
#include <cctype>
#include <optional>

#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

struct Event {
  enum Kind { Down, Up, Move, Key } kind;
  glm::vec2 pos;
  // For Key events this holds the lower-cased character code instead of a button index.
  int button;
};

struct InputState {
  std::vector<Event> queue;
  bool held[3] = {false, false, false};
  bool down[3] = {false, false, false};
  bool up[3] = {false, false, false};
  bool keyDown = false;
  std::bitset<128> keysDown;  // ASCII, letters folded to lower case
  glm::vec2 pos{0};
  glm::vec2 lastPos{0};
  std::optional<Touch> touch;
};

InputState g_in;

struct ScreenState {
  int width = 540, height = 960;
  float dpi = 160;
  std::optional<Rect> safe;
} g_screen;

}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && g_in.down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && g_in.held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && g_in.up[b]; }
glm::vec2 Input::mousePosition() { return g_in.pos; }
int Input::touchCount() { return g_in.touch ? 1 : 0; }
// With no touch, or an index other than 0, the result is a default Touch whose phase reads Began,
// so check touchCount first.
Touch Input::GetTouch(int index) { return index == 0 && g_in.touch ? *g_in.touch : Touch{}; }
bool Input::anyKeyDown() { return g_in.keyDown || g_in.down[0]; }

void Input::FeedPointerDown(glm::vec2 p, int b) { g_in.queue.push_back({Event::Down, p, b}); }
void Input::FeedPointerUp(glm::vec2 p, int b) { g_in.queue.push_back({Event::Up, p, b}); }
void Input::FeedPointerMove(glm::vec2 p) { g_in.queue.push_back({Event::Move, p, 0}); }
bool Input::GetKeyDown(char key) {
  // The inner cast keeps negative chars out of tolower, where they are undefined. 'A' (65) and 'a'
  // (97) both test bit 97.
  auto k = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(key)));
  return k < 128 && g_in.keysDown[k];
}

void Input::FeedKeyDown(char key) {
  g_in.queue.push_back({Event::Key, {}, static_cast<int>(static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(key))))});
}

void Input::BeginFrame() {
  for (int b = 0; b < 3; ++b) g_in.down[b] = g_in.up[b] = false;
  g_in.keyDown = false;
  g_in.keysDown.reset();
  // A touch that ended last frame is gone now.
  if (g_in.touch && (g_in.touch->phase == TouchPhase::Ended || g_in.touch->phase == TouchPhase::Canceled))
    g_in.touch.reset();
  // Only a starting value: a Move or Up in the queue below replaces it.
  if (g_in.touch) g_in.touch->phase = TouchPhase::Stationary;
  // Saved before the replay so the delta spans the whole frame: x going 10, 14, 19 gives 9, not 5.
  g_in.lastPos = g_in.pos;
  for (const Event& e : g_in.queue) {
    // Out-of-range buttons count as button 0. Key events carry a character here and ignore b.
    int b = (e.button >= 0 && e.button < 3) ? e.button : 0;
    switch (e.kind) {
      case Event::Down:
        g_in.pos = e.pos;
        g_in.down[b] = true;
        g_in.held[b] = true;
        if (b == 0) g_in.touch = Touch{0, e.pos, {0, 0}, TouchPhase::Began};
        break;
      case Event::Up:
        g_in.pos = e.pos;
        g_in.up[b] = true;
        g_in.held[b] = false;
        if (b == 0 && g_in.touch) {
          g_in.touch->position = e.pos;
          g_in.touch->phase = TouchPhase::Ended;
        }
        break;
      case Event::Move:
        g_in.pos = e.pos;
        if (g_in.touch && g_in.touch->phase != TouchPhase::Ended) {
          // A press followed by a drag in one frame stays Began, so the start of the touch is
          // still seen.
          if (g_in.touch->phase != TouchPhase::Began) g_in.touch->phase = TouchPhase::Moved;
          g_in.touch->position = e.pos;
        }
        break;
      case Event::Key:
        g_in.keyDown = true;
        // Code 0 sets keyDown alone, without marking a character.
        if (e.button > 0 && e.button < 128) g_in.keysDown.set(static_cast<size_t>(e.button));
        break;
    }
  }
  if (g_in.touch) g_in.touch->deltaPosition = g_in.pos - g_in.lastPos;
  g_in.queue.clear();
  Keyboard::BeginFrame();
  Gamepad::BeginFrame();
}

void Input::Reset() {
  g_in = InputState{};
  Keyboard::Reset();
  Gamepad::Reset();
}

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }
float Screen::dpi() { return g_screen.dpi; }
Rect Screen::safeArea() {
  if (g_screen.safe) return *g_screen.safe;
  return Rect{0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height)};
}
void Screen::SetSize(int w, int h, float dpi) {
  // Sizes are kept at 1 or more, so a width of 0 is stored as 1.
  g_screen.width = w > 0 ? w : 1;
  g_screen.height = h > 0 ? h : 1;
  g_screen.dpi = dpi;
  g_screen.safe.reset();
}
void Screen::SetSafeArea(const Rect& area) { g_screen.safe = area; }

}  // namespace platform
