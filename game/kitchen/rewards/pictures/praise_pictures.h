#pragma once
// The praise banner's pictures, eight of each rising in strength: the word ("Nice!" up to
// "Perfect!") lettered with a bright gradient, and the glowing band behind it, which grows
// warmer, wider and livelier with the intensity. Any thread.
#include <memory>
#include <string>

#include "game/kitchen/rewards/pictures/lettering.h"
#include "platform/ui/sprite.h"

namespace game::RewardArt {

inline constexpr int kPraiseLevels = 8;
inline constexpr int kPraiseWordPixels = 150;
inline constexpr float kPraiseWordWidth = 920.0f;
inline constexpr int kPraisePadding = 30;

// The word for an intensity 0..7.
const char* PraiseWord(int intensity);
std::shared_ptr<platform::Sprite> PaintPraiseWord(const Mask& word, int intensity, const std::string& name);
std::shared_ptr<platform::Sprite> PaintPraiseGradient(int intensity, const std::string& name);

}  // namespace game::RewardArt
