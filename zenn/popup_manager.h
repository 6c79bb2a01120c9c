#pragma once
// Every dialog-like screen is a popup: callers configure a Popup, put it in a queue and the
// one manager shows the queued popups strictly one at a time. For each it builds a fresh
// full-screen overlay ("Popup Container", canvas order 99), lets the popup fill in its window,
// fades a dim background in behind it and animates the window in; on close it animates the
// window out and destroys the whole overlay. All animations run on unscaled time, so popups
// play at full speed while the game is paused.
//
// The overlay's canvas scales from an 800 x 1750 portrait reference (matching width on phone
// shapes, height on tablets), so window templates are laid out in an 800-unit-wide canvas.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace platform

namespace Zenn {

class PopupManager : public platform::Component {
 public:
  enum class AnimationType : int32_t { scale = 0, slideVertical = 1, none = 2, spin = 3 };

  // The base of every popup: a plain object, held by its queue and then by currentPopup.
  class Popup {
   public:
    virtual ~Popup() = default;

    AnimationType animationType = AnimationType::scale;
    bool closeOnBackgroundClick = false;
    bool noBackground = false;
    bool darkBackground = false;
    std::string prefabName;
    platform::Ref<platform::GameObject> window;
    std::function<void()> onBackgroundClose;
    // The button that backs out of this popup (its "No", "Cancel" or close): Escape and a
    // controller's B press it. Unset, backing out closes a popup that closes on a tap beside
    // it and does nothing to any other.
    platform::Ref<platform::Button> cancelButton;

    // Subclasses set their fields, call the base Show to get the window, then fill it in.
    // The base instantiates the template named prefabName under the overlay (keeping its
    // local layout) and puts it at local x, y = 0. A Show that returns without naming a
    // window skips the popup: its overlay is taken down at once.
    virtual void Show();

    // The window's parts in order of appearance (the template's contract).
    std::vector<platform::Text*> Texts() const;
    std::vector<platform::Button*> Buttons() const;
    std::vector<platform::Image*> Images() const;
    std::vector<platform::RawImage*> RawImages() const;
  };
  using PopupPtr = std::shared_ptr<Popup>;

  static constexpr int kQueueLimit = 4;
  static constexpr int kSortingOrder = 99;
  static constexpr float kBackgroundAlpha = 0.6f;
  static constexpr float kDarkBackgroundAlpha = 0.75f;
  // The slide's travel when the overlay's size is unknown. Otherwise a sliding window travels
  // from the overlay's middle to just past the screen's bottom edge (half the overlay plus
  // half the window), so it really enters from and leaves past the edge on any screen.
  static constexpr float kSlideDistance = 1080.0f;

  std::deque<PopupPtr> popupQueue;
  std::deque<PopupPtr> lowPriorityQueue;
  platform::Ref<platform::GameObject> popupContainer;
  platform::Ref<platform::GameObject> window;
  bool closing = false;
  PopupPtr currentPopup;

  // The manager, or nullptr before Initialise (and after its object went away).
  static PopupManager* instance();
  // Makes "Popup Manager" (kept across scene loads). Does nothing while one exists. The
  // queueing calls run it too, so a popup queued before start-up finished is not lost.
  static void Initialise();

  static void AddToQueue(PopupPtr popup);  // dropped silently once 4 wait
  static void AddToFrontOfQueue(PopupPtr popup);
  static void AddToLowPriorityQueue(PopupPtr popup);
  template <typename T>
  static void AddToQueueNoDuplicates(PopupPtr popup) {
    if (QueueContains<T>()) return;
    if (PopupManager* m = Ensure()) m->popupQueue.push_back(std::move(popup));
  }
  template <typename T>
  static bool QueueContains() {
    PopupManager* m = instance();
    if (!m) return false;
    for (auto* q : {&m->popupQueue, &m->lowPriorityQueue})
      for (auto& p : *q)
        if (dynamic_cast<T*>(p.get())) return true;
    return false;
  }
  template <typename T>
  static bool QueueContainsOrShowing() {
    PopupManager* m = instance();
    return QueueContains<T>() || (m && dynamic_cast<T*>(m->currentPopup.get()));
  }
  template <typename T>
  static int QueueCount() {
    PopupManager* m = instance();
    if (!m) return 0;
    int n = 0;
    for (auto* q : {&m->popupQueue, &m->lowPriorityQueue})
      for (auto& p : *q)
        if (dynamic_cast<T*>(p.get())) ++n;
    return n;
  }
  static int HighPriorityQueueCount();
  // Anything queued, or a window still on screen. False when there is no manager.
  static bool PopupShowing();
  static bool popupShowing() { return PopupShowing(); }
  static bool IsClosing();
  static void Close(bool fromBackgroundClick = false);

  void ClosePopup(bool fromBackgroundClick);

  // The overlay's background image (nullptr when nothing is open).
  platform::Image* background() const;
  // How far the open window slides in and out (overlay units).
  float SlideDistance() const;

  void Update() override;

 private:
  static PopupManager* Ensure();
  void ShowPopup(PopupPtr popup);
  float BackgroundTarget() const;

  platform::Ref<platform::Image> background_;
  // Each showing gets a number so that a chain of an earlier popup never touches a later one.
  uint64_t showSerial_ = 0;

  static platform::Ref<PopupManager> _instance;
};

}  // namespace Zenn
