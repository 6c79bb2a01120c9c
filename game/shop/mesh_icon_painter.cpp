/*
 * Rasterises a mesh on the CPU and composes it into a sticker-like picture. Draw sets the view and
 * scale and fills supersampled colour and depth buffers; Project reuses that view, so its results
 * hold only after Draw. Stroke merely queues lines in picture pixels. Finish then shrinks the
 * drawing, lays the strokes on it, and derives the rim and the shadow from the result. The buffers
 * are not cleared between Draw calls, yet each call fits the view anew, so points projected
 * earlier belong to the earlier view.
 */
#include "game/shop/mesh_icon_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/render_settings.h"

namespace game {

namespace {

// The same light as the world's (RenderSettings' defaults), fixed here: the loader runs on a
// worker and must not read scene-wide state.
const platform::RenderSettings& Light() {
  static const platform::RenderSettings settings{};
  return settings;
}

// Clamping t to the segment makes points past an end measure to that end, which gives strokes
// their round caps. A segment of zero length counts as a point and avoids a division by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Blends colours with straight alpha, so the sum is divided by the resulting alpha. Half-opaque
// over half-opaque gives alpha 0.75, with the top colour weighing 0.5 / 0.75, or two thirds.
glm::vec4 Over(glm::vec4 top, glm::vec4 bottom) {
  float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return glm::vec4(0.0f);
  glm::vec3 c = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return {c, a};
}

}  // namespace

// At least one sample per axis is kept, because Project and Finish divide by ss_. Depth starts at
// infinity so that the first surface at a sample is accepted.
MeshIconPainter::MeshIconPainter(int size, int supersample)
    : size_(size), ss_(std::max(1, supersample)), big_(size * std::max(1, supersample)) {
  colour_.assign(static_cast<size_t>(big_) * big_, glm::vec4(0.0f));
  depth_.assign(static_cast<size_t>(big_) * big_, std::numeric_limits<float>::infinity());
}

void MeshIconPainter::Draw(const platform::Mesh& mesh, glm::vec3 viewDirection, float margin) {
  // An empty mesh leaves the view and scale as they were.
  if (mesh.positions.empty() || mesh.indices.size() < 3) return;
  forward_ = glm::normalize(viewDirection);
  // Looking almost straight up or down, the y axis is nearly parallel to the view and the cross
  // product would collapse, so z serves as up instead.
  glm::vec3 worldUp = std::fabs(forward_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  right_ = glm::normalize(glm::cross(worldUp, forward_));
  up_ = glm::cross(forward_, right_);

  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& p : mesh.positions) {
    glm::vec2 v(glm::dot(p, right_), glm::dot(p, up_));
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // A mesh with no extent would otherwise divide by zero in the scale.
  glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-4f));
  centre_ = (lo + hi) * 0.5f;
  // The longer side decides, so proportions are kept. With size 256, 3 samples and margin 0.08 it
  // covers 768 * 0.84, about 645 samples.
  scale_ = static_cast<float>(big_) * (1.0f - 2.0f * margin) / std::max(extent.x, extent.y);

  const platform::RenderSettings& rs = Light();
  const glm::vec3 toLight = -glm::normalize(rs.lightDirection);
  const glm::vec3 lightColour = rs.lightColor * rs.lightIntensity;
  const glm::vec3 toEye = -forward_;

