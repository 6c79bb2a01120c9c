/*
 * Walks the object tree under the root canvases and flattens it into an ordered list of records
 * that serves both drawing and touch picking. CollectElements prepares a canvas, then Visit
 * carries matrices, opacity and clipping from parent to child. BuildDrawList reads the list
 * forwards and turns meshes into screen-space batches, while the raycasts read it backwards so
 * that what is drawn last is hit first. ElementMatrix computes one element's matrix without the
 * full walk. The only state kept between calls is the id of the input hook.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Zero means "not installed", so Engine::AddHook has to hand out nonzero ids.
int g_hook = 0;

// Passed by value down the walk, so a change made by one object reaches its subtree but not its
// siblings.
struct VisitState {
  glm::mat4 hit, draw;
  float alpha = 1.0f;
  bool blocks = true;
  bool clip = false;
  Rect clipRect;
};

// Uses the determinant of the x/y part only. A scale of 0.001 on both axes gives 1e-6 and passes;
// 1e-7 gives 1e-14 and counts as collapsed, which keeps callers from inverting a singular matrix.
bool Collapsed(const glm::mat4& m) {
  float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  return std::abs(det) < 1e-12f;
}

// Rects that do not meet give size 0 instead of a negative one: x ranges 0..100 and 150..200 yield
// x 150, width max(0, 100 - 150) = 0. BuildDrawList skips such clips.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The scale is multiplied on the right, so it acts in local units around the element's origin, and
// children inherit it through the draw matrix. The hit matrix never gets it, so a pressed element
// keeps its full touch area.
glm::mat4 FeedbackScaled(const glm::mat4& m, const RectTransform* rt) {
  if (!rt || rt->feedbackScale == 1.0f) return m;
  float s = rt->feedbackScale;
  return m * glm::mat4(glm::vec4(s, 0, 0, 0), glm::vec4(0, s, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
}

void Visit(GameObject* go, VisitState st, Canvas* canvas, bool isRoot, bool receives, float ppu,
           std::vector<UiElementRecord>& out) {
  if (!go->activeSelf() || go->destroyed()) return;
  auto* rt = go->GetComponent<RectTransform>();
  // The root's matrix is already the canvas's ScreenMatrix; multiplying in its own Transform,
  // which CollectElements sets to the canvas scale, would apply that scale twice.
  if (!isRoot) {
    if (rt) rt->SyncLayout();
    glm::mat4 local = go->transform().localMatrix();
    st.hit = st.hit * local;
    st.draw = st.draw * local;
  }
  st.draw = FeedbackScaled(st.draw, rt);
  if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25. Ignoring parents restarts alpha and
    // blocking here but leaves an inherited clip in force.
    if (group->ignoreParentGroups) {
      st.alpha = group->alpha;
      st.blocks = group->blocksRaycasts;
    } else {
      st.alpha *= group->alpha;
      st.blocks = st.blocks && group->blocksRaycasts;
    }
  }
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled() && rt) {
    Rect r = rt->rect();
    // The clip is the axis-aligned box around the four transformed corners, so a rotated mask
    // clips to its bounding box: a 100 pixel square turned 45 degrees clips to about 141 by 141.
    // It is set before the records below, so graphics on the mask's own object are clipped too.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {r.min(), glm::vec2(r.xMax(), r.yMin()), r.max(), glm::vec2(r.xMin(), r.yMax())}) {
      glm::vec2 p(st.draw * glm::vec4(c, 0.0f, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    Rect screen{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    st.clipRect = st.clip ? Intersect(st.clipRect, screen) : screen;
    st.clip = true;
  }
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    UiElementRecord rec;
    rec.graphic = g;
    rec.canvas = canvas;
    rec.hitMatrix = st.hit;
    rec.drawMatrix = st.draw;
    rec.alpha = st.alpha;
    rec.blocksRaycasts = st.blocks;
    rec.receivesTouches = receives;
    rec.clip = st.clip;
    rec.clipRect = st.clipRect;
    rec.pixelsPerUnit = ppu;
    out.push_back(rec);
  }
  // Children may be re-parented by code they trigger later, never during this walk.
  for (Transform* child : go->transform().children()) Visit(child->gameObject(), st, canvas, false, receives, ppu, out);
}

// The cheap flags go first, and the collapse test must precede the inverse. Alpha is not tested,
// so an element that BuildDrawList skips as transparent can still be hit.
bool Hits(const UiElementRecord& r, glm::vec2 screen) {
  if (!r.receivesTouches || !r.blocksRaycasts || !r.graphic->raycastTarget) return false;
  if (r.clip && !r.clipRect.Contains(screen)) return false;
  if (Collapsed(r.hitMatrix)) return false;
  glm::vec2 local(glm::inverse(r.hitMatrix) * glm::vec4(screen, 0.0f, 1.0f));
  return r.graphic->Raycast(local);
}

}  // namespace

std::vector<UiElementRecord> UiSystem::CollectElements() {
  std::vector<UiElementRecord> out;
  for (Canvas* canvas : Canvas::SortedRootCanvases()) {
    GameObject* go = canvas->gameObject();
    // An overlay canvas covers the screen whatever its parents do; mirror that in its own
    // Transform so world positions of UI elements read as screen pixels.
    float scale = canvas->EffectiveScaleFactor();
    if (!go->transform().parent()) {
      go->transform().SetLocalPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f});
      go->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      go->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // A fresh state for each canvas keeps alpha and clipping from leaking from one canvas into the
    // next.
    VisitState st;
    st.hit = st.draw = canvas->ScreenMatrix();
    bool receives = go->GetComponent<GraphicRaycaster>() != nullptr;
    Visit(go, st, canvas, true, receives, scale, out);
  }
  return out;
}

void UiSystem::BuildDrawList(DrawList2D& out) {
  UiMesh mesh;
  for (const UiElementRecord& rec : CollectElements()) {
    if (rec.alpha <= 0.0f || Collapsed(rec.drawMatrix)) continue;
    if (rec.clip && (rec.clipRect.width <= 0 || rec.clipRect.height <= 0)) continue;
    mesh.Clear();
    UiBuildContext ctx;
    ctx.pixelsPerUnit = rec.pixelsPerUnit;
    rec.graphic->PopulateMesh(mesh, ctx);
    const auto& material = rec.graphic->material;
    glm::vec4 clipRect = rec.clip ? glm::vec4(rec.clipRect.x, rec.clipRect.y, rec.clipRect.width, rec.clipRect.height)
                                  : glm::vec4(0.0f);
    for (const UiMeshPart& part : mesh.parts) {
      if (part.indices.empty()) continue;
      bool merge = !out.batches.empty();
      if (merge) {
        // Only the last batch is a candidate, because joining an earlier one would change what is
        // drawn on top. That batch may have been in the list before this call.
        const DrawBatch2D& last = out.batches.back();
        merge = last.texture == part.texture && last.material == material && last.clip == rec.clip &&
                (!rec.clip || last.clipRect == clipRect);
      }
      if (!merge) {
        out.batches.emplace_back();
        DrawBatch2D& b = out.batches.back();
        b.texture = part.texture;
        b.material = material;
        b.clip = rec.clip;
        b.clipRect = clipRect;
      }
      DrawBatch2D& b = out.batches.back();
      // Part indices count from 0, so they are shifted by the vertices already in the batch: after
      // 4 vertices, 0, 1, 2 become 4, 5, 6.
      auto base = static_cast<uint32_t>(b.vertices.size());
      for (const UiVertex& v : part.vertices) {
        glm::vec2 p(rec.drawMatrix * glm::vec4(v.position, 0.0f, 1.0f));
        b.vertices.push_back({p, v.uv, glm::vec4(glm::vec3(v.color), v.color.a * rec.alpha)});
      }
      for (uint32_t i : part.indices) b.indices.push_back(base + i);
    }
  }
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screen) {
  std::vector<Graphic*> hits;
  auto all = CollectElements();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (Hits(*it, screen)) hits.push_back(it->graphic);
  return hits;
}

// Rebuilds the element list on each call, as RaycastAll does, but stops at the first hit.
Graphic* UiSystem::Raycast(glm::vec2 screen) {
  auto all = CollectElements();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (Hits(*it, screen)) return it->graphic;
  return nullptr;
}

// Collects ancestors up to the root canvas, then multiplies from the top down, syncing each layout
// before its local matrix is read. Press feedback is left out, which matches hitMatrix.
glm::mat4 UiSystem::ElementMatrix(RectTransform& rt) {
  std::vector<Transform*> chain;
  Canvas* root = nullptr;
  for (Transform* t = &rt.gameObject()->transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
      root = c;
      break;
    }
    chain.push_back(t);
  }
  if (!root) {
    rt.SyncLayout();
    return rt.transform().localToWorldMatrix();
  }
  glm::mat4 m = root->ScreenMatrix();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* r = (*it)->gameObject()->GetComponent<RectTransform>()) r->SyncLayout();
    m = m * (*it)->localMatrix();
  }
  return m;
}

// On false, local is left as the caller had it.
bool UiSystem::ScreenPointToLocal(RectTransform& rt, glm::vec2 screen, glm::vec2& local) {
  glm::mat4 m = ElementMatrix(rt);
  if (Collapsed(m)) return false;
  local = glm::vec2(glm::inverse(m) * glm::vec4(screen, 0.0f, 1.0f));
  return true;
}

int UiSystem::Install() {
  if (!g_hook) g_hook = Engine::AddHook(Engine::Hook::AfterInput, [] { EventSystem::Process(); });
  return g_hook;
}

bool UiSystem::Installed() { return g_hook != 0; }

// Resetting the id lets a later Install register again.
void UiSystem::Uninstall() {
  if (g_hook) Engine::RemoveHook(g_hook);
  g_hook = 0;
}

}  // namespace platform
