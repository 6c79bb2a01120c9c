#pragma once
// A simple particle system: particles are born from a shape (bursts and a steady rate),
// fly with a start speed under gravity and drag, change colour and size over their life and
// are drawn as quads that face the camera. Simulated on the CPU in Update, so counts and
// bounds are the same headless. Randomness comes from the system's own generator, so
// effects never disturb the game's shared random sequence.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/render_component.h"

namespace platform {

class ParticleSystem : public RenderComponent {
 public:
  enum class SimulationSpace { Local, World };
  enum class Shape { Sphere, Hemisphere, Cone, Box, Circle };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };
  struct Particle {
    glm::vec3 position{0.0f};  // in simulation space
    glm::vec3 velocity{0.0f};
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;         // degrees about the view axis
    float angularVelocity = 0.0f;  // degrees per second
  };

  // Main. Ranges are (min, max), picked uniformly per particle.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  glm::vec2 startLifetime{1.0f, 1.0f};
  glm::vec2 startSpeed{5.0f, 5.0f};
  glm::vec2 startSize{1.0f, 1.0f};
  glm::vec2 startRotation{0.0f, 0.0f};
  glm::vec2 rotationSpeed{0.0f, 0.0f};
  glm::vec4 startColor{1.0f};
  glm::vec4 startColor2{1.0f};  // each particle takes a random mix of the two
  float gravityModifier = 0.0f;  // times 9.81 downwards
  float drag = 0.0f;             // velocity lost per second, as a fraction
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;

  // Emission.
  float rateOverTime = 10.0f;
  float rateOverDistance = 0.0f;  // per world unit the emitter moves
  std::vector<Burst> bursts;

  // Shape (local space; the cone and box emit along +z, the circle in the x-y plane).
  Shape shape = Shape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;  // cone half-angle, degrees
  glm::vec3 shapeBoxSize{1.0f};

  // Over the particle's life (t from 0 at birth to 1 at death).
  bool useColorOverLifetime = false;
  Gradient colorOverLifetime;
  bool useSizeOverLifetime = false;
  Curve sizeOverLifetime;

  uint32_t randomSeed = 0;  // 0: a fresh seed per system

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Pause();
  void Clear();
  void Emit(int count);
  // Advances the system by dt seconds (Update does this each frame).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !paused_ && !stopped_; }
  bool isPaused() const { return paused_; }
  bool isAlive() const { return !particles_.empty() || isEmitting(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  Bounds bounds() const override;
  void Collect(RenderQueue& queue, const CameraView& view) override;
  const char* DefaultShader() const override { return "Sprite"; }

 private:
  float Range(glm::vec2 r);
  void Spawn(const glm::mat4& toSim);
  glm::mat4 SimToWorld() const;

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool playing_ = false, paused_ = false, stopped_ = false;
  float time_ = 0.0f;        // into the current cycle (after the delay)
  float delayLeft_ = 0.0f;
  float rateCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  glm::vec3 lastEmitterPos_{0.0f};
  bool haveLastPos_ = false;
};

}  // namespace platform
