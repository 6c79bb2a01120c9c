#include "game/autoplay/auto_finger.h"

#include <deque>

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// One pointer event at a moment of real time.
struct Step {
  enum Kind { Down, Move, Up } kind;
  glm::vec2 pixel;
  float at;  // seconds after the previous step
};

struct FingerState {
  bool active = false;
  bool down = false;
  glm::vec2 lastPixel{0.0f};
  std::deque<Step> steps;
  float waited = 0.0f;
  int hook = 0;
};

FingerState& State() {
  static FingerState s;
  return s;
}

void Play() {
  FingerState& s = State();
  // A gesture's delay counts from when it was queued, not from the end of the last one.
  if (s.steps.empty()) {
    s.waited = 0.0f;
    return;
  }
  s.waited += platform::Time::unscaledDeltaTime();
  // At most one step per frame, so a press and its release never fall in the same frame.
  if (s.steps.empty() || s.waited < s.steps.front().at) return;
  Step step = s.steps.front();
  s.steps.pop_front();
  s.waited = 0.0f;
  s.lastPixel = step.pixel;
  switch (step.kind) {
    case Step::Down:
      platform::Input::FeedPointerDown(step.pixel);
      s.down = true;
      break;
    case Step::Move:
      platform::Input::FeedPointerMove(step.pixel);
      break;
    case Step::Up:
      platform::Input::FeedPointerUp(step.pixel);
      s.down = false;
      break;
  }
}

void Push(Step step) {
  FingerState& s = State();
  // Installed on first use; hooks outlive engine resets, so once is enough.
  if (!s.hook) s.hook = platform::Engine::AddHook(platform::Engine::Hook::PreFrame, Play);
  s.steps.push_back(step);
}

}  // namespace

bool AutoFinger::active() { return State().active; }
void AutoFinger::SetActive(bool on) { State().active = on; }

glm::vec2 AutoFinger::CentreOf(platform::GameObject* uiElement) {
  if (!uiElement) return {0.0f, 0.0f};
  auto* rect = uiElement->GetComponent<platform::RectTransform>();
  if (!rect) return glm::vec2(uiElement->transform().position());
  auto c = rect->GetWorldCorners();
  return glm::vec2((c[0] + c[2]) * 0.5f);
}

void AutoFinger::Tap(platform::GameObject* uiElement, float delay) {
  if (uiElement) TapAt(CentreOf(uiElement), delay);
}

void AutoFinger::TapAt(glm::vec2 pixel, float delay) {
  Push({Step::Down, pixel, delay});
  Push({Step::Up, pixel, 0.0f});
}

void AutoFinger::Flick(glm::vec2 from, glm::vec2 to, float duration, float delay) {
  Push({Step::Down, from, delay});
  constexpr int kMoves = 4;
  for (int i = 1; i <= kMoves; ++i)
    Push({Step::Move, from + (to - from) * (static_cast<float>(i) / kMoves), duration / kMoves});
  Push({Step::Up, to, 0.0f});
}

bool AutoFinger::idle() {
  const FingerState& s = State();
  return s.steps.empty() && !s.down;
}

void AutoFinger::Clear() {
  FingerState& s = State();
  s.steps.clear();
  s.waited = 0.0f;
  if (s.down) platform::Input::FeedPointerUp(s.lastPixel);
  s.down = false;
}

}  // namespace game
