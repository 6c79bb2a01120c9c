/*
 * Update takes the next waiting popup, ShowPopup builds its overlay and starts the entry
 * animations, and ClosePopup starts the exit and destroys the overlay when the fade ends.
 * popupContainer is the gate between popups: no code here resets it, so Update relies on the Ref
 * reading empty once the overlay is destroyed. The animation callbacks outlive the calls that
 * start them, so they hold Refs and test them on every step, and the entry ones also compare
 * showSerial_.
 */
#include "zenn/popup_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/assets/prefab.h"
#include "platform/core/input.h"
#include "platform/core/debug.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"
#include "zenn/co.h"
#include "zenn/edge_helpers_timed.h"
#include "zenn/haptics.h"
#include "zenn/resources_cache.h"

namespace Zenn {

using platform::GameObject;
using platform::Ref;

Ref<PopupManager> PopupManager::_instance;

namespace {

constexpr float kEntryDuration = 0.5f;
constexpr float kFadeDuration = 0.5f;
constexpr float kExitDuration = 0.3f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Window templates are content/ui/<name>.json; the resource cache instantiates templates by
// name through the prefab registry, so each window template is offered there once.
void OfferWindowTemplate(const std::string& name) {
  if (name.empty() || platform::Prefab::Find(name)) return;
  if (!platform::UiTemplate::Exists(name)) return;
  platform::Prefab::Register(name, [name] { return platform::UiTemplate::Instantiate(name); });
  ResourcesCache::gameObjects().erase(name);  // forget an earlier miss
}

}  // namespace

// ---- Popup ----------------------------------------------------------------------------

void PopupManager::Popup::Show() {
  PopupManager* m = instance();
  if (!m || !m->popupContainer) return;
  OfferWindowTemplate(prefabName);
  GameObject* w = ResourcesCache::Instantiate(prefabName, &m->popupContainer->transform(), false);
  window = Ref<GameObject>(w);
  // Both Refs are set before the null test, so after a failed build they are empty, which is what
  // ShowPopup checks to take the overlay down.
  m->window = window;
  if (!w) return;
  glm::vec3 p = w->transform().localPosition();
  w->transform().SetLocalPosition({0.0f, 0.0f, p.z});
  if (auto* rt = w->GetComponent<platform::RectTransform>()) rt->SetAnchoredPosition({0.0f, 0.0f});
}

// Without a window this and the three getters below return an empty list, so callers must check
// the size before they index.
std::vector<platform::Text*> PopupManager::Popup::Texts() const {
  return window ? platform::UiTemplate::Texts(window.get()) : std::vector<platform::Text*>{};
}
std::vector<platform::Button*> PopupManager::Popup::Buttons() const {
  return window ? platform::UiTemplate::Buttons(window.get()) : std::vector<platform::Button*>{};
}
std::vector<platform::Image*> PopupManager::Popup::Images() const {
  return window ? platform::UiTemplate::Images(window.get()) : std::vector<platform::Image*>{};
}
std::vector<platform::RawImage*> PopupManager::Popup::RawImages() const {
  return window ? platform::UiTemplate::RawImages(window.get()) : std::vector<platform::RawImage*>{};
}

// ---- the manager ------------------------------------------------------------------------

PopupManager* PopupManager::instance() {
  // A manager whose object is destroyed counts as none, so Initialise can make a new one in its
  // place.
  PopupManager* m = _instance.get();
  return m && !m->gameObject()->destroyed() ? m : nullptr;
}

void PopupManager::Initialise() {
  if (instance()) return;
  GameObject* go = GameObject::Create("Popup Manager");
  _instance = Ref<PopupManager>(go->AddComponent<PopupManager>());
  GameObject::DontDestroyOnLoad(go);
}

PopupManager* PopupManager::Ensure() {
  Initialise();
  return instance();
}

void PopupManager::AddToQueue(PopupPtr popup) {
  PopupManager* m = Ensure();
  if (!m || !popup) return;
  // Only waiting popups count towards the limit, as the one on screen has already left the queue.
  if (static_cast<int>(m->popupQueue.size()) < kQueueLimit) m->popupQueue.push_back(std::move(popup));
}

void PopupManager::AddToFrontOfQueue(PopupPtr popup) {
  PopupManager* m = Ensure();
  if (!m || !popup) return;
  // Ignores kQueueLimit and puts the latest caller first: A then B shows B before A. If this makes
  // five waiting, AddToQueue drops popups until no more than three are left.
  m->popupQueue.push_front(std::move(popup));
}

void PopupManager::AddToLowPriorityQueue(PopupPtr popup) {
  PopupManager* m = Ensure();
  if (!m || !popup) return;
  // No limit applies here, but Update reads this queue only while popupQueue is empty.
  m->lowPriorityQueue.push_back(std::move(popup));
}

int PopupManager::HighPriorityQueueCount() {
  PopupManager* m = instance();
  return m ? static_cast<int>(m->popupQueue.size()) : 0;
}

bool PopupManager::PopupShowing() {
  PopupManager* m = instance();
  if (!m) return false;
  // True from the moment a popup is queued, before Update has opened it, until the closing fade
  // has destroyed the overlay.
  return !m->popupQueue.empty() || !m->lowPriorityQueue.empty() || static_cast<bool>(m->window) ||
         static_cast<bool>(m->popupContainer);
}

bool PopupManager::IsClosing() {
  PopupManager* m = instance();
  return m && m->closing;
}

void PopupManager::Close(bool fromBackgroundClick) {
  if (PopupManager* m = instance()) m->ClosePopup(fromBackgroundClick);
}

platform::Image* PopupManager::background() const { return background_.get(); }

// Screen pixels divided by the scale factor give overlay units. A 1600 x 3500 screen at factor 2
// is 1750 units high; with a window 600 high the travel is 875 + 300 + 16 = 1191. The window's
// current y scale counts, so set the scale before calling this.
float PopupManager::SlideDistance() const {
  GameObject* c = popupContainer.get();
  GameObject* w = window.get();
  auto* scaler = c ? c->GetComponent<platform::CanvasScaler>() : nullptr;
  auto* wrt = w ? w->GetComponent<platform::RectTransform>() : nullptr;
  if (!scaler || !wrt || scaler->ScaleFactor() <= 0.0f) return kSlideDistance;
  float overlayHeight = static_cast<float>(platform::Screen::height()) / scaler->ScaleFactor();
  float windowHeight = wrt->rect().height * std::abs(w->transform().localScale().y);
  // A few units more, so the window's rounded shadow is gone as well.
  constexpr float kMargin = 16.0f;
  return overlayHeight * 0.5f + windowHeight * 0.5f + kMargin;
}

void PopupManager::Update() {
  // Holds during the closing fade too, so the next popup waits until the old overlay is gone.
  if (popupContainer) return;
  PopupPtr next;
  if (!popupQueue.empty()) {
    next = std::move(popupQueue.front());
    popupQueue.pop_front();
  } else if (!lowPriorityQueue.empty()) {
    next = std::move(lowPriorityQueue.front());
    lowPriorityQueue.pop_front();
  }
  if (next) ShowPopup(std::move(next));
}

float PopupManager::BackgroundTarget() const {
  // noBackground wins over darkBackground. It affects only the opacity: the image is still made
  // and still takes touches.
  if (!currentPopup || currentPopup->noBackground) return 0.0f;
  return currentPopup->darkBackground ? kDarkBackgroundAlpha : kBackgroundAlpha;
}

void PopupManager::ShowPopup(PopupPtr popup) {
  // Callbacks keep the number they started with. One from showing 1 finds 2 here once the next
  // popup opens, and leaves the newer popup's state alone.
  const uint64_t serial = ++showSerial_;
  closing = false;
  Ref<PopupManager> self(this);

  GameObject* container = GameObject::Create("Popup Container");
  popupContainer = Ref<GameObject>(container);
  auto* canvas = container->AddComponent<platform::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = container->AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800.0f, 1750.0f};
  scaler->matchWidthOrHeight = Aspect::aspect() < Aspect::kPhoneTabletBoundary ? 0.0f : 1.0f;
  container->AddComponent<platform::GraphicRaycaster>();

