/*
 * Works out a UI element's rectangle and pivot position from its anchors, size delta and parent
 * rectangle, and keeps the Transform's localPosition in agreement. Setters first pull in a
 * localPosition changed from outside, then alter their fields, then push the resulting position
 * out. lastWritten_ holds the position both sides last agreed on, which is how an outside move is
 * recognised. Sizes are not cached: rect() asks the parent again on each call.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace platform {

void RectTransform::Awake() {
  // An existing localPosition is where the element is meant to be.
  PullFromTransform();
}

Rect RectTransform::parentRect() const {
  Transform* parent = gameObject()->transform().parent();
  if (!parent) return {};
  if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) return prt->rect();
  return {};
}

Rect RectTransform::rect() const {
  glm::vec2 size;
  // A root canvas takes its size from the canvas and is centred on its origin, whatever its
  // anchors and pivot say.
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    size = canvas->canvasSize();
    return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  Rect p = parentRect();
  // In a parent 400 wide, anchors 0 to 1 with a sizeDelta of -20 give 380. With equal anchors the
  // span is zero and sizeDelta is the size itself.
  size = glm::vec2(p.width, p.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  Rect p = parentRect();
  // The reference lies at the pivot's fraction along the anchor span: anchors 0 to 0.5 with pivot
  // 0.5 give 0.25 of the parent.
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return p.min() + p.size() * anchor;
}

void RectTransform::PullFromTransform() {
  glm::vec2 local(transform().localPosition());
  // An untouched position must return here. After a parent resize the anchor reference has moved,
  // and recomputing from the old position would lose the anchored offset.
  if (synced_ && local == lastWritten_) return;
  anchoredPosition_ = local - AnchorReference();
  lastWritten_ = local;
  synced_ = true;
}

void RectTransform::PushToTransform() {
  glm::vec3 local = transform().localPosition();
  glm::vec2 want = AnchorReference() + anchoredPosition_;
  if (local.x != want.x || local.y != want.y) transform().SetLocalPosition({want.x, want.y, local.z});
  lastWritten_ = want;
  synced_ = true;
}

void RectTransform::SyncLayout() {
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  PullFromTransform();
  PushToTransform();
}

glm::vec2 RectTransform::anchoredPosition() {
  PullFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  PullFromTransform();
  anchoredPosition_ = v;
  PushToTransform();
}

// Anchor, pivot and size changes keep the anchored position, as layout tools expect.
void RectTransform::SetAnchorMin(glm::vec2 v) {
  PullFromTransform();
  anchorMin_ = v;
  PushToTransform();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  PullFromTransform();
  anchorMax_ = v;
  PushToTransform();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  PullFromTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  PushToTransform();
}
void RectTransform::SetPivot(glm::vec2 v) {
  PullFromTransform();
  pivot_ = v;
  PushToTransform();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  PullFromTransform();
  sizeDelta_ = v;
  PushToTransform();
}

glm::vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  // offsetMin() also does the pull, so it has to run before the fields change. The pivot moves by
  // its share to hold the opposite edge still: with size 100, pivot 0.5 and position 0, raising
  // the edge from -50 to -30 gives size 80 and position 10, leaving the far edge at 50.
  glm::vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
  PushToTransform();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  PushToTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  PullFromTransform();
  int i = static_cast<int>(axis);
  Rect p = parentRect();
  float parentSize = i == 0 ? p.width : p.height;
  // Solves the size formula in rect() for sizeDelta: size 100 in a parent 400 wide with anchors 0
  // to 1 needs -300.
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  PushToTransform();
}

void RectTransform::Stretch() {
  PullFromTransform();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  sizeDelta_ = glm::vec2(0.0f);
  anchoredPosition_ = glm::vec2(0.0f);
  PushToTransform();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
  glm::mat4 m = UiSystem::ElementMatrix(*this);
  Rect r = rect();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

RectTransform* GetRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

}  // namespace platform
