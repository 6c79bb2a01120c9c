#pragma once
// The receipt's pictures: the till paper (serrated top and bottom, sliced so that it grows
// with the order's length), the rating stars and their empty places, the VIP stamp and the
// lost-pizza mark. Any thread.
#include <memory>
#include <string>

#include "game/kitchen/rewards/pictures/lettering.h"
#include "platform/ui/sprite.h"

namespace game::RewardArt {

// The paper is as wide as the receipt's panel (800 units) and slices vertically only, so the
// serrations keep their size; its top and bottom borders (pixels) hold the edges.
inline constexpr int kPaperWidth = 800, kPaperHeight = 300, kPaperBorder = 90;

std::shared_ptr<platform::Sprite> PaintReceiptPaper(const std::string& name);
std::shared_ptr<platform::Sprite> PaintStar(bool filled, const std::string& name);
// A rubber-stamp impression: the word in a rounded frame, in ink.
std::shared_ptr<platform::Sprite> PaintInkStamp(const Mask& word, glm::vec4 ink, int width, int height,
                                                const std::string& name);

}  // namespace game::RewardArt
