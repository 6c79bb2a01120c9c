/*
 * Gives the rider a boost on contact and plays a fading flash. Start hides the glow; a trigger
 * entry that the bike accepts counts the boost, fires the haptics and sound, and starts an
 * animation that calls Flash with its progress.
 */
#include "game/ride/traffic/boost.h"

#include "game/ride/vehicle/bike.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_processing.h"
#include "zenn/co.h"
#include "zenn/haptics.h"
#include "zenn/sfx.h"

namespace game {

void Boost::Start() {
  if (glow)
    if (platform::Material* m = glow->material()) {
      glm::vec4 c = m->GetColor("_TintColor");
      m->SetColor("_TintColor", {c.r, c.g, c.b, 0.0f});
    }
}

void Boost::OnTriggerEnter2D(platform::Collider2D& other) {
  const platform::GameObject* g = other.gameObject();
  if (!g || !g->CompareTag("Player")) return;
  Bike* bike = Bike::instance.get();
  // Boost is asked last, after the tag and null checks, and a refusal leaves the count and effects
  // untouched.
  if (!bike || !bike->Boost()) return;
  ++boosts_;
  Zenn::Haptics::Medium();
  if (soundEffect) Zenn::SFX::PlayClip(soundEffect);
  // The animation can outlive the pad, so it holds a Ref and skips the flash once the pad is gone.
  platform::Ref<Boost> self(this);
  Zenn::Co::Animate(kFlashTime, [self](float f) {
    if (self) self->Flash(f);
  });
}

// Strength is 1 - f: at f = 0.25 the arrows and glow are at 0.75 and the grading brightness at 15.
void Boost::Flash(float f) {
  if (platform::MeshRenderer* pad = boost.get()) {
    // The arrows: the pad's second material (each pad has its own).
    if (pad->materials.size() >= 2 && pad->materials[1]) pad->materials[1]->SetFloat("_Brightness", 1.0f - f);
  }
  if (glow)
    if (platform::Material* m = glow->material()) {
      glm::vec4 c = m->GetColor("_TintColor");
      m->SetColor("_TintColor", {c.r, c.g, c.b, 1.0f - f});
    }
  if (Bike* bike = Bike::instance.get())
    if (platform::PostProcessSettings* post = bike->postProcessing()) {
      post->enabled = true;
      post->brightness = kGradeBrightness * (1.0f - f);
    }
}

}  // namespace game
