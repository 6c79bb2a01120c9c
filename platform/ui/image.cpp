/*
 * Turns an image's rectangle, sprite and final colour into quads or triangles for the UI mesh.
 * PopulateMesh picks a builder by type; simple and filled images may first have their rect shrunk
 * to the sprite's proportions. Sliced drawing and straight fills of bordered sprites share
 * SlicedQuads, which takes its border sizes from SlicedBorders, so both cut the sprite in the same
 * places. Positions are local units measured from the pivot, as RectTransform::rect returns them.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// A sprite with this pixelsPerUnit maps one texture pixel to one canvas unit; at 200 its borders
// and native size come out half as large.
constexpr float kReferencePixelsPerUnit = 100.0f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

void Image::PopulateMesh(UiMesh& mesh, const UiBuildContext&) {
  Rect r = rectTransform()->rect();
  glm::vec4 c = finalColor();
  // Holds an origin and an extent, not two corners, hence the additions wherever a quad is built
  // from it.
  glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
  switch (type) {
    case Type::Simple: Simple(mesh, preserveAspect ? AspectFitted(r) : r, uv, c); break;
    case Type::Sliced:
      // SlicedQuads dereferences the sprite, so an image without one must take the simple path.
      if (sprite && sprite->hasBorder()) Sliced(mesh, r, c);
      else Simple(mesh, r, uv, c);
      break;
    case Type::Filled: Filled(mesh, preserveAspect ? AspectFitted(r) : r, uv, c); break;
  }
}

Rect Image::AspectFitted(Rect r) const {
  if (!sprite || sprite->rect.height <= 0 || r.height <= 0 || r.width <= 0) return r;
  glm::vec2 pivot = rectTransform()->pivot();
  float spriteRatio = sprite->rect.width / sprite->rect.height;
  float rectRatio = r.width / r.height;
  if (rectRatio > spriteRatio) {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  } else {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

void Image::Simple(UiMesh& mesh, Rect r, glm::vec4 uv, const glm::vec4& c) {
  mesh.AddQuad(sprite ? sprite->texture : nullptr, r.min(), r.max(), {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}, c);
}

// Converts the border from texture pixels to local units, then shrinks all four sides by one
// factor if opposite borders would overlap. Borders of 30 in a 100x40 rect give a factor of 40/60,
// so each becomes 20 and the corners keep their shape.
glm::vec4 Image::SlicedBorders() const {
  if (!sprite) return glm::vec4(0.0f);
  float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
  glm::vec4 b = sprite->border * (kReferencePixelsPerUnit / (sprite->pixelsPerUnit * mult));
  Rect r = rectTransform()->rect();
  float fit = 1.0f;
  if (b.x + b.z > r.width && b.x + b.z > 0) fit = std::min(fit, r.width / (b.x + b.z));
  if (b.y + b.w > r.height && b.y + b.w > 0) fit = std::min(fit, r.height / (b.y + b.w));
  return b * std::max(fit, 0.0f);
}

std::vector<Image::Quad> Image::SlicedQuads(Rect r) const {
  std::vector<Quad> quads;
  const Texture& tex = *sprite->texture;
  float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  const Rect& sr = sprite->rect;
  const glm::vec4& bp = sprite->border;
  glm::vec4 b = SlicedBorders();
  float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  // Texture cuts use the unscaled pixel border, so a shrunken corner still shows its whole source
  // corner.
  float us[4] = {sr.xMin() / tw, (sr.xMin() + bp.x) / tw, (sr.xMax() - bp.z) / tw, sr.xMax() / tw};
  float vs[4] = {sr.yMin() / th, (sr.yMin() + bp.y) / th, (sr.yMax() - bp.w) / th, sr.yMax() / th};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      // Where borders meet, the middle row or column has no extent and is dropped. Filled relies
      // on this when it divides by a piece's span.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      quads.push_back({{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}});
    }
  return quads;
}

void Image::Sliced(UiMesh& mesh, Rect r, const glm::vec4& c) {
  for (const Quad& q : SlicedQuads(r)) mesh.AddQuad(sprite->texture, q.min, q.max, q.uvMin, q.uvMax, c);
}

void Image::Filled(UiMesh& mesh, Rect r, glm::vec4 uv, const glm::vec4& c) {
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const auto& tex = sprite ? sprite->texture : nullptr;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (sprite && sprite->hasBorder()) {
      // A bordered sprite (a pill track) fills as its 9-slice cut at the fill line, so the
      // start keeps its rounded end instead of stretching into a wedge.
      float lo = axis == 0 ? r.xMin() : r.yMin(), hi = axis == 0 ? r.xMax() : r.yMax();
      // For a range of 0 to 200 and an amount of 0.25, origin 0 keeps 0 to 50 and origin 1 keeps
      // 150 to 200.
      float cutLo = fillOrigin == 1 ? hi - (hi - lo) * amount : lo;
      float cutHi = fillOrigin == 1 ? hi : lo + (hi - lo) * amount;
      for (Quad q : SlicedQuads(r)) {
        // Clips the piece to the kept range; its texture coordinates then move by the same
        // fraction, so the picture is cut and not squeezed.
        float a = std::max(q.min[axis], cutLo), b = std::min(q.max[axis], cutHi);
        if (b <= a) continue;
        float span = q.max[axis] - q.min[axis];
        float u0 = q.uvMin[axis] + (q.uvMax[axis] - q.uvMin[axis]) * (a - q.min[axis]) / span;
        float u1 = q.uvMin[axis] + (q.uvMax[axis] - q.uvMin[axis]) * (b - q.min[axis]) / span;
        q.min[axis] = a;
        q.max[axis] = b;
        q.uvMin[axis] = u0;
        q.uvMax[axis] = u1;
        mesh.AddQuad(tex, q.min, q.max, q.uvMin, q.uvMax, c);
      }
      return;
    }
    glm::vec2 pmin = r.min(), pmax = r.max();
    glm::vec2 umin{uv.x, uv.y}, umax{uv.x + uv.z, uv.y + uv.w};
    if (fillOrigin == 1) {  // from the right / top
      pmin[axis] = pmax[axis] - (pmax[axis] - pmin[axis]) * amount;
      umin[axis] = umax[axis] - (umax[axis] - umin[axis]) * amount;
    } else {
      pmax[axis] = pmin[axis] + (pmax[axis] - pmin[axis]) * amount;
      umax[axis] = umin[axis] + (umax[axis] - umin[axis]) * amount;
    }
    mesh.AddQuad(tex, pmin, pmax, umin, umax, c);
    return;
  }
  // Radial: a fan around the centre in the rect's normalised square, so a quarter of the
  // amount reaches exactly one side's middle and an eighth a corner's diagonal.
  const float startDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // Angles run counter-clockwise from the right, so the bottom is -90 and a clockwise fill has a
  // negative sweep.
  float a0 = startDeg[std::clamp(fillOrigin, 0, 3)];
  float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
  // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
  // gives (1, 1).
  auto edgePoint = [](float deg) {
    float a = deg * kPi / 180.0f;
    glm::vec2 d{std::cos(a), std::sin(a)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  std::vector<float> angles{a0};
  // Corners lie at 45 + 90k degrees; include those strictly inside the sweep, in order.
  float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
  std::vector<float> corners;
  // This range of k covers -675 to 765 degrees, beyond any sweep, which stays within -450 to 540.
  // Without the corner points a triangle would cut straight across a corner; the tolerance avoids
  // slivers when the sweep starts or ends on one.
  for (int k = -8; k <= 8; ++k) {
    float ca = 45.0f + 90.0f * k;
    if (ca > lo + 1e-4f && ca < hi - 1e-4f) corners.push_back(ca);
  }
  // Corners were gathered in rising order, but a clockwise sweep meets them falling: from the top,
  // a quarter fill visits 90, 45, 0.
  if (sweep < 0) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(a0 + sweep);
  auto vertex = [&](glm::vec2 q) {
    glm::vec2 t = (q + 1.0f) * 0.5f;
    return UiVertex{r.min() + t * r.size(), glm::vec2(uv.x, uv.y) + t * glm::vec2(uv.z, uv.w), c};
  };
  UiVertex centre = vertex({0, 0});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    UiVertex a = vertex(edgePoint(angles[i])), b = vertex(edgePoint(angles[i + 1]));
    if (sweep < 0) std::swap(a, b);  // keep triangles counter-clockwise
    mesh.AddTriangle(tex, centre, a, b);
  }
}

void Image::SetNativeSize() {
  if (!sprite) return;
  // Applied through the current anchors, so the size also comes out right on an element stretched
  // with its parent.
  glm::vec2 size = sprite->size() * (kReferencePixelsPerUnit / sprite->pixelsPerUnit);
  RectTransform* rt = rectTransform();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace platform
