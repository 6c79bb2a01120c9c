#include "zenn/sfx.h"

#include "platform/core/time.h"

namespace Zenn {

using platform::AudioSource;
using platform::GameObject;
using platform::Ref;

std::function<bool()> SFX::soundEnabled;
Ref<GameObject> SFX::_container;

namespace {

// Runs on the sound's own object, so a scene change takes both away together. Counts
// game time, so a sound started while paused stays until the game runs again.
platform::Routine DestroyAfter(Ref<GameObject> sound, float seconds) {
  float elapsed = 0;
  while (elapsed + 1e-4f < seconds) {
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  if (sound) GameObject::Destroy(sound.get());
}

}  // namespace

platform::Transform* SFX::container() {
  if (!_container || _container->destroyed()) _container = GameObject::Create("SFX");
  return &_container->transform();
}

Ref<AudioSource> SFX::PlayClip(const Clip& c) {
  if (soundEnabled && !soundEnabled()) return {};
  if (!c.clip) return {};
  GameObject* sound = GameObject::Create(c.clip->name, container());
  auto* source = sound->AddComponent<AudioSource>();
  source->clip = c.clip;
  source->loop = c.loop;
  source->pitch = c.pitch;
  source->volume = c.volume;
  source->Play();
  if (!c.loop) sound->StartCoroutine(DestroyAfter(Ref<GameObject>(sound), c.clip->length() + 1.0f));
  return Ref<AudioSource>(source);
}

Ref<AudioSource> SFX::PlayClip(std::shared_ptr<platform::AudioClip> clip) {
  return PlayClip(Clip{std::move(clip)});
}

}  // namespace Zenn
