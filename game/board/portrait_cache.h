#pragma once
// Portraits already drawn, kept for later boards. Each order keeps the pose it was first shown
// in (a customer does not strike a new pose every time the board opens), and a customer's
// picture in a pose, drawn once, is reused, so opening the board again draws nothing. A few
// dozen pictures at most; the longest unused go first.
#include <memory>

namespace platform {
class Texture;
}

namespace game {

class PortraitCache {
 public:
  static constexpr size_t kPictures = 24;
  static constexpr size_t kOrders = 64;

  // The pose of order `orderId`: drawn at random the first time, the same ever after.
  static int PoseFor(int orderId);
  // The picture of `customer` in `pose`, or nullptr when it has not been drawn yet.
  static std::shared_ptr<platform::Texture> Find(int customer, int pose);
  static void Keep(int customer, int pose, std::shared_ptr<platform::Texture> picture);
  // Forgets everything (tests).
  static void Clear();
};

}  // namespace game
