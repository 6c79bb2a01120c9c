/*
 * Simulates particles on the CPU and turns the live ones into quads that face the camera. Play,
 * Stop and Pause set flags that Simulate reads; Update calls Simulate with the frame's delta,
 * which first ages and moves what is alive and then, if still emitting, adds new particles through
 * Spawn. Positions are stored in simulation space, so bounds and Collect pass them through
 * SimToWorld before use. Collect writes all quads into the queue's shared dynamic mesh and submits
 * them as one transparent item.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"

namespace platform {
namespace {
constexpr float kPi = 3.14159265358979f;
// The step added at each use is odd, so the counter visits all 32-bit values before a seed
// repeats. It is atomic, so two threads cannot take the same value.
std::atomic<uint32_t> g_seedCounter{0x9e3779b9u};

// A soft round dot, so particles look like puffs even without a texture of their own.
std::shared_ptr<Texture> SoftDot() {
  static std::shared_ptr<Texture> tex = [] {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to d = 0.65, then a smoothstep fade to zero at the rim: d = 0.825 gives a =
        // 0.5 and an alpha of 127.
        float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
        px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(a * a * (3.0f - 2.0f * a) * 255.0f);
      }
    auto t = Texture::FromPixels(n, n, std::move(px));
    t->name = "ParticleDot";
    return t;
  }();
  return tex;
}
}  // namespace

float ParticleSystem::Range(glm::vec2 r) {
  // A fixed value returns without drawing from the generator. Reversed ranges work too, because
  // the distribution needs its lower bound first.
  if (r.x == r.y) return r.x;
  std::uniform_real_distribution<float> d(std::min(r.x, r.y), std::max(r.x, r.y));
  return d(rng_);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!seeded_) {
    rng_.seed(randomSeed ? randomSeed : g_seedCounter.fetch_add(0x6d2b79f5u));
    seeded_ = true;
  }
  // Resuming keeps the cycle time, delay and carries; the resets below are for a fresh start only.
  if (paused_) {
    paused_ = false;
    return;
  }
  // A system that was stopped but still has live particles gets past this test: its cycle restarts
  // and the old particles stay.
  if (playing_ && !stopped_) return;
  playing_ = true;
  stopped_ = false;
  time_ = 0.0f;
  delayLeft_ = startDelay;
  rateCarry_ = 0.0f;
  distanceCarry_ = 0.0f;
  haveLastPos_ = false;
}

void ParticleSystem::Stop(bool clear) {
  stopped_ = true;
  paused_ = false;
  if (clear) Clear();
  // With particles still alive playing_ stays true, and Simulate clears it once the last one has
  // died.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

glm::mat4 ParticleSystem::SimToWorld() const {
  return simulationSpace == SimulationSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystem::Spawn(const glm::mat4& localToSim) {
  // At the limit the particle is dropped, not postponed, since callers have already counted it as
  // emitted.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto randomDir = [&] {
    // A uniform height z with a uniform angle covers the sphere evenly. The max keeps rounding
    // from passing a negative number to sqrt.
    float z = u(rng_) * 2.0f - 1.0f, a = u(rng_) * 2.0f * kPi, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  switch (shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
      dir = randomDir();
      if (shape == Shape::Hemisphere) dir.z = std::abs(dir.z);
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
      // encloses an eighth of the ball.
      pos = dir * shapeRadius * std::cbrt(u(rng_));
      break;
    }
    case Shape::Cone: {
      // The square root does the same for a disc: a draw of 0.25 gives r = 0.5, which encloses a
      // quarter of the area.
      float a = u(rng_) * 2.0f * kPi, r = std::sqrt(u(rng_));
      glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
      pos = glm::vec3(disc * shapeRadius, 0.0f);
      // Particles from the rim lean out by the full angle, those from the centre go straight.
      float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)) * r;
      dir = glm::normalize(glm::vec3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)));
      break;
    }
    case Shape::Box: {
      pos = (glm::vec3(u(rng_), u(rng_), u(rng_)) - 0.5f) * shapeBoxSize;
      dir = {0.0f, 0.0f, 1.0f};
      break;
    }
    case Shape::Circle: {
      float a = u(rng_) * 2.0f * kPi;
      dir = {std::cos(a), std::sin(a), 0.0f};
      pos = dir * shapeRadius * std::sqrt(u(rng_));
      break;
    }
  }
  Particle p;
  p.position = glm::vec3(localToSim * glm::vec4(pos, 1.0f));
  glm::vec3 d = glm::vec3(localToSim * glm::vec4(dir, 0.0f));
  float dl = glm::length(d);
  // Normalising after the transform keeps the emitter's scale out of the speed. If the scale
  // collapses the direction to nothing, the untransformed one is used.
  p.velocity = (dl > 1e-9f ? d / dl : dir) * Range(startSpeed);
  // The floor keeps the later age / lifetime divisions away from zero.
  p.lifetime = std::max(1e-3f, Range(startLifetime));
  p.startSize = Range(startSize);
  p.rotation = Range(startRotation);
  p.angularVelocity = Range(rotationSpeed);
  p.startColor = glm::mix(startColor, startColor2, u(rng_));
  particles_.push_back(p);
}

// Works without Play, so it seeds the generator itself and ignores the playing and paused flags.
void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    rng_.seed(randomSeed ? randomSeed : g_seedCounter.fetch_add(0x6d2b79f5u));
    seeded_ = true;
  }
  // In World space the emitter's transform is applied once, at birth. In Local space it is left to
  // SimToWorld, so live particles follow the emitter.
  glm::mat4 toSim = simulationSpace == SimulationSpace::World ? transform().localToWorldMatrix() : glm::mat4(1.0f);
  for (int i = 0; i < count; ++i) Spawn(toSim);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // Age and move what is alive.
  glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  // Local velocities are in the emitter's axes, so gravity is turned into them to keep pulling
  // down in the world.
  if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity; the floor stops a long step from reversing
  // it.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (!isEmitting()) {
    if (particles_.empty() && stopped_) playing_ = false;
    return;
  }
  float step = dt;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= step;
    if (delayLeft_ > 0.0f) return;
    // The part of the step left after the delay still emits: 0.1 s of delay and a 0.25 s step
    // leave 0.15 s.
    step = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  glm::mat4 toSim = simulationSpace == SimulationSpace::World ? transform().localToWorldMatrix() : glm::mat4(1.0f);
  float cycle = std::max(duration, 1e-3f);
  float prev = time_;
  float now = time_ + step;
  // Bursts whose time falls in [prev, now), across the loop's wrap.
  auto burstsIn = [&](float a, float b) {
    // The half-open range keeps a burst on the boundary between two steps from firing in both. A
    // burst timed at or past the cycle's length does not fire.
    for (const Burst& bu : bursts)
      if (bu.time >= a && bu.time < b)
        for (int i = 0; i < bu.count; ++i) Spawn(toSim);
  };
  rateCarry_ += rateOverTime * step;
  if (rateOverDistance > 0.0f) {
    glm::vec3 here = transform().position();
    // The first sample after Play only records the position, so movement made before it releases
    // nothing.
    if (haveLastPos_) distanceCarry_ += glm::distance(here, lastEmitterPos_) * rateOverDistance;
    lastEmitterPos_ = here;
    haveLastPos_ = true;
  }
  // Only whole particles are born and the fractions carry over: at 10 per second and 0.016 s
  // steps, the seventh step reaches 1.12, spawns one and keeps 0.12.
  int n = static_cast<int>(rateCarry_) + static_cast<int>(distanceCarry_);
  rateCarry_ -= static_cast<int>(rateCarry_);
  distanceCarry_ -= static_cast<int>(distanceCarry_);
  for (int i = 0; i < n; ++i) Spawn(toSim);
  if (now < cycle) {
    burstsIn(prev, now);
    time_ = now;
  } else {
    burstsIn(prev, cycle);
    if (loop) {
      // With a 5 s cycle, a step from 4.99 to 5.02 fires bursts in [4.99, 5), then those in [0,
      // 0.02).
      time_ = std::fmod(now - cycle, cycle);
      burstsIn(0.0f, time_);
    } else {
      time_ = cycle;
      stopped_ = true;
    }
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
  glm::mat4 m = SimToWorld();
  float maxSize = 0.0f;
  // Starts at a real particle, so the world origin is not pulled into the box.
  Bounds b(glm::vec3(m * glm::vec4(particles_[0].position, 1.0f)), glm::vec3(0.0f));
  for (const auto& p : particles_) {
    b.Encapsulate(glm::vec3(m * glm::vec4(p.position, 1.0f)));
    float s = p.startSize * (useSizeOverLifetime ? sizeOverLifetime.Evaluate(p.age / p.lifetime) : 1.0f);
    maxSize = std::max(maxSize, s);
  }
  b.Expand(maxSize);
  return b;
}

void ParticleSystem::Collect(RenderQueue& queue, const CameraView& view) {
  if (particles_.empty()) return;
  glm::mat4 m = SimToWorld();
  std::vector<glm::vec3> world(particles_.size());
  std::vector<float> depth(particles_.size());
  std::vector<size_t> order(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    world[i] = glm::vec3(m * glm::vec4(particles_[i].position, 1.0f));
    depth[i] = glm::dot(world[i] - view.position, view.forward);
  }
  std::iota(order.begin(), order.end(), size_t{0});
  // The queue sorts whole items, so blending order inside this one has to be settled here,
  // farthest first.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });

  uint32_t start = queue.dynamicIndexCount();
  for (size_t i : order) {
    const Particle& p = particles_[i];
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float half = 0.5f * p.startSize * (useSizeOverLifetime ? sizeOverLifetime.Evaluate(t) : 1.0f);
    glm::vec4 c = p.startColor * (useColorOverLifetime ? colorOverLifetime.Evaluate(t) : glm::vec4(1.0f));
    if (half <= 0.0f || c.a <= 0.0f) continue;
    float a = glm::radians(p.rotation);
    // Turns the camera's right and up axes by the particle's angle; at 90 degrees r points along
    // up.
    glm::vec3 r = (view.right * std::cos(a) + view.up * std::sin(a)) * half;
    glm::vec3 u = (view.up * std::cos(a) - view.right * std::sin(a)) * half;
    glm::vec3 nrm = -view.forward;
    uint32_t v0 = queue.AddVertex(world[i] - r - u, c, {0, 0}, nrm);
    queue.AddVertex(world[i] - r + u, c, {0, 1}, nrm);
    queue.AddVertex(world[i] + r + u, c, {1, 1}, nrm);
    queue.AddVertex(world[i] + r - u, c, {1, 0}, nrm);
    queue.AddTriangleIndices(v0, v0 + 1, v0 + 2);
    queue.AddTriangleIndices(v0, v0 + 2, v0 + 3);
  }
  // Every particle may have been skipped as sizeless or transparent, and an empty item must not be
  // queued.
  if (queue.dynamicIndexCount() == start) return;
  std::shared_ptr<Material> mat = SubmitDynamicTransparent(queue, view, start);
  // The item just submitted is the last in the list, so nothing may be queued in between.
  queue.items.back().texture = mat->mainTexture ? mat->mainTexture : SoftDot();
}

}  // namespace platform
