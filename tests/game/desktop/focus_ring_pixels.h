#pragma once
// Reading the focus ring back from a screenshot: its warm yellow in the band just outside a
// button's edges.
#include "platform/core/core.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/rect_transform.h"

namespace focus_ring_test {

// The ring's yellow: strong red and green, little blue.
inline bool RingYellow(glm::ivec3 c) { return c.r > 215 && c.g > 165 && c.b < 110 && c.r - c.b > 130; }

inline platform::Rect Pixels(platform::GameObject* go) {
  auto c = platform::GetRectTransform(go)->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Ring pixels within `margin` pixels outside the rectangle.
inline int RingAround(const render_test::Picture& p, const platform::Rect& r, float margin = 14.0f) {
  int n = 0;
  for (int x = static_cast<int>(r.x - margin); x <= static_cast<int>(r.xMax() + margin); ++x)
    for (int y = static_cast<int>(r.y - margin); y <= static_cast<int>(r.yMax() + margin); ++y) {
      bool inside = x > r.x + 2 && x < r.xMax() - 2 && y > r.y + 2 && y < r.yMax() - 2;
      if (!inside) n += RingYellow(p.At(x, y));
    }
  return n;
}

}  // namespace focus_ring_test