  // Both are cleared first, so that a window left from an earlier showing can't pass for the one
  // Show is about to make.
  window.reset();
  popup->window.reset();
  popup->Show();
  // Must come before BackgroundTarget is called below, since that reads currentPopup and takes no
  // argument.
  currentPopup = popup;

  // The background: a full-screen black image behind the window. Even transparent it takes
  // every touch, so nothing behind an open popup can be touched. It sits on its own child
  // (first, so drawn first) so that touches on the window never bubble up to its button.
  GameObject* bgGo = GameObject::Create("Background", &container->transform());
  // Show has already put the window under the container, so without this the image would come
  // after it and be drawn over it.
  bgGo->transform().SetAsFirstSibling();
  platform::GetRectTransform(bgGo)->Stretch();
  auto* bg = bgGo->AddComponent<platform::Image>();
  bg->color = {0.0f, 0.0f, 0.0f, 0.0f};
  bg->raycastTarget = true;
  background_ = Ref<platform::Image>(bg);

  if (!popup->window) {
    // A window template that cannot be built would leave an invisible overlay swallowing
    // every touch for good; take the overlay down again instead. A popup that named no
    // window chose to show nothing this time (a banner whose pictures are not loaded).
    if (!popup->prefabName.empty())
      platform::Debug::LogError("Error - PopupManager - the popup's window \"" + popup->prefabName +
                                "\" could not be made; the popup is skipped");
    GameObject::Destroy(container);
    return;
  }

