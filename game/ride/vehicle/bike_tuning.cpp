#include "game/ride/vehicle/bike_tuning.h"

#include <optional>

#include "game/ride/tuning_reader.h"

namespace game {
namespace {

std::optional<BikeTuning>& Loaded() {
  static std::optional<BikeTuning> t;
  return t;
}

void ReadWheel(const TuningReader& r, BikeTuning::Wheel& w) {
  r.Get("position", w.position);
  r.Get("radius", w.radius);
  r.Get("mass", w.mass);
  r.Get("friction", w.friction);
  r.Get("bounciness", w.bounciness);
  r.Get("angularDrag", w.angularDrag);
  r.Get("springAnchors", w.springAnchors);
  r.Get("graphicOffset", w.graphicOffset);
}

}  // namespace

BikeTuning BikeTuning::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
  BikeTuning t;
  TuningReader r(j, problems);
  ReadWheel(r.Child("frontWheel"), t.frontWheel);
  ReadWheel(r.Child("backWheel"), t.backWheel);
  r.Get("springFrequency", t.springFrequency);
  r.Get("springDampingRatio", t.springDampingRatio);

  auto f = r.Child("frame");
  f.Get("position", t.frame.position);
  f.Get("outline", t.frame.outline);
  f.Get("mass", t.frame.mass);
  f.Get("friction", t.frame.friction);
  f.Get("linearDrag", t.frame.linearDrag);
  f.Get("angularDrag", t.frame.angularDrag);
  f.Get("crank", t.frame.crank);
  f.Get("crankLength", t.frame.crankLength);
  f.Get("saddle", t.frame.saddle);
  f.Get("handlebar", t.frame.handlebar);

  auto d = r.Child("rider");
  d.Get("position", t.rider.position);
  d.Get("torso", t.rider.torso);
  d.Get("headCenter", t.rider.headCenter);
  d.Get("headRadius", t.rider.headRadius);
  d.Get("mass", t.rider.mass);
  d.Get("friction", t.rider.friction);
  d.Get("swayLimit", t.rider.swayLimit);
  d.Get("holdTorque", t.rider.holdTorque);

  auto g = r.Child("graphics");
  g.Get("shadowLift", t.graphics.shadowLift);
  g.Get("shadowRadius", t.graphics.shadowRadius);
  g.Get("shadowAlpha", t.graphics.shadowAlpha);
  g.Get("shadowSmoothTime", t.graphics.shadowSmoothTime);
  g.Get("skidWidth", t.graphics.skidWidth);
  g.Get("skidTime", t.graphics.skidTime);
  g.Get("skidColor", t.graphics.skidColor);
  g.Get("skidLift", t.graphics.skidLift);

  auto c = r.Child("crash");
  c.Get("explosionForce", t.crash.explosionForce);
  c.Get("explosionRadius", t.crash.explosionRadius);
  c.Get("explosionPushTime", t.crash.explosionPushTime);
  c.Get("ragdollMass", t.crash.ragdollMass);
  c.Get("ragdollFriction", t.crash.ragdollFriction);
  c.Get("jointLimit", t.crash.jointLimit);

  r.Get("groundLayers", t.groundLayers);
  r.Get("wheelLayer", t.wheelLayer);
  r.Get("riderLayer", t.riderLayer);
  r.Get("ragdollLayer", t.ragdollLayer);

  // Shapes that would break the body: keep the built-in ones.
  if (t.frame.outline.size() < 3) {
    if (problems) problems->push_back("\"frame.outline\" needs at least 3 points");
    t.frame.outline = BikeTuning{}.frame.outline;
  }
  if (t.rider.torso.size() < 3) {
    if (problems) problems->push_back("\"rider.torso\" needs at least 3 points");
    t.rider.torso = BikeTuning{}.rider.torso;
  }
  for (Wheel* w : {&t.frontWheel, &t.backWheel})
    if (w->radius <= 0.0f || w->mass <= 0.0f || w->springAnchors.empty()) {
      if (problems) problems->push_back("a wheel needs a positive radius and mass and at least one spring anchor");
      *w = w == &t.frontWheel ? BikeTuning{}.frontWheel : BikeTuning{}.backWheel;
    }
  return t;
}

const BikeTuning& BikeTuning::Get() {
  auto& t = Loaded();
  if (!t) {
    std::vector<std::string> problems;
    auto j = TuningReader::LoadFile(kContentPath);
    t = j ? FromJson(*j, &problems) : BikeTuning{};
    TuningReader::Report(kContentPath, problems);
  }
  return *t;
}

void BikeTuning::Reload() { Loaded().reset(); }
void BikeTuning::Override(const BikeTuning& t) { Loaded() = t; }

}  // namespace game
