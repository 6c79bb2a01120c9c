#pragma once
// Draws low-poly meshes into a picture on the CPU, lit the way the game's "Lit" shader lights
// the world (one wrapped directional light, a sky-and-ground ambient, a faint rim), then
// gives the shape a dark rim and a soft shadow so it reads as a sticker on a coloured panel.
// No GPU and no game objects are involved, so pictures can be made on a loader's worker
// thread and exist in headless runs too.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace game {

class MeshIconPainter {
 public:
  // size: the picture's pixels; supersample: samples per pixel along each axis.
  explicit MeshIconPainter(int size, int supersample = 3);

  // Draws the mesh with an orthographic view looking along `viewDirection`, scaled so that
  // the mesh's outline fits the picture less `margin` (a fraction of the size) on each side.
  void Draw(const platform::Mesh& mesh, glm::vec3 viewDirection, float margin = 0.1f);
  // Where a point of the drawn mesh lands in the finished picture (pixels, origin bottom left).
  glm::vec2 Project(glm::vec3 point) const;
  // Strokes a polyline (picture pixels) in colour, with round ends: hand-lettered labels.
  void Stroke(const std::vector<glm::vec2>& points, float width, glm::vec4 colour);

  // The finished picture: the drawing with a rim of rimWidth pixels and a shadow below.
  std::shared_ptr<platform::Texture> Finish(glm::vec4 rimColour, float rimWidth, float shadowAlpha) const;

 private:
  struct Overlay {
    std::vector<glm::vec2> points;
    float width;
    glm::vec4 colour;
  };
  int size_, ss_, big_;
  std::vector<glm::vec4> colour_;  // big_ x big_, straight alpha
  std::vector<float> depth_;
  glm::vec3 right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
  glm::vec2 centre_{0.0f};
  float scale_ = 1.0f;  // big pixels per unit
  std::vector<Overlay> overlays_;
};

}  // namespace game
