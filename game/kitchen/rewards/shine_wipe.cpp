#include "game/kitchen/rewards/shine_wipe.h"

#include <algorithm>

#include "platform/core/core.h"
#include "platform/ui/image.h"

namespace game {

void ShineWipe::Start() {
  auto* image = GetComponent<platform::Image>();
  if (!image) return;
  if (!image->material) image->material = std::make_shared<platform::Material>(kShader);
  std::shared_ptr<platform::Material> material = image->material;
  material->SetTextureOffset(kProperty, {-1.0f, 0.0f});
  float wait = platform::Random::Range(std::min(delayMin, delayMax), std::max(delayMin, delayMax));
  platform::Ref<platform::Image> self(image);
  // A UI effect: it plays on real time, so it also runs under a paused game's popups.
  sweep_ = Zenn::Co::Wait(wait)
               ->Animate(std::max(duration, 0.0f), [self, material](float f) {
                 if (self) material->SetTextureOffset(kProperty, {-1.0f + 2.0f * f, 0.0f});
               })
               ->Unscaled();
}

void ShineWipe::OnDestroy() {
  if (sweep_) sweep_->Stop();
}

}  // namespace game
