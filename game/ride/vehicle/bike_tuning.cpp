/*
 * Fills a BikeTuning from JSON and keeps one shared copy for the rest of the program. FromJson
 * starts from the struct's own defaults, passes each field through a TuningReader, most numbers
 * with an allowed range, then puts back defaults where the result could not form a body. Get loads
 * the shared copy on first use and afterwards returns the same one, until Reload empties it or
 * Override replaces it.
 */
#include "game/ride/vehicle/bike_tuning.h"

#include <optional>

#include "game/ride/tuning_reader.h"

namespace game {
namespace {

constexpr float kMinMass = TuningReader::kMinMass, kMaxMass = TuningReader::kMaxMass;
constexpr float kMinSize = TuningReader::kMinSize, kMaxSize = TuningReader::kMaxSize;
constexpr float kMaxFriction = TuningReader::kMaxFriction, kMaxDrag = TuningReader::kMaxDrag;

// An empty optional means "not loaded yet", which is what makes Get read the file. Reload goes
// back to that state.
std::optional<BikeTuning>& Loaded() {
  static std::optional<BikeTuning> t;
  return t;
}

void ReadWheel(const TuningReader& r, BikeTuning::Wheel& w) {
  r.Get("position", w.position);
  r.Get("radius", w.radius, kMinSize, kMaxSize);
  r.Get("mass", w.mass, kMinMass, kMaxMass);
  r.Get("friction", w.friction, 0.0f, kMaxFriction);
  r.Get("bounciness", w.bounciness, 0.0f, 1.0f);
  r.Get("angularDrag", w.angularDrag, 0.0f, kMaxDrag);
  r.Get("springAnchors", w.springAnchors);
  r.Get("graphicOffset", w.graphicOffset);
}

}  // namespace

// `problems` may be null: the checks at the end then replace bad values without a message.
BikeTuning BikeTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  BikeTuning t;
  TuningReader r(j, problems);
  ReadWheel(r.Child("frontWheel"), t.frontWheel);
  ReadWheel(r.Child("backWheel"), t.backWheel);
  r.Get("springFrequency", t.springFrequency, 0.0f, 1000.0f);
  r.Get("springDampingRatio", t.springDampingRatio, 0.0f, 1000.0f);

  auto f = r.Child("frame");
  f.Get("position", t.frame.position);
  f.Get("outline", t.frame.outline);
  f.Get("mass", t.frame.mass, kMinMass, kMaxMass);
  f.Get("friction", t.frame.friction, 0.0f, kMaxFriction);
  f.Get("linearDrag", t.frame.linearDrag, 0.0f, kMaxDrag);
  f.Get("angularDrag", t.frame.angularDrag, 0.0f, kMaxDrag);
  f.Get("crank", t.frame.crank);
  f.Get("crankLength", t.frame.crankLength, 0.0f, kMaxSize);
  f.Get("saddle", t.frame.saddle);
  f.Get("handlebar", t.frame.handlebar);

  auto d = r.Child("rider");
  d.Get("position", t.rider.position);
  d.Get("torso", t.rider.torso);
  d.Get("headCenter", t.rider.headCenter);
  d.Get("headRadius", t.rider.headRadius, kMinSize, kMaxSize);
  d.Get("mass", t.rider.mass, kMinMass, kMaxMass);
  d.Get("friction", t.rider.friction, 0.0f, kMaxFriction);
  d.Get("swayLimit", t.rider.swayLimit, 0.0f, 180.0f);
  d.Get("holdTorque", t.rider.holdTorque, 0.0f, 10000.0f);

  auto g = r.Child("graphics");
  g.Get("shadowLift", t.graphics.shadowLift);
  g.Get("shadowRadius", t.graphics.shadowRadius, 0.0f, kMaxSize);
  g.Get("shadowAlpha", t.graphics.shadowAlpha, 0.0f, 1.0f);
  g.Get("shadowSmoothTime", t.graphics.shadowSmoothTime, 0.0f, 100.0f);
  g.Get("skidWidth", t.graphics.skidWidth, 0.0f, kMaxSize);
  g.Get("skidTime", t.graphics.skidTime, 0.0f, 100.0f);
  g.Get("skidColor", t.graphics.skidColor);
  g.Get("skidLift", t.graphics.skidLift);

  auto c = r.Child("crash");
  c.Get("explosionForce", t.crash.explosionForce, 0.0f, 10000.0f);
  c.Get("explosionRadius", t.crash.explosionRadius, 0.0f, 1000.0f);
  c.Get("explosionPushTime", t.crash.explosionPushTime, 0.0f, 100.0f);
  c.Get("ragdollMass", t.crash.ragdollMass, kMinMass, kMaxMass);
  c.Get("ragdollFriction", t.crash.ragdollFriction, 0.0f, kMaxFriction);
  c.Get("jointLimit", t.crash.jointLimit, 0.0f, 180.0f);

  r.Get("groundLayers", t.groundLayers);
  r.Get("wheelLayer", t.wheelLayer);
  r.Get("riderLayer", t.riderLayer);
  r.Get("ragdollLayer", t.ragdollLayer);

  // Shapes that would break the body: keep the built-in ones.
  if (t.frame.outline.size() < 3) {
    if (problems) problems->push_back("\"frame.outline\" needs at least 3 points");
    // Only the outline goes back to the default; the frame's mass, drag and attachment points stay
    // as read.
    t.frame.outline = BikeTuning{}.frame.outline;
  }
  if (t.rider.torso.size() < 3) {
    if (problems) problems->push_back("\"rider.torso\" needs at least 3 points");
    t.rider.torso = BikeTuning{}.rider.torso;
  }
  // One bad value replaces the whole wheel, not just that value. A front wheel read with mass 2
  // and no spring anchors comes out with the default mass 0.9, friction 0.3 and its two default
  // anchors.
  for (Wheel* w : {&t.frontWheel, &t.backWheel})
    if (w->radius <= 0.0f || w->mass <= 0.0f || w->springAnchors.empty()) {
      if (problems) problems->push_back("a wheel needs a positive radius and mass and at least one spring anchor");
      *w = w == &t.frontWheel ? BikeTuning{}.frontWheel : BikeTuning{}.backWheel;
    }
  return t;
}

// The reference points into the shared copy. Reload destroys that object and Override assigns over
// it, so fetch it again rather than hold it across either call.
const BikeTuning& BikeTuning::Get() {
  auto& t = Loaded();
  if (!t) {
    std::vector<std::string> problems;
    auto j = TuningReader::LoadFile(kContentPath);
    // When LoadFile yields nothing, the defaults are stored as the loaded values, so later calls
    // do not try the file again until Reload.
    t = j ? FromJson(*j, &problems) : BikeTuning{};
    TuningReader::Report(kContentPath, problems);
  }
  return *t;
}

void BikeTuning::Reload() { Loaded().reset(); }
// Called before the first Get, this keeps the file from being read at all, because Get finds the
// copy already filled.
void BikeTuning::Override(const BikeTuning& t) { Loaded() = t; }

}  // namespace game
