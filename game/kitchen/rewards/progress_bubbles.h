#pragma once
// The order-progress bar shown with the receipt: five stamp places for a cycle of five orders
// (the fifth is the VIP order). When the receipt has counted the order and switches the
// ride's progress canvas on, the bar slides down, the stamper presses this order's stamp
// and lifts; after the fifth the full bar slides away, is emptied and comes back empty.
// The receipt's buttons slide it away again (HideBar). Everything runs on real time.
#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "zenn/co.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

class ProgressBubbles : public platform::Component {
 public:
  static constexpr int kPlaces = 5;
  static constexpr float kHiddenY = 150.0f, kShownY = -150.0f;

  inline static platform::Ref<ProgressBubbles> instance;

  std::array<platform::Ref<platform::GameObject>, kPlaces> stamps;
  platform::Ref<platform::Image> stamper;
  platform::Ref<platform::RectTransform> bar;  // what slides
  Zenn::Co::RoutinePtr animation;

  // The place of the order just finished in its cycle of five: (ordersCompleted - 1) mod 5.
  static int Place(int ordersCompleted);
  // Where the stamper presses place k: -340, -170, 0, 170, 340.
  static float StamperX(int k) { return 170.0f * static_cast<float>(k) - 340.0f; }

  // Sets the ride's progress canvas up for the bar, which stays off until the receipt switches
  // it on. Returns the component (nullptr without a canvas); the bar itself (window template
  // "ProgressBubbles") is made when the canvas first comes on.
  static ProgressBubbles* Build(platform::GameObject* progressCanvas);

  // Makes the bar, its pictures painted first if the background has not finished them.
  void Awake() override;
  // Keeps the canvas laid out like the popups' on any window shape (the window may change).
  void LateUpdate() override;
  // Its first frame after the canvas came on, by which time the receipt has counted the order.
  void Start() override;
  void OnDestroy() override;

  // Stops the bar's animation and slides it up out of view over 0.2 s.
  void HideBar();

 private:
  void SetBarY(float y);
  void Play();
};

}  // namespace game
