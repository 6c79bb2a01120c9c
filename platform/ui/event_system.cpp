#include "platform/ui/event_system.h"

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

struct State {
  int64_t frame = -1;           // frame of the last Process (or lazy refresh)
  Ref<Graphic> hovered;
  bool over = false;
  Ref<GameObject> handler;      // object that took the press
  bool pressOnUI = false;
  bool pressActive = false;     // a press is held (or released this frame)
  bool captured = false;
};

State& S() {
  static State s;
  return s;
}

// The object at or above the graphic that handles pointer presses.
GameObject* HandlerFor(Graphic* g) {
  if (!g) return nullptr;
  for (Transform* t = &g->gameObject()->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go->GetComponent<Button>() || go->GetComponent<PointerEvents>()) return go;
  }
  return nullptr;
}

void Press(Graphic* hit) {
  State& s = S();
  s.pressOnUI = hit != nullptr;
  s.pressActive = true;
  GameObject* h = HandlerFor(hit);
  s.handler = h;
  if (!h) return;
  if (auto* b = h->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->IsInteractable()) b->OnPress();
  // Look the handler up again after each callback: a listener may destroy it.
  if (Ref<GameObject> keep = h; keep)
    if (auto* pe = keep->GetComponent<PointerEvents>(); pe && pe->isActiveAndEnabled()) pe->onPointerDown.Invoke();
}

void Release(Graphic* hit) {
  State& s = S();
  Ref<GameObject> h = s.handler;
  s.handler.reset();
  if (!h) return;
  bool over = HandlerFor(hit) == h.get();
  Ref<PointerEvents> pe = h->GetComponent<PointerEvents>();
  if (auto* b = h->GetComponent<Button>()) {
    if (b->isActiveAndEnabled()) b->OnRelease(over);
    else b->OnRelease(false);
  }
  if (pe && pe->isActiveAndEnabled()) pe->onPointerUp.Invoke();
  if (over && pe && pe->isActiveAndEnabled()) pe->onPointerClick.Invoke();
}

void Refresh(bool dispatch) {
  State& s = S();
  s.frame = Time::frameCount();
  glm::vec2 pos = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  Graphic* hit = UiSystem::Raycast(pos);
  s.hovered = hit;
  s.over = hit != nullptr;
  if (!dispatch) {
    s.captured = (held || up) && s.pressActive ? s.pressOnUI : s.over;
    return;
  }
  if (!held && !up && !down) s.pressActive = false;
  if (down && up) {
    if (held) {  // released the old press, then pressed again
      Release(hit);
      Press(hit);
    } else {     // a tap within one frame
      Press(hit);
      Release(hit);
    }
  } else if (down) {
    if (s.handler) Release(hit);  // a release we never saw
    Press(hit);
  } else if (up) {
    Release(hit);
  }
  if (!held && !up && !down) s.pressOnUI = false;
  s.captured = (held || up) && s.pressActive ? s.pressOnUI : s.over;
}

}  // namespace

void EventSystem::Process() { Refresh(true); }

bool EventSystem::IsPointerOverUI() {
  if (S().frame != Time::frameCount()) Refresh(false);
  return S().over;
}

bool EventSystem::pointerCaptured() {
  if (S().frame != Time::frameCount()) Refresh(false);
  return S().captured;
}

Graphic* EventSystem::hovered() {
  if (S().frame != Time::frameCount()) Refresh(false);
  return S().hovered.get();
}

GameObject* EventSystem::pressedObject() { return S().handler.get(); }

void EventSystem::Reset() { S() = State{}; }

}  // namespace platform
