/*
 * Moves a popup's two footer buttons between a resting and a chosen layout. Place snaps both to
 * rest, and Slide then moves them one frame at a time, with the smoothing state kept in the
 * caller's two velocity floats. FindPart looks window parts up by path. A null button, or one
 * without a RectTransform, is skipped.
 */
#include "game/board/popup_footer.h"

#include <string>

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"
#include "zenn/edge_helpers_numbers.h"

namespace game {

namespace {
platform::RectTransform* RectOf(platform::GameObject* go) {
  return go ? go->GetComponent<platform::RectTransform>() : nullptr;
}
}  // namespace

void PopupFooter::Place(platform::GameObject* middle, platform::GameObject* large) {
  if (auto* rt = RectOf(large)) rt->SetAnchoredPosition({rt->anchoredPosition().x, kHiddenY});
  if (large) large->SetActive(false);
  if (auto* rt = RectOf(middle)) rt->SetAnchoredPosition({0.0f, rt->anchoredPosition().y});
}

void PopupFooter::Slide(platform::GameObject* middle, float& middleVelocity, platform::GameObject* large,
                        float& largeVelocity, bool chosen) {
  const float dt = platform::Time::unscaledDeltaTime();
  if (auto* rt = RectOf(middle)) {
    glm::vec2 p = rt->anchoredPosition();
    p.x = Zenn::EdgeHelpers::SmoothDampStep(p.x, chosen ? kAsideX : 0.0f, middleVelocity, kSmoothTime, dt);
    rt->SetAnchoredPosition(p);
  }
  // Place switched the large button off, so it is switched on before it rises. When it sinks again
  // it stays active and only slides back to kHiddenY.
  if (chosen && large && !large->activeSelf()) large->SetActive(true);
  if (auto* rt = RectOf(large)) {
    glm::vec2 p = rt->anchoredPosition();
    p.y = Zenn::EdgeHelpers::SmoothDampStep(p.y, chosen ? kRisenY : kHiddenY, largeVelocity, kSmoothTime, dt);
    rt->SetAnchoredPosition(p);
  }
}

platform::GameObject* FindPart(platform::GameObject* window, const char* path, const char* who) {
  platform::Transform* t = window ? window->transform().Find(path) : nullptr;
  if (!t) platform::Debug::LogError(std::string("Error - ") + who + " - the window has no \"" + path + "\"");
  return t ? t->gameObject() : nullptr;
}

}  // namespace game