  // Gives sample coordinates plus the depth along the view, where larger is farther. Project
  // repeats the same mapping, and the two must agree or lettering drifts off the model.
  auto toScreen = [&](const glm::vec3& p) {
    glm::vec2 v(glm::dot(p, right_), glm::dot(p, up_));
    v = (v - centre_) * scale_ + glm::vec2(static_cast<float>(big_) * 0.5f);
    return glm::vec3(v, glm::dot(p, forward_));
  };

  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const glm::vec3 &p0 = mesh.positions[i0], &p1 = mesh.positions[i1], &p2 = mesh.positions[i2];
    // One normal serves the whole triangle, for flat facets: the first corner's, or the edges'
    // cross product when the mesh has no matching normals.
    glm::vec3 n = mesh.normals.size() == mesh.positions.size() ? mesh.normals[i0] : glm::cross(p1 - p0, p2 - p0);
    // A zero normal cannot be normalised and would spread NaN into the colour.
    if (glm::dot(n, n) < 1e-12f) continue;
    n = glm::normalize(n);
    if (glm::dot(n, forward_) > 0.0f) continue;  // facing away
    glm::vec4 albedo(1.0f);
    if (mesh.colors.size() == mesh.positions.size())
      albedo = (mesh.colors[i0] + mesh.colors[i1] + mesh.colors[i2]) / 3.0f;
    float ndl = glm::dot(n, toLight);
    // The wrap carries light past the edge of shadow: with a wrap of 0.5, a face at right angles
    // to the light still gets 0.5 / 1.5, a third.
    float diffuse = std::clamp((ndl + rs.lightWrap) / (1.0f + rs.lightWrap), 0.0f, 1.0f);
    glm::vec3 hemi = glm::mix(rs.ambientGround, rs.ambientSky, n.y * 0.5f + 0.5f);
    // Near zero for faces turned to the eye and rising steeply towards edge-on ones.
    float rim = std::pow(1.0f - std::clamp(glm::dot(n, toEye), 0.0f, 1.0f), 3.0f) * rs.rimStrength;
    glm::vec3 lit = glm::vec3(albedo) * (hemi + lightColour * diffuse) + rs.ambientSky * rim;
    glm::vec4 colour(glm::clamp(lit, 0.0f, 1.0f), albedo.a);

    glm::vec3 a = toScreen(p0), b = toScreen(p1), c = toScreen(p2);
    // Twice the signed area. The weights below are divided by it, so either winding gives positive
    // weights inside; facing was already settled by the normal.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-8f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(big_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(big_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // The weights say how near the sample is to each corner and add up to 1. A zero weight
        // counts as inside, so neighbouring triangles leave no crack along a shared edge.
        float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        float w2 = 1.0f - w0 - w1;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        // Plain interpolation of depth is exact here because the view has no perspective.
        float z = w0 * a.z + w1 * b.z + w2 * c.z;
        size_t k = static_cast<size_t>(y) * big_ + x;
        // On equal depth the triangle drawn first stays.
        if (z >= depth_[k]) continue;
        depth_[k] = z;
        colour_[k] = colour;
      }
  }
}

glm::vec2 MeshIconPainter::Project(glm::vec3 p) const {
  glm::vec2 v(glm::dot(p, right_), glm::dot(p, up_));
  v = (v - centre_) * scale_ + glm::vec2(static_cast<float>(big_) * 0.5f);
  return v / static_cast<float>(ss_);
}

void MeshIconPainter::Stroke(const std::vector<glm::vec2>& points, float width, glm::vec4 colour) {
  // Strokes are kept in call order, and later ones cover earlier ones.
  if (!points.empty()) overlays_.push_back({points, width, colour});
}

