/*
 * Turns an outline into convex, counter-clockwise polygons: the points are cleaned, the winding is
 * made uniform, and a small convex result is returned at once. Anything else is clipped into
 * triangles, which are then merged greedily. Pieces stay lists of indices into the cleaned outline
 * until the end, so neighbours are found by exact index pairs rather than by comparing
 * coordinates. That match needs the same winding in each piece, because a shared edge then runs
 * (a, b) in one and (b, a) in the other.
 */
#include "platform/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

// > 0 when a, b, c turn left.
float Orient(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Drops repeated points and corners that do not turn (straight runs and zero-width spikes).
std::vector<glm::vec2> Clean(const std::vector<glm::vec2>& in, float eps) {
  std::vector<glm::vec2> p;
  for (const auto& v : in) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    if (!p.empty() && glm::distance(p.back(), v) <= eps) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && glm::distance(p.front(), p.back()) <= eps) p.pop_back();
  bool removed = true;
  // Removing a corner changes the turn at both its neighbours, so passes repeat until one removes
  // nothing.
  while (removed && p.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const glm::vec2& a = p[(i + p.size() - 1) % p.size()];
      const glm::vec2& b = p[i];
      const glm::vec2& c = p[(i + 1) % p.size()];
      // Orient equals both edge lengths times the sine of the turn, so scaling by the lengths
      // makes the limit an angle, about 1e-6 radians at any size.
      float scale = glm::length(b - a) * glm::length(c - b);
      if (std::abs(Orient(a, b, c)) <= 1e-6f * scale) {
        p.erase(p.begin() + static_cast<long>(i));
        removed = true;
        // At i = 0 the unsigned index wraps and the loop's ++i brings it back to 0, so the point
        // that slid into the gap is tested next.
        --i;
      }
    }
  }
  return p;
}

}  // namespace

// Shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and halves to 1; in
// reverse order it gives -1.
float PolygonDecomposition::SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0.0f;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

bool PolygonDecomposition::IsConvex(const std::vector<glm::vec2>& p) {
  if (p.size() < 3) return false;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const glm::vec2& a = p[i];
    const glm::vec2& b = p[(i + 1) % n];
    const glm::vec2& c = p[(i + 2) % n];
    float scale = glm::length(b - a) * glm::length(c - b);
    if (Orient(a, b, c) < -1e-6f * scale) return false;
  }
  // A completely flat outline has no right turn to fail on, so the area has to reject it.
  return SignedArea(p) > 0.0f;
}

