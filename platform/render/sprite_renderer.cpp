/*
 * Turns a sprite into triangles in the queue's shared dynamic geometry and adds one DrawItem that
 * covers them. Collect works out the column and row edges in local space with matching uv edges,
 * two per axis for a plain quad or four for a 9-slice, then sends the grid through the object's
 * matrix. The bounds use the same size and pivot arithmetic, so a change to one belongs in the
 * other.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"

namespace platform {

namespace {
// Pixels to world units: 200 pixels at 100 pixels per unit are 2 units.
glm::vec2 WorldSize(const Sprite& s) { return s.size() / s.pixelsPerUnit; }
}  // namespace

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return Bounds();
  glm::vec2 full = drawMode == DrawMode::Sliced ? size : WorldSize(*sprite);
  // The pivot is a fraction of the size. A 2 x 1 sprite with pivot (0.5, 0.5) runs from (-1, -0.5)
  // to (1, 0.5).
  glm::vec2 mn = -sprite->pivot * full;
  return Bounds::FromMinMax({mn, 0.0f}, {mn + full, 0.0f});
}

Bounds SpriteRenderer::bounds() const {
  return localBounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Collect(RenderQueue& queue, const CameraView& view) {
  if (!sprite || color.a <= 0.0f) return;
  glm::mat4 model = transform().localToWorldMatrix();
  glm::vec4 r = sprite->uvRect();  // x, y, width, height
  glm::vec4 uv(r.x, r.y, r.x + r.z, r.y + r.w);
  glm::vec2 full = drawMode == DrawMode::Sliced ? size : WorldSize(*sprite);
  glm::vec2 origin = -sprite->pivot * full;

  // Column and row edges in local units and in uv; Simple has no inner edges.
  float xs[4], ys[4], us[4], vs[4];
  int n = 2;
  // A sliced sprite without a border takes the other branch: one quad stretched to `size`.
  if (drawMode == DrawMode::Sliced && sprite->hasBorder()) {
    n = 4;
    glm::vec4 b = sprite->border / sprite->pixelsPerUnit;  // world units
    float tw = sprite->texture ? static_cast<float>(sprite->texture->width()) : sprite->rect.width;
    float th = sprite->texture ? static_cast<float>(sprite->texture->height()) : sprite->rect.height;
    // Borders shrink together when the size is smaller than both of them.
    float sx = b.x + b.z > full.x && b.x + b.z > 0 ? full.x / (b.x + b.z) : 1.0f;
    // With borders of 1 and 1 in a height of 1 the factor is 0.5, so the inner edges meet in the
    // middle instead of crossing. The test against 0 avoids dividing by an absent border.
    float sy = b.y + b.w > full.y && b.y + b.w > 0 ? full.y / (b.y + b.w) : 1.0f;
    xs[0] = origin.x; xs[1] = origin.x + b.x * sx; xs[2] = origin.x + full.x - b.z * sx; xs[3] = origin.x + full.x;
    ys[0] = origin.y; ys[1] = origin.y + b.y * sy; ys[2] = origin.y + full.y - b.w * sy; ys[3] = origin.y + full.y;
    us[0] = uv.x; us[1] = uv.x + sprite->border.x / tw; us[2] = uv.z - sprite->border.z / tw; us[3] = uv.z;
    vs[0] = uv.y; vs[1] = uv.y + sprite->border.y / th; vs[2] = uv.w - sprite->border.w / th; vs[3] = uv.w;
  } else {
    xs[0] = origin.x; xs[1] = origin.x + full.x;
    ys[0] = origin.y; ys[1] = origin.y + full.y;
    us[0] = uv.x; us[1] = uv.z;
    vs[0] = uv.y; vs[1] = uv.w;
  }
  // Positions are mirrored about the pivot, which is local 0, while the uv edges keep their order;
  // that is what turns the picture round.
  if (flipX)
    for (int i = 0; i < n; ++i) xs[i] = -xs[i];
  if (flipY)
    for (int i = 0; i < n; ++i) ys[i] = -ys[i];

  uint32_t start = queue.dynamicIndexCount();
  // With w = 0 the translation drops out and just the direction is transformed.
  glm::vec3 normal = glm::normalize(glm::vec3(model * glm::vec4(0, 0, -1, 0)));
  uint32_t base = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      uint32_t v = queue.AddVertex(glm::vec3(model * glm::vec4(xs[i], ys[j], 0.0f, 1.0f)), color, {us[i], vs[j]}, normal);
      if (i == 0 && j == 0) base = v;
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      // Vertices lie row by row, n to a row, and are expected to have consecutive indices. For n =
      // 4 the middle cell (i = 1, j = 1) uses base + 5, 6, 9 and 10.
      uint32_t a = base + j * n + i, b = a + 1, c = a + n, d = c + 1;
      queue.AddTriangleIndices(a, c, d);
      queue.AddTriangleIndices(a, d, b);
    }

  DrawItem item;
  item.dynamic = true;
  item.indexStart = start;
  item.indexCount = queue.dynamicIndexCount() - start;
  std::shared_ptr<Material> mat = materials.empty() || !materials[0] ? DefaultMaterial(DefaultShader()) : materials[0];
  item.material = mat;
  item.texture = sprite->texture;
  item.transparent = true;
  // A material queue of 2000 is raised to 3000, while 2600 is kept.
  item.renderQueue = mat->renderQueue < 2500 ? 3000 : mat->renderQueue;
  item.sortingOrder = sortingOrder;
  // Distance along the view direction, measured from the object's origin and not from the sprite's
  // centre.
  item.depth = glm::dot(glm::vec3(model[3]) - view.position, view.forward);
  item.serial = serial();
  item.source = this;
  queue.items.push_back(std::move(item));
}

}  // namespace platform