std::shared_ptr<platform::Texture> MeshIconPainter::Finish(glm::vec4 rimColour, float rimWidth, float shadowAlpha) const {
  const int n = size_;
  const size_t count = static_cast<size_t>(n) * n;
  // Down to the picture's size; colours weighted by coverage so edges keep their colour.
  std::vector<glm::vec4> pic(count, glm::vec4(0.0f));
  const float samples = static_cast<float>(ss_ * ss_);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      glm::vec3 c(0.0f);
      float a = 0.0f;
      for (int dy = 0; dy < ss_; ++dy)
        for (int dx = 0; dx < ss_; ++dx) {
          const glm::vec4& s = colour_[static_cast<size_t>(y * ss_ + dy) * big_ + x * ss_ + dx];
          c += glm::vec3(s) * s.a;
          a += s.a;
        }
      // Dividing by the summed alpha keeps the colour pure: 3 opaque red samples out of 9 give
      // full red at alpha 0.33, not a darkened red.
      pic[static_cast<size_t>(y) * n + x] = a > 0.0f ? glm::vec4(c / a, a / samples) : glm::vec4(0.0f);
    }
  // Lettering on top of the drawing.
  for (const Overlay& o : overlays_) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto p : o.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    int x0 = std::max(0, static_cast<int>(lo.x - o.width)), x1 = std::min(n - 1, static_cast<int>(hi.x + o.width));
    int y0 = std::max(0, static_cast<int>(lo.y - o.width)), y1 = std::min(n - 1, static_cast<int>(hi.y + o.width));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        float d = 1e9f;
        for (size_t i = 0; i + 1 < o.points.size(); ++i) d = std::min(d, SegmentDistance(p, o.points[i], o.points[i + 1]));
        // A single point has no segment, so it is drawn as a dot.
        if (o.points.size() == 1) d = glm::length(p - o.points[0]);
        // Gives a soft edge one pixel wide. For width 8 the cover is 1 at distance 3.5, 0.5 at 4
        // and 0 at 4.5.
        float cover = std::clamp(o.width * 0.5f - d + 0.5f, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        glm::vec4& dst = pic[static_cast<size_t>(y) * n + x];
        // Strokes become part of the picture here, before the rim is measured, so they get a rim
        // and shadow as well.
        dst = Over({glm::vec3(o.colour), o.colour.a * cover}, dst);
      }
  }
  // The rim: the shape's coverage grown by rimWidth (a round brush).
  std::vector<float> rim(count, 0.0f);
  const int r = static_cast<int>(std::ceil(rimWidth));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float best = 0.0f;
      // Coverage cannot exceed 1, so the search stops once it is reached.
      for (int dy = -r; dy <= r && best < 1.0f; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= n) continue;
        for (int dx = -r; dx <= r; ++dx) {
          int xx = x + dx;
          if (xx < 0 || xx >= n) continue;
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          float fall = std::clamp(rimWidth + 0.5f - d, 0.0f, 1.0f);
          best = std::max(best, pic[static_cast<size_t>(yy) * n + xx].a * fall);
        }
      }
      rim[static_cast<size_t>(y) * n + x] = best;
    }
  // The shadow: the rimmed shape blurred and dropped a little.
  std::vector<float> shadow(count, 0.0f), tmp(count, 0.0f);
  // At 256 pixels the blur reaches 6 pixels each way and the drop is 7; tiny pictures still get at
  // least 1 of each.
  const int blur = std::max(1, n / 40), drop = std::max(1, n / 36);
  // The blur runs along rows into tmp and then along columns. That takes 13 + 13 reads a pixel at
  // size 256 where a square window would take 169.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float s = 0.0f;
      for (int d = -blur; d <= blur; ++d) {
        // Past the border the edge pixel is repeated, so the divisor stays the same everywhere.
        int xx = std::clamp(x + d, 0, n - 1);
        s += rim[static_cast<size_t>(y) * n + xx];
      }
      tmp[static_cast<size_t>(y) * n + x] = s / static_cast<float>(2 * blur + 1);
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float s = 0.0f;
      for (int d = -blur; d <= blur; ++d) {
        int yy = std::clamp(y + drop + d, 0, n - 1);  // sample above: the shadow falls below
        s += tmp[static_cast<size_t>(yy) * n + x];
      }
      shadow[static_cast<size_t>(y) * n + x] = s / static_cast<float>(2 * blur + 1) * shadowAlpha;
    }
  std::vector<uint8_t> rgba(count * 4);
  for (size_t i = 0; i < count; ++i) {
    // Stacks from the bottom up: black shadow, rim, then the picture.
    glm::vec4 c = Over({glm::vec3(rimColour), rimColour.a * rim[i]}, {0.0f, 0.0f, 0.0f, shadow[i]});
    c = Over(pic[i], c);
    // Adding 0.5 rounds to the nearest byte, since the cast alone would cut the fraction off.
    rgba[i * 4 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    rgba[i * 4 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    rgba[i * 4 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  auto texture = platform::Texture::FromPixels(n, n, std::move(rgba));
  texture->filterLinear = true;
  return texture;
}

}  // namespace game
