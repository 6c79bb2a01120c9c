#include "platform/ui/event_system.h"

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

struct State {
  int64_t hoverFrame = -1;      // frame whose hit test hovered and over hold
  Ref<Graphic> hovered;
  bool over = false;
  Ref<GameObject> handler;      // object that took the press
  bool pressOnUI = false;
  bool pressActive = false;     // a press is held (or released this frame)
};

State& S() {
  static State s;
  return s;
}

// The hit test under the pointer, once a frame and only when something needs it: a press or
// a release, or a question about what is under the pointer.
Graphic* Hover() {
  State& s = S();
  if (s.hoverFrame != Time::frameCount()) {
    s.hoverFrame = Time::frameCount();
    Graphic* hit = UiSystem::Raycast(Input::mousePosition());
    s.hovered = hit;
    s.over = hit != nullptr;
  }
  return s.hovered.get();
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

void Route() {
  State& s = S();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  if (!held && !up && !down) s.pressActive = false;
  Graphic* hit = down || up ? Hover() : nullptr;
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
}

}  // namespace

void EventSystem::Process() { Route(); }

bool EventSystem::IsPointerOverUI() {
  Hover();
  return S().over;
}

bool EventSystem::pointerCaptured() {
  // A press that began on the UI (or on the scene) keeps the pointer while held and on its
  // release frame; otherwise the pointer is the UI's when it is over it.
  State& s = S();
  if ((Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) && s.pressActive) return s.pressOnUI;
  Hover();
  return s.over;
}

Graphic* EventSystem::hovered() { return Hover(); }

GameObject* EventSystem::pressedObject() { return S().handler.get(); }

void EventSystem::Reset() { S() = State{}; }

}  // namespace platform
