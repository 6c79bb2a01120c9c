#pragma once
// The grade badges of the pizza-complete cards: a ribbon in the grade's colour with the
// grade's word lettered on it, from gold "PERFECT!" down to red "POOR". Any thread.
#include <memory>
#include <string>

#include "game/kitchen/rewards/pictures/lettering.h"
#include "platform/ui/sprite.h"

namespace game::RewardArt {

inline constexpr int kBadgeWidth = 720, kBadgeHeight = 260;
// The word's room on the badge (pixels), for rasterising it to fit.
inline constexpr float kBadgeWordWidth = 420.0f;
inline constexpr int kBadgeWordPixels = 110;

// colourIndex: 0 gold, 1 green, 2 blue, 3 grey, 4 red.
std::shared_ptr<platform::Sprite> PaintGradeBadge(const Mask& word, int colourIndex, const std::string& name);

}  // namespace game::RewardArt
