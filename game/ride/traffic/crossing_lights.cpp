#include "game/ride/traffic/crossing_lights.h"

#include <cmath>

#include "game/ride/traffic/train.h"
#include "platform/core/core.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

const glm::vec4 kOn{1.0f, 0.18f, 0.12f, 1.0f}, kOff{0.32f, 0.1f, 0.1f, 1.0f};

void Light(std::vector<platform::Ref<platform::MeshRenderer>>& lamps, bool on) {
  for (auto& ref : lamps)
    if (platform::MeshRenderer* r = ref.get()) r->material()->color = on ? kOn : kOff;
}

}  // namespace

void CrossingLights::Update() {
  Train* t = train.get();
  if (!t) return;
  float i = t->i();
  // Before a pass i counts up from -speed x delay to 0; the train leaves the crossing at 0.65.
  flashing_ = (i < 0.0f && -i < warning * t->speed) || (i >= 0.0f && i < 0.66f);
  bool phase = std::fmod(platform::Time::time(), 0.8f) < 0.4f;
  Light(lampsA, flashing_ && phase);
  Light(lampsB, flashing_ && !phase);
}

}  // namespace game
