#pragma once
// Geometry one UI element produces, in its own local units (origin at its pivot), before
// the UI system moves it to screen pixels. One part per texture: text with inline sprites
// yields a glyph-atlas part and a sprite-sheet part.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct UiMeshPart {
  std::shared_ptr<Texture> texture;  // nullptr: untextured
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
};

class UiMesh {
 public:
  std::vector<UiMeshPart> parts;

  // The part for this texture, appended when the last part uses another one (order kept).
  UiMeshPart& Part(const std::shared_ptr<Texture>& texture);
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec2 p[4], const glm::vec2 uv[4],
               const glm::vec4& color);
  void AddQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
               glm::vec2 uvMax, const glm::vec4& color);
  void AddTriangle(const std::shared_ptr<Texture>& texture, const UiVertex& a, const UiVertex& b,
                   const UiVertex& c);
  void Clear() { parts.clear(); }

  size_t vertexCount() const;
  size_t triangleCount() const;
  // Total signed-positive area of all triangles (tests measure fills with it).
  float Area() const;
};

}  // namespace platform
