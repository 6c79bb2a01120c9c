#pragma once
// The three pizza pictures of the pizza-complete cards, seen from above in the low-poly
// look: 0 a pale, under-baked one (also shown for a burnt bake), 1 a good golden one,
// 2 a perfect one with browned cheese, basil and sparkles. Any thread.
#include <memory>
#include <string>

#include "platform/ui/sprite.h"

namespace game::RewardArt {

inline constexpr int kPizzaPictureSize = 512;

std::shared_ptr<platform::Sprite> PaintPizza(int quality, const std::string& name);
// Soft rays of warm light behind a fresh pizza.
std::shared_ptr<platform::Sprite> PaintBurst(const std::string& name);

}  // namespace game::RewardArt
