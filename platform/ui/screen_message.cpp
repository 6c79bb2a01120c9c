/*
 * Shows a single timed notice on screen by building it from a template and leaving its fade and
 * removal to a component on its root. Show removes the notice held in Current before building the
 * next, so at most one is tracked. From then on the component counts unscaled time, sets the
 * group's alpha and destroys the object when its seconds run out.
 */
#include "platform/ui/screen_message.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"

namespace platform {
namespace {

constexpr float kFadeIn = 0.15f, kFadeOut = 0.5f;

class ScreenMessageFade : public Component {
 public:
  float seconds = ScreenMessage::kSeconds;
  void Update() override {
    t_ += Time::unscaledDeltaTime();
    // The lowest of three ramps wins: with 3 seconds, alpha is 0.5 at 0.075 s and again at 2.75 s.
    // Below 0.65 seconds in total the ramps cross early and full alpha is not reached.
    float a = std::min({1.0f, t_ / kFadeIn, (seconds - t_) / kFadeOut});
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = std::clamp(a, 0.0f, 1.0f);
    if (t_ >= seconds) GameObject::Destroy(gameObject());
  }

 private:
  float t_ = 0.0f;
};

Ref<GameObject>& Current() {
  static Ref<GameObject> current;
  return current;
}

}  // namespace

GameObject* ScreenMessage::Show(const std::string& line, float seconds) {
  Debug::Log(line);
  if (Current()) GameObject::Destroy(Current().get());
  GameObject* root = UiTemplate::Instantiate(kTemplate);
  if (!root) return nullptr;
  auto texts = UiTemplate::Texts(root);
  if (!texts.empty()) texts.front()->SetText(line);
  // A group added here starts at 0, so the notice does not flash at full strength before the first
  // Update.
  if (!root->GetComponent<CanvasGroup>()) root->AddComponent<CanvasGroup>()->alpha = 0.0f;
  root->AddComponent<ScreenMessageFade>()->seconds = seconds;
  GameObject::DontDestroyOnLoad(root);
  Current() = Ref<GameObject>(root);
  return root;
}

GameObject* ScreenMessage::current() { return Current().get(); }

}  // namespace platform
