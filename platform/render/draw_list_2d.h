#pragma once
// What the UI layer hands the renderer each frame: batches of coloured, textured triangles
// in screen pixels (origin bottom left, y up), drawn in order on top of the 3D scene.
// Canvases are emitted in sorting order; within a canvas, in hierarchy order.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace platform {

struct Vertex2D {
  glm::vec2 position;  // pixels
  glm::vec2 uv;
  glm::vec4 color;     // straight (not premultiplied) alpha
};

struct DrawBatch2D {
  std::shared_ptr<Texture> texture;    // nullptr draws untextured (white)
  std::shared_ptr<Material> material;  // nullptr uses the default UI shader
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  bool clip = false;                   // scissor to clipRect (pixels) when set
  glm::vec4 clipRect{0.0f};            // x, y, width, height
  // Single-channel glyph textures carry coverage in alpha; colour comes from vertices.
};

struct DrawList2D {
  std::vector<DrawBatch2D> batches;
  void Clear() { batches.clear(); }
};

}  // namespace platform
