/*
 * Keeps a registry of canvases and derives their drawing order and their scale to the screen. The
 * constructor and destructor maintain the list; SortedRootCanvases filters and sorts it afresh on
 * each call, while canvasSize and ScreenMatrix both rest on EffectiveScaleFactor and so agree on
 * the scale.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

std::vector<Canvas*>& AllCanvases() {
  static std::vector<Canvas*> all;
  return all;
}
uint64_t g_nextCanvas = 0;

}  // namespace

Canvas::Canvas() : creationIndex_(g_nextCanvas++) { AllCanvases().push_back(this); }

Canvas::~Canvas() {
  auto& all = AllCanvases();
  // The registry holds raw pointers, so one left behind would dangle in the next sort.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::Awake() { GetRectTransform(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = gameObject()->transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::EffectiveScaleFactor() const {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    float s = scaler->ScaleFactor();
    // A scaler result of 0 or less falls through to the canvas's own factor, so callers can divide
    // by it.
    if (s > 0) return s;
  }
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

glm::vec2 Canvas::canvasSize() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
         EffectiveScaleFactor();
}

glm::mat4 Canvas::ScreenMatrix() const {
  float s = EffectiveScaleFactor();
  // Canvas units start at the screen's centre: on a screen 1080 pixels wide at scale 2, x = 100
  // lands at 540 + 200 = 740.
  glm::mat4 m = glm::translate(glm::mat4(1.0f),
                               glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
  return glm::scale(m, glm::vec3(s, s, 1.0f));
}

std::vector<Canvas*> Canvas::SortedRootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : AllCanvases()) {
    GameObject* go = c->gameObject();
    if (!go || go->destroyed() || c->destroyRequested_ || !c->enabled() || !go->activeInHierarchy()) continue;
    if (!c->isRootCanvas()) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
  return out;
}

}  // namespace platform
