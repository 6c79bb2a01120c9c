/*
 * Lays values from the trailer JSON over the struct's built-in defaults and keeps the result in
 * one shared slot. Get fills that slot on first use and returns a reference into it, Reload
 * empties it so the next Get reads the file again, and Override puts in a value that Get then
 * returns without reading the file. A reference from Get must not be kept across Reload, which
 * destroys the object behind it.
 */
#include "game/ride/vehicle/trailer_tuning.h"

#include <optional>

#include "game/ride/tuning_reader.h"

namespace game {
namespace {

constexpr float kMinMass = TuningReader::kMinMass, kMaxMass = TuningReader::kMaxMass;
constexpr float kMinSize = TuningReader::kMinSize, kMaxSize = TuningReader::kMaxSize;
constexpr float kMaxFriction = TuningReader::kMaxFriction, kMaxDrag = TuningReader::kMaxDrag;

std::optional<TrailerTuning>& Loaded() {
  static std::optional<TrailerTuning> t;
  return t;
}

}  // namespace

// Works on its own copy and leaves the shared slot alone. A null `problems` is allowed: the
// fallbacks below still apply, just without a message.
TrailerTuning TrailerTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  TrailerTuning t;
  TuningReader r(j, problems);
  r.Get("framePosition", t.framePosition);
  r.Get("outline", t.outline);
  r.Get("frameMass", t.frameMass, kMinMass, kMaxMass);
  r.Get("frameFriction", t.frameFriction, 0.0f, kMaxFriction);
  r.Get("linearDrag", t.linearDrag, 0.0f, kMaxDrag);
  r.Get("angularDrag", t.angularDrag, 0.0f, kMaxDrag);
  r.Get("depth", t.depth, 0.0f, kMaxSize);
  r.Get("wheelPosition", t.wheelPosition);
  r.Get("wheelRadius", t.wheelRadius, kMinSize, kMaxSize);
  r.Get("wheelMass", t.wheelMass, kMinMass, kMaxMass);
  r.Get("wheelFriction", t.wheelFriction, 0.0f, kMaxFriction);
  r.Get("rearHitch", t.rearHitch);
  r.Get("hitchLimit", t.hitchLimit, 5.0f, 180.0f);
  r.Get("hitchTorque", t.hitchTorque, 0.0f, 1000.0f);
  r.Get("hitchStiffness", t.hitchStiffness, 0.0f, 100.0f);
  r.Get("lidPosition", t.lidPosition);
  r.Get("lidSize", t.lidSize);
  r.Get("offset", t.offset);
  auto b = r.Child("big");
  b.Get("colliderPoints", t.big.colliderPoints);
  b.Get("lidPosition", t.big.lidPosition);
  b.Get("lidSize", t.big.lidSize);
  b.Get("rearHitch", t.big.rearHitch);
  auto p = r.Child("pizza");
  p.Get("size", t.pizza.size);
  p.Get("mass", t.pizza.mass, kMinMass, kMaxMass);
  p.Get("friction", t.pizza.friction, 0.0f, kMaxFriction);
  p.Get("bounciness", t.pizza.bounciness, 0.0f, 1.0f);
  p.Get("slots", t.pizza.slots);
  p.Get("safeLayers", t.pizza.safeLayers);
  r.Get("frameLayer", t.frameLayer);
  r.Get("wheelLayer", t.wheelLayer);
  r.Get("pizzaLayer", t.pizzaLayer);
  r.Get("shadowLift", t.shadowLift);
  r.Get("shadowRadius", t.shadowRadius, 0.0f, kMaxSize);

  const TrailerTuning defaults;
  // Two points enclose no area, so a short outline is replaced whole by the default eight points
  // rather than padded.
  if (t.outline.size() < 3) {
    if (problems) problems->push_back("\"outline\" needs at least 3 points");
    t.outline = defaults.outline;
  }
  if (t.big.colliderPoints.size() < 3) {
    if (problems) problems->push_back("\"big.colliderPoints\" needs at least 3 points");
    t.big.colliderPoints = defaults.big.colliderPoints;
  }
  // Trailer holds exactly five pizzas. A list of four slots is dropped entirely for the default
  // five, not topped up with one.
  if (t.pizza.slots.size() != 5) {
    if (problems) problems->push_back("\"pizza.slots\" needs exactly 5 slots");
    t.pizza.slots = defaults.pizza.slots;
  }
  // These four fall back together: a wheelRadius of 0 beside a frameMass of 2 gives 0.1 and 0.6,
  // so the valid mass is lost too.
  if (t.wheelRadius <= 0.0f || t.wheelMass <= 0.0f || t.frameMass <= 0.0f || t.pizza.mass <= 0.0f) {
    if (problems) problems->push_back("radii and masses must be positive");
    t.wheelRadius = defaults.wheelRadius;
    t.wheelMass = defaults.wheelMass;
    t.frameMass = defaults.frameMass;
    t.pizza.mass = defaults.pizza.mass;
  }
  return t;
}

const TrailerTuning& TrailerTuning::Get() {
  auto& t = Loaded();
  if (!t) {
    std::vector<std::string> problems;
    auto j = TuningReader::LoadFile(kContentPath);
    // Without a readable file the plain defaults are stored, so later calls do not try the file
    // again until Reload.
    t = j ? FromJson(*j, &problems) : TrailerTuning{};
    TuningReader::Report(kContentPath, problems);
  }
  return *t;
}

void TrailerTuning::Reload() { Loaded().reset(); }
// Skips the checks in FromJson, so the caller must supply usable outlines, five slots and positive
// masses.
void TrailerTuning::Override(const TrailerTuning& t) { Loaded() = t; }

}  // namespace game