  const float target = BackgroundTarget();
  Ref<platform::Image> bgRef(bg);
  if (!popup->noBackground) {
    Co::Animate(
        kFadeDuration,
        [self, bgRef, target, serial](float f) {
          // Once closing is set, the exit fade alone drives the alpha; without this test both
          // animations would write it in the same frames.
          if (!self || !bgRef || self->closing || serial != self->showSerial_) return;
          bgRef->color.a = f * target;
        },
        Co::Ease::InOut)
        ->Unscaled();
  }

  if (popup->closeOnBackgroundClick) {
    auto* button = bgGo->AddComponent<platform::Button>();
    button->pressedScale = 1.0f;  // the background must not visibly react
    button->pressedColor = glm::vec4(1.0f);
    // Passing true is what lets ClosePopup run the popup's onBackgroundClose after the fade.
    button->onClick.AddListener([] { Close(true); });
  }

  Ref<GameObject> w = popup->window;
  platform::Transform& wt = w->transform();
  switch (popup->animationType) {
    case AnimationType::scale: {
      // Width springs open first, height a tenth of the time later. z stays 1: UI hit tests
      // need an invertible matrix, and a UI element has no depth to scale anyway.
      wt.SetLocalScale({0.0f, 0.0f, 1.0f});
      auto curve = std::make_shared<AnimationCurve>(EdgeHelpers::EaseOutElastic());
      Co::Animate(kEntryDuration,
                  [self, w, curve, serial](float f) {
                    if (!self || !w || self->closing || serial != self->showSerial_) return;
                    // At f = 0.1 the width reads the curve at 0.125 while the height is still at
                    // 0. The width reaches the curve's end at f = 0.8, the height at f = 1.
                    w->transform().SetLocalScale({curve->Evaluate(Clamp01(f / 0.8f)),
                                                  curve->Evaluate(Clamp01((f - 0.1f) / 0.9f)), 1.0f});
                  })
          ->Unscaled();
      break;
    }
    case AnimationType::slideVertical: {
      glm::vec3 s = wt.localScale();
      // Set before SlideDistance, which multiplies the window's height by this scale.
      wt.SetLocalScale({1.0f, 1.0f, s.z});
      glm::vec3 p = wt.localPosition();
      const float travel = SlideDistance();
      wt.SetLocalPosition({p.x, -travel, p.z});
      Co::Animate(kEntryDuration,
                  [self, w, serial, travel](float f) {
                    if (!self || !w || self->closing || serial != self->showSerial_) return;
                    glm::vec3 q = w->transform().localPosition();
                    // f is not clamped, so the elastic ease can carry the window past the middle:
                    // with a travel of 1000, f = 1.1 puts it at y = 100 before it settles at 0.
                    w->transform().SetLocalPosition({q.x, f * travel - travel, q.z});
                  },
                  Co::Ease::OutElastic)
          ->Unscaled();
      break;
    }
    case AnimationType::none: {
      glm::vec3 s = wt.localScale();
      wt.SetLocalScale({1.0f, 1.0f, s.z});
      break;
    }
    case AnimationType::spin:
      break;  // keeps the template's own scale
  }
}

