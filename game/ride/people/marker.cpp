#include "game/ride/people/marker.h"

#include <memory>
#include <cmath>

#include "platform/core/core.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

// One bob, then the same again appended to the chain, for as long as the marker exists.
void QueueBob(const std::weak_ptr<Zenn::Co::Routine>& weak, platform::Ref<platform::GameObject> self) {
  auto chain = weak.lock();
  if (!chain || !self) return;
  chain
      ->Animate(1.0f, [self](float f) {
        if (!self) return;
        glm::vec3 p = self->transform().localPosition();
        p.y = 0.2f * f;
        self->transform().SetLocalPosition(p);
      }, Zenn::Co::Ease::Hump)
      ->Then([weak, self] { QueueBob(weak, self); });
}

}  // namespace

void Marker::Start() {
  bob_ = Zenn::Co::Routine::Create();
  QueueBob(bob_, platform::Ref<platform::GameObject>(gameObject()));
  bob_->Start();
}

void Marker::Update() {
  float t = platform::Time::time();
  float turn = 360.0f * (t - std::floor(t));
  transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
}

void Marker::OnDestroy() {
  if (bob_) bob_->Stop();
}

platform::GameObject* Marker::Create(platform::Transform* parent, const glm::vec3& localPosition) {
  using platform::GameObject;
  // The marker's object only bobs; the pin hangs under a holder at its place.
  GameObject* holder = GameObject::Create("Marker Holder", parent);
  holder->transform().SetLocalPosition(localPosition);
  GameObject* marker = GameObject::Create("Marker", &holder->transform());
  platform::MeshBuilder b;
  b.SetColor({1.0f, 0.48f, 0.24f, 1.0f});
  // An upside-down cone with a ball on top: a map pin pointing at the door.
  b.Push({0, 0.55f, 0}, {180, 0, 0});
  b.AddCone(0.26f, 0.55f, 6);
  b.Pop();
  b.Push({0, 0.72f, 0});
  b.AddSphere(0.3f, 1);
  b.Pop();
  b.SetColor({1.0f, 0.97f, 0.9f, 1.0f});
  b.Push({0, 0.74f, -0.22f});
  b.AddSphere(0.13f, 0);
  b.Pop();
  marker->AddComponent<platform::MeshRenderer>(b.Build("Marker Pin"));
  marker->AddComponent<Marker>();
  return marker;
}

}  // namespace game