std::vector<std::vector<glm::vec2>> PolygonDecomposition::Decompose(const std::vector<glm::vec2>& outline,
                                                                    int maxVertices, bool* ok) {
  if (ok) *ok = true;
  maxVertices = std::max(maxVertices, 3);
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const auto& v : outline)
    if (std::isfinite(v.x) && std::isfinite(v.y)) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
  float extent = outline.empty() ? 0.0f : std::max(hi.x - lo.x, hi.y - lo.y);
  // The merge distance grows with the outline: an extent of 100 gives 1e-5, and extents up to 1
  // use the floor of 1e-7.
  std::vector<glm::vec2> P = Clean(outline, std::max(extent * 1e-7f, 1e-7f));
  if (P.size() < 3) {
    if (ok) *ok = false;  // a line or a point is not a usable outline
    return {};
  }
  // The ear test and the edge matching below both take a left turn as convex.
  if (SignedArea(P) < 0.0f) std::reverse(P.begin(), P.end());
  if (static_cast<int>(P.size()) <= maxVertices && IsConvex(P)) return {P};

  // Ear clipping.
  const int n = static_cast<int>(P.size());
  std::vector<int> V(n);
  for (int i = 0; i < n; ++i) V[i] = i;
  std::vector<std::vector<int>> pieces;
  // u, v and w are positions in V, the list of vertices still left, not in P. Points with the same
  // coordinates as a corner are skipped, so an outline that touches itself at a vertex does not
  // block its own ears.
  auto isEar = [&](int u, int v, int w, int nv) {
    const glm::vec2 &a = P[V[u]], &b = P[V[v]], &c = P[V[w]];
    if (Orient(a, b, c) <= 0.0f) return false;
    for (int k = 0; k < nv; ++k) {
      if (k == u || k == v || k == w) continue;
      const glm::vec2& p = P[V[k]];
      if (p == a || p == b || p == c) continue;
      if (Orient(a, b, p) >= 0.0f && Orient(b, c, p) >= 0.0f && Orient(c, a, p) >= 0.0f) return false;
    }
    return true;
  };
  int nv = n;
  int guard = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    int u = v;
    if (u >= nv) u = 0;
    v = u + 1;
    if (v >= nv) v = 0;
    int w = v + 1;
    if (w >= nv) w = 0;
    bool ear = isEar(u, v, w, nv);
    // guard allows 2 * nv failed tries since the last clip: with 5 vertices left, nine failures
    // move on and the tenth falls through.
    if (!ear && --guard > 0) continue;
    if (!ear) {
      // A full sweep found no ear: the outline crosses itself. Clip anyway to finish.
      if (ok) *ok = false;
      // This corner would give a flat or clockwise triangle, so the vertex is dropped without
      // adding a piece.
      if (Orient(P[V[u]], P[V[v]], P[V[w]]) <= 0.0f) {
        V.erase(V.begin() + v);
        --nv;
        guard = 2 * nv;
        continue;
      }
    }
    pieces.push_back({V[u], V[v], V[w]});
    V.erase(V.begin() + v);
    --nv;
    guard = 2 * nv;
  }

  // Merge neighbours across shared edges while the result stays convex and small.
  std::vector<bool> alive(pieces.size(), true);
  // The key is directed, so (2, 5) and (5, 2) differ.
  auto key = [](int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); };
  auto convex = [&](const std::vector<int>& poly) {
    for (size_t i = 0, m = poly.size(); i < m; ++i) {
      const glm::vec2& a = P[poly[i]];
      const glm::vec2& b = P[poly[(i + 1) % m]];
      const glm::vec2& c = P[poly[(i + 2) % m]];
      float scale = glm::length(b - a) * glm::length(c - b);
      if (Orient(a, b, c) < -1e-6f * scale) return false;
    }
    return true;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    // The map is built once per pass and goes stale as pieces merge. The alive check and the
    // search for the edge in B catch outdated entries, and the next pass picks up what was missed.
    std::unordered_map<uint64_t, int> owner;
    for (size_t p = 0; p < pieces.size(); ++p)
      if (alive[p])
        for (size_t i = 0, m = pieces[p].size(); i < m; ++i)
          owner[key(pieces[p][i], pieces[p][(i + 1) % m])] = static_cast<int>(p);
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (!alive[p]) continue;
      const auto& A = pieces[p];
      for (size_t i = 0, m = A.size(); i < m; ++i) {
        int a = A[i], b = A[(i + 1) % m];
        auto it = owner.find(key(b, a));
        if (it == owner.end()) continue;
        int q = it->second;
        if (q == static_cast<int>(p) || !alive[q]) continue;
        const auto& B = pieces[q];
        size_t j = 0;
        while (j < B.size() && !(B[j] == b && B[(j + 1) % B.size()] == a)) ++j;
        if (j == B.size()) continue;
        // Example: A = {0, 1, 2} and B = {0, 2, 3} share a = 2, b = 0. A gives 0, 1, 2 and B adds
        // 3, so the result is {0, 1, 2, 3}, two entries fewer than both together.
        std::vector<int> merged;
        for (size_t k = 0; k < m; ++k) merged.push_back(A[(i + 1 + k) % m]);              // b ... a
        for (size_t k = 2; k < B.size(); ++k) merged.push_back(B[(j + k) % B.size()]);     // after a, up to before b
        if (static_cast<int>(merged.size()) > maxVertices || !convex(merged)) continue;
        pieces[p] = std::move(merged);
        alive[q] = false;
        changed = true;
        // A and m described the piece before the merge, so its edges cannot be walked further in
        // this pass.
        break;
      }
    }
  }

  std::vector<std::vector<glm::vec2>> out;
  for (size_t p = 0; p < pieces.size(); ++p) {
    if (!alive[p]) continue;
    std::vector<glm::vec2> poly;
    for (int idx : pieces[p]) poly.push_back(P[idx]);
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace platform