void PopupManager::ClosePopup(bool fromBackgroundClick) {
  // A second call during the exit does nothing, so one showing gives one haptic and at most one
  // onBackgroundClose.
  if (!popupContainer || closing) return;
  closing = true;
  Haptics::Soft();

  const uint64_t serial = showSerial_;
  Ref<PopupManager> self(this);
  const float target = BackgroundTarget();
  Ref<platform::Image> bg = background_;
  // The callbacks work on these copies, not the members, which may belong to a later popup by
  // then. The shared pointer also keeps the popup alive until the fade ends.
  Ref<GameObject> container = popupContainer;
  PopupPtr popup = currentPopup;

  // Runs even when target is 0, because its Then is what destroys the overlay. The fade must last
  // at least as long as kExitDuration, or the window would vanish in mid-exit.
  Co::Animate(kFadeDuration,
              [bg, target](float f) {
                if (bg) bg->color.a = (1.0f - f) * target;
              })
      ->Then([self, container, popup, fromBackgroundClick, serial] {
        if (self && serial == self->showSerial_) self->closing = false;
        if (container) GameObject::Destroy(container.get());
        // Comes last, after closing is cleared and the overlay is told to go, so the handler can
        // queue another popup.
        if (fromBackgroundClick && popup && popup->onBackgroundClose) popup->onBackgroundClose();
      })
      ->Unscaled();

  Ref<GameObject> w = window;
  // Returning here skips only the window's own exit; the fade above is already running and still
  // removes the overlay.
  if (!w || !popup) return;
  switch (popup->animationType) {
    case AnimationType::scale:
    case AnimationType::spin: {
      float s = w->transform().localScale().x;  // from wherever the entry left it
      Co::Animate(
          kExitDuration,
          [w, s](float f) {
            if (!w) return;
            // Shrinks from s to 0: with s = 0.8, f = 0.25 gives 0.6. Both axes get the same value,
            // taken from the x scale.
            float v = s + Clamp01(f) * (0.0f - s);
            glm::vec3 cur = w->transform().localScale();
            w->transform().SetLocalScale({v, v, cur.z});
          },
          Co::Ease::In)
          ->Unscaled();
      break;
    }
    case AnimationType::slideVertical: {
      const float travel = SlideDistance();
      Co::Animate(
          kExitDuration,
          [w, travel](float f) {
            if (!w) return;
            glm::vec3 q = w->transform().localPosition();
            // Starts from y = 0 and ends a full travel below it. The clamp keeps f within 0..1,
            // unlike in the entry.
            w->transform().SetLocalPosition({q.x, Clamp01(f) * -travel, q.z});
          },
          Co::Ease::In)
          ->Unscaled();
      break;
    }
    // The window stays in place until the fade ends and takes it away with the overlay.
    case AnimationType::none:
      break;
  }
}

}  // namespace Zenn
