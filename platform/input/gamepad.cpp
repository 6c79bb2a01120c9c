/*
 * Turns queued controller events into one per-frame view with the buttons of all pads merged. The
 * Feed functions only append to a queue; BeginFrame replays it in order, updates the pads, and
 * compares the merged buttons with the previous frame's to find presses and releases. The getters
 * read that result, so their answers change only at BeginFrame or Reset. The left stick moved last
 * also acts as four direction buttons.
 */
#include "platform/input/gamepad.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <vector>

namespace platform {
namespace {

constexpr size_t kButtons = static_cast<size_t>(GamepadButton::kCount);
constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::kCount);
constexpr float kDeadZone = 0.2f;
// Compared with the value after DeadZone, so the raw axis must pass about 0.6 to press and fall to
// about 0.44 to release.
constexpr float kStickPress = 0.5f, kStickRelease = 0.3f;

struct Pad {
  std::bitset<kButtons> held;
  std::array<float, kAxes> axes{};
};

struct Fed {
  enum Kind { Connect, Disconnect, Button, Axis } kind;
  int pad;
  int index;
  float value;
};

struct GamepadState {
  std::vector<Fed> queue;
  std::map<int, Pad> pads;
  std::bitset<kButtons> held, down, up;
  glm::vec2 stick{0.0f};  // y up
  int stickPad = -1;      // the controller whose left stick moved last
  int lastPad = -1;       // the controller that pressed a button last
  bool used = false;
};

GamepadState g_pads;

size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
// Refuses StickUp and whatever follows it in the enum; BeginFrame works out the stick directions
// from the axes.
bool Fedable(GamepadButton b) { return b < GamepadButton::StickUp; }

float DeadZone(float v) {
  float a = std::fabs(v);
  if (a < kDeadZone) return 0.0f;
  // Rescales what lies beyond the dead zone so output starts at 0 without a jump: 0.2 gives 0, 0.6
  // gives 0.5, -1 gives -1.
  return std::copysign(std::min(1.0f, (a - kDeadZone) / (1.0f - kDeadZone)), v);
}

// The stick as a direction button with hysteresis: held stays held until under the release mark.
bool StickHeld(bool wasHeld, float amount) { return wasHeld ? amount > kStickRelease : amount > kStickPress; }

}  // namespace

// The range is checked first because bitset's operator[] does not check it.
bool Gamepad::GetButton(GamepadButton b) { return Index(b) < kButtons && g_pads.held[Index(b)]; }
bool Gamepad::GetButtonDown(GamepadButton b) { return Index(b) < kButtons && g_pads.down[Index(b)]; }
bool Gamepad::GetButtonUp(GamepadButton b) { return Index(b) < kButtons && g_pads.up[Index(b)]; }
glm::vec2 Gamepad::leftStick() { return g_pads.stick; }
int Gamepad::connectedCount() { return static_cast<int>(g_pads.pads.size()); }
bool Gamepad::anyButtonDown() { return g_pads.down.any(); }
bool Gamepad::used() { return g_pads.used; }
int Gamepad::lastPad() { return g_pads.lastPad; }

void Gamepad::FeedConnected(int pad, bool connected) {
  g_pads.queue.push_back({connected ? Fed::Connect : Fed::Disconnect, pad, 0, 0.0f});
}
void Gamepad::FeedButton(int pad, GamepadButton b, bool down) {
  if (Fedable(b)) g_pads.queue.push_back({Fed::Button, pad, static_cast<int>(b), down ? 1.0f : 0.0f});
}
void Gamepad::FeedAxis(int pad, GamepadAxis axis, float value) {
  // NaN has to be stopped here, as clamp would let it through.
  if (static_cast<size_t>(axis) < kAxes && std::isfinite(value))
    g_pads.queue.push_back({Fed::Axis, pad, static_cast<int>(axis), std::clamp(value, -1.0f, 1.0f)});
}

void Gamepad::BeginFrame() {
  GamepadState& s = g_pads;
  const std::bitset<kButtons> before = s.held;
  std::bitset<kButtons> pressed;  // went down at some point of the queue (a tap between frames)
  for (const Fed& f : s.queue) {
    switch (f.kind) {
      // Indexing creates the pad if absent and leaves a known one's state alone.
      case Fed::Connect: s.pads[f.pad]; break;
      case Fed::Disconnect:
        // Its held buttons vanish from the merge below and so count as released, unless another
        // pad holds them.
        s.pads.erase(f.pad);
        if (s.lastPad == f.pad) s.lastPad = -1;
        break;
      case Fed::Button: {
        Pad& p = s.pads[f.pad];  // events can arrive before (or without) the connection
        bool down = f.value > 0.5f;
        // A button already held last frame, on whichever pad, is not a new press when a second pad
        // pushes it.
        if (down && !p.held[static_cast<size_t>(f.index)] && !before[static_cast<size_t>(f.index)]) pressed.set(static_cast<size_t>(f.index));
        if (down) s.lastPad = f.pad;
        p.held.set(static_cast<size_t>(f.index), down);
        break;
      }
      case Fed::Axis:
        s.pads[f.pad].axes[static_cast<size_t>(f.index)] = f.value;
        if (f.index <= static_cast<int>(GamepadAxis::LeftY)) s.stickPad = f.pad;
        break;
    }
  }
  s.queue.clear();

  std::bitset<kButtons> now;
  for (const auto& [id, p] : s.pads) now |= p.held;
  auto sp = s.pads.find(s.stickPad);
  // A stick whose pad has gone reads as centred.
  s.stick = sp == s.pads.end() ? glm::vec2(0.0f) : glm::vec2(DeadZone(sp->second.axes[0]), -DeadZone(sp->second.axes[1]));
  const glm::vec2 st = s.stick;
  // An amount of 0.4 keeps a held direction held but does not start one.
  auto stick = [&](GamepadButton b, float amount) { now.set(Index(b), StickHeld(before[Index(b)], amount)); };
  stick(GamepadButton::StickUp, st.y);
  stick(GamepadButton::StickDown, -st.y);
  stick(GamepadButton::StickLeft, -st.x);
  stick(GamepadButton::StickRight, st.x);

  s.down = (now & ~before) | pressed;
  s.up = before & ~now;
  // A tap that came and went between two frames is still one press and one release.
  s.up |= pressed & ~now;
  s.held = now;
  // Stays set until Reset; stick directions count too.
  if (s.down.any()) s.used = true;
}

void Gamepad::Reset() { g_pads = GamepadState{}; }

}  // namespace platform
