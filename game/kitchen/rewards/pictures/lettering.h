#pragma once
// Painted lettering for the reward pictures (praise words, grade badges, stamps): a word in
// the game's bold face turned into a coverage mask, and that mask painted with a gradient
// fill, two outlines and a drop shadow. Rasterising uses the font and so runs on the main
// thread; painting a mask is plain pixel work and runs on any thread (loading workers).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/ui/sprite_painter.h"

namespace game::RewardArt {

// Coverage 0..1 per pixel, bottom row first, with `padding` clear pixels on every side.
struct Mask {
  int width = 0, height = 0, padding = 0;
  std::vector<float> coverage;
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return coverage[static_cast<size_t>(y) * width + x];
  }
  bool empty() const { return width == 0 || height == 0; }
};

// The word (UTF-8) at a pixel size in the bold face; `tracking` extra pixels between
// letters. Main thread only. An empty mask when no font is available.
Mask RasteriseWord(const std::string& word, int pixelSize, int padding, float tracking = 0.0f);
// The same at the largest size up to maxPixelSize whose inked width fits maxWidth.
Mask RasteriseWordToFit(const std::string& word, int maxPixelSize, float maxWidth, int padding,
                        float trackingEm = 0.0f);

// Distance in pixels from each pixel centre to the mask's edge, negative inside.
std::vector<float> SignedDistance(const Mask& mask);
// The letters grown by `pixels` all round (rubber stamps print heavier than the face);
// the padding must leave room for it.
Mask Embolden(const Mask& mask, float pixels);

struct LetterStyle {
  glm::vec4 top{1.0f}, bottom{1.0f};   // fill, a vertical gradient over the letters' height
  glm::vec4 inner{1.0f};                // first outline, hugging the letters
  float innerWidth = 0.0f;              // pixels
  glm::vec4 outer{0.0f, 0.0f, 0.0f, 1.0f};  // second outline, around the first
  float outerWidth = 0.0f;
  glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.35f};
  glm::vec2 shadowOffset{0.0f, -6.0f};  // pixels
  float shadowSoftness = 6.0f;
  float shine = 0.0f;                   // 0..1: a lighter band across the upper half of the fill
};

// Paints the mask with its lower-left corner at `origin` (canvas pixels).
void PaintLetters(platform::SpritePainter& canvas, const Mask& mask, glm::vec2 origin, const LetterStyle& style);

}  // namespace game::RewardArt
