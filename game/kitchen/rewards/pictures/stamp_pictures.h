#pragma once
// The order-progress bar's pictures: five stamps (a pizza slice in four inks for the four
// ordinary orders of a cycle, a crowned "VIP" for the fifth), the rubber stamper seen from
// above, and the dashed places the stamps land in. Any thread.
#include <memory>
#include <string>

#include "game/kitchen/rewards/pictures/lettering.h"
#include "platform/ui/sprite.h"

namespace game::RewardArt {

inline constexpr int kStampSize = 200;

std::shared_ptr<platform::Sprite> PaintOrderStamp(int index, const Mask& vipWord, const std::string& name);
std::shared_ptr<platform::Sprite> PaintStamper(const std::string& name);
std::shared_ptr<platform::Sprite> PaintStampSlot(bool vip, const std::string& name);

}  // namespace game::RewardArt
