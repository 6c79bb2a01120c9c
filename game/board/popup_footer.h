#pragma once
// The two buttons below the order board and the shop: the one in the middle (the shop button,
// the close button) steps aside to the left and the large one (accept, buy) rises beside it
// while something is chosen, both with critically damped smoothing (0.1 s); with nothing
// chosen they go back, the large one below the clipped edge.
namespace platform {
class GameObject;
}

namespace game {

class PopupFooter {
 public:
  static constexpr float kSmoothTime = 0.1f;
  static constexpr float kAsideX = -150.0f;
  static constexpr float kRisenY = 130.0f, kHiddenY = -130.0f;

  // The opening places: the middle button centred, the large one hidden below.
  static void Place(platform::GameObject* middle, platform::GameObject* large);
  // One frame's move towards the places for `chosen` (unscaled time).
  static void Slide(platform::GameObject* middle, float& middleVelocity, platform::GameObject* large,
                    float& largeVelocity, bool chosen);
};

// The window's part at `path` (names separated by "/"), or nullptr with an error line naming
// `who` (the popup) when the template lacks it.
platform::GameObject* FindPart(platform::GameObject* window, const char* path, const char* who);

}  // namespace game
