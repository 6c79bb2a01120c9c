// CPU time of one physics step on a ride-like scene: a bike (frame and two motor-driven
// wheels on hinges), three trailers in a row (each a U-shaped body on a hinge, a wheel, and
// five small pizza boxes inside) on a chain road of 400 vertices. The rig is rebuilt every
// 400 steps (untimed) so that it is always riding rather than asleep or off the road's end.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

using namespace platform;

namespace {

GameObject* Body(const std::string& name, glm::vec2 at, const char* layer) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(glm::vec3(at, 0.0f));
  g->layer = LayerMask::NameToLayer(layer);
  g->AddComponent<Rigidbody2D>();
  return g;
}

Rigidbody2D* Wheel(const std::string& name, glm::vec2 at, Rigidbody2D* to, float radius, bool motor) {
  GameObject* w = Body(name, at, "Bike");
  w->AddComponent<CircleCollider2D>()->radius = radius;
  w->GetComponent<CircleCollider2D>()->friction = 0.9f;
  auto* h = w->AddComponent<HingeJoint2D>();
  h->connectedBody = to;
  h->useMotor = motor;
  h->motor.motorSpeed = -720.0f;
  h->motor.maxMotorTorque = 40.0f;
  return w->GetComponent<Rigidbody2D>();
}

void BuildRide() {
  Engine::Reset();
  SceneManager::Register("PhysicsBench", [] {
    GameObject* road = GameObject::Create("Road");
    road->layer = LayerMask::NameToLayer("Road");
    auto* edge = road->AddComponent<EdgeCollider2D>();
    edge->points.clear();
    for (int i = 0; i < 400; ++i) {
      float x = -20.0f + i * 0.5f;
      edge->points.push_back({x, 0.6f * std::sin(x * 0.15f) + 0.15f * std::sin(x * 0.9f)});
    }
    GameObject* frame = Body("Frame", {0.0f, 1.3f}, "Bike");
    frame->AddComponent<BoxCollider2D>()->size = {1.6f, 0.3f};
    auto* frb = frame->GetComponent<Rigidbody2D>();
    frb->SetMass(5.0f);
    Wheel("FrontWheel", {0.7f, 0.9f}, frb, 0.4f, true);
    Wheel("BackWheel", {-0.7f, 0.9f}, frb, 0.4f, true);
    Rigidbody2D* pull = frb;
    float hitchX = -0.8f;
    for (int t = 0; t < 3; ++t) {
      float cx = hitchX - 0.9f;
      GameObject* tr = Body("Trailer" + std::to_string(t), {cx, 1.2f}, "Trailer");
      tr->AddComponent<PolygonCollider2D>()->points = {{-0.6f, -0.3f}, {0.6f, -0.3f}, {0.6f, 0.3f}, {0.52f, 0.3f},
                                                     {0.52f, -0.22f}, {-0.52f, -0.22f}, {-0.52f, 0.3f}, {-0.6f, 0.3f}};
      auto* trb = tr->GetComponent<Rigidbody2D>();
      trb->SetMass(2.0f);
      auto* hitch = tr->AddComponent<HingeJoint2D>();
      hitch->connectedBody = pull;
      hitch->anchor = {0.9f, 0.0f};
      Wheel("TrailerWheel" + std::to_string(t), {cx, 0.8f}, trb, 0.3f, false)->gameObject()->layer =
          LayerMask::NameToLayer("Trailer");
      for (int p = 0; p < 5; ++p) {
        GameObject* pizza = Body("Pizza", {cx - 0.36f + p * 0.18f, 1.05f + (p % 2) * 0.09f}, "Pizza");
        pizza->AddComponent<BoxCollider2D>()->size = {0.16f, 0.06f};
        pizza->GetComponent<Rigidbody2D>()->SetMass(0.2f);
      }
      pull = trb;
      hitchX = cx - 0.9f;
    }
  });
  SceneManager::LoadSceneNow("PhysicsBench");
  for (int i = 0; i < 50; ++i) Physics2D::Simulate(0.02f);  // settle onto the road
}

void BM_PhysicsStepRide(benchmark::State& state) {
  Debug::SetTerminalEcho(false);
  BuildRide();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 400 == 0) {
      state.PauseTiming();
      BuildRide();
      state.ResumeTiming();
    }
    Physics2D::Simulate(0.02f);
  }
  state.counters["bodies"] = Physics2D::bodyCount();
  state.counters["contacts"] = Physics2D::contactCount();
  Engine::Reset();
}
BENCHMARK(BM_PhysicsStepRide)->Unit(benchmark::kMicrosecond);

// The bookkeeping share of a step: bringing bodies and colliders in line with the scene.
void BM_PhysicsSyncRide(benchmark::State& state) {
  Debug::SetTerminalEcho(false);
  BuildRide();
  for (auto _ : state) Physics2D::SyncTransforms();
  Engine::Reset();
}
BENCHMARK(BM_PhysicsSyncRide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
