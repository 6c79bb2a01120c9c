#pragma once
// Paints anti-aliased shapes from signed distance functions into an RGBA canvas, for the
// sprites the UI generates at start (rounded panels, circles, pills, icons), so windows look
// finished without image files. Coordinates are pixels, y up, (0,0) the bottom-left corner.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

class SpritePainter {
 public:
  // Distance in pixels from a point to the shape's edge: negative inside.
  using Sdf = std::function<float(glm::vec2)>;

  SpritePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Composites colour (straight alpha) over the canvas where the shape covers pixels; edges
  // get one pixel of coverage ramp. softness > 1 widens the ramp (shadows, glows).
  void Fill(const Sdf& sdf, glm::vec4 color, float softness = 1.0f);
  // The same, evaluating the shape only inside a box (pixels): for small shapes on big
  // canvases. The shape must not reach outside the box.
  void FillWithin(glm::vec2 boxMin, glm::vec2 boxMax, const Sdf& sdf, glm::vec4 color, float softness = 1.0f);
  // Composites a colour computed per pixel centre (gradients).
  void FillGradient(const std::function<glm::vec4(glm::vec2)>& colorAt);
  glm::vec4 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  std::shared_ptr<Texture> ToTexture(const std::string& name) const;
  // A texture painted on first use (Texture::Deferred): paint draws on a fresh canvas of this
  // size when the pixels are first wanted, perhaps on another thread, so it must own
  // everything it uses (capture by value).
  static std::shared_ptr<Texture> Deferred(int width, int height, const std::string& name,
                                           std::function<void(SpritePainter&)> paint);

  // Shapes.
  static float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
  static float CircleSdf(glm::vec2 p, glm::vec2 centre, float radius);
  static float SegmentSdf(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
  // Convex or star-shaped polygon (winding either way), by even-odd rule with exact distance.
  static float PolygonSdf(glm::vec2 p, const std::vector<glm::vec2>& points);

 private:
  std::vector<uint8_t> ToRgba() const;

  int width_, height_;
  std::vector<glm::vec4> pixels_;
};

}  // namespace platform
