#include "game/ride/vehicle/ride_models.h"

#include <algorithm>
#include <cmath>

#include "game/ride/vehicle/bike_tuning.h"
#include "game/ride/vehicle/trailer_tuning.h"
#include "platform/render/mesh_builder.h"

namespace game::RideModels {
namespace {

using platform::MeshBuilder;
constexpr float kPi = 3.14159265358979f;

// A straight tube of square section between two points of the x-y plane at depth z.
void Tube(MeshBuilder& b, glm::vec2 a, glm::vec2 c, float thickness, float z = 0.0f, float depth = -1.0f) {
  glm::vec2 d = c - a;
  float len = glm::length(d);
  if (len < 1e-5f) return;
  float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
  glm::vec2 mid = (a + c) * 0.5f;
  b.Push({mid.x, mid.y, z}, {0.0f, 0.0f, angle}).AddBox({len + thickness * 0.6f, thickness, depth > 0 ? depth : thickness});
  b.Pop();
}

// A flat ring in the x-y plane around z: `segments` blocks, each with its four faces.
void Ring(MeshBuilder& b, float rIn, float rOut, float halfWidth, int segments) {
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    glm::vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
    glm::vec3 f{0, 0, -halfWidth}, k{0, 0, halfWidth};
    glm::vec3 mid = glm::normalize(d0 + d1);
    b.AddQuadFacing(d0 * rOut + f, d1 * rOut + f, d1 * rOut + k, d0 * rOut + k, mid);     // tread
    b.AddQuadFacing(d0 * rIn + f, d1 * rIn + f, d1 * rIn + k, d0 * rIn + k, -mid);        // inside
    b.AddQuadFacing(d0 * rIn + f, d1 * rIn + f, d1 * rOut + f, d0 * rOut + f, {0, 0, -1});  // near side
    b.AddQuadFacing(d0 * rIn + k, d1 * rIn + k, d1 * rOut + k, d0 * rOut + k, {0, 0, 1});   // far side
  }
}

}  // namespace

const Palette& palette() {
  static const Palette p;
  return p;
}

std::shared_ptr<platform::Mesh> BikeFrame(const BikeTuning& t) {
  const Palette& p = palette();
  MeshBuilder b;
  glm::vec2 bb = t.frame.crank;
  glm::vec2 saddle = t.frame.saddle;
  glm::vec2 seat = bb + (saddle - bb) * 0.8f;  // where the top tube meets the seat tube
  glm::vec2 front = t.frontWheel.position - t.frame.position;
  glm::vec2 headBottom = front + t.frontWheel.graphicOffset;
  glm::vec2 bar = t.frame.handlebar;
  glm::vec2 headTop = headBottom + (bar - headBottom) * 0.45f;
  const float tube = 0.032f;
  b.SetColor(p.frame);
  Tube(b, bb, headBottom, tube * 1.1f);        // down tube
  Tube(b, seat, headTop, tube);                // top tube
  Tube(b, bb, seat, tube);                     // seat tube
  Tube(b, headBottom, headTop, tube * 1.5f);   // head tube
  b.SetColor(p.chrome);
  Tube(b, seat, saddle, tube * 0.6f);          // seat post
  Tube(b, headTop, bar + glm::vec2(-0.02f, 0.0f), tube * 0.7f);  // stem
  // Handlebar across the bike, grips at the ends.
  b.Push({bar.x, bar.y, 0.0f}).AddBox({0.025f, 0.025f, 0.34f});
  b.Pop();
  b.SetColor(p.grip);
  for (float z : {-0.15f, 0.15f}) {
    b.Push({bar.x, bar.y, z}).AddBox({0.035f, 0.035f, 0.07f});
    b.Pop();
  }
  // Saddle: a wedge, wide at the back.
  b.SetColor(p.saddle);
  b.Push({saddle.x, saddle.y + 0.02f, 0.0f}).AddExtrusion({{-0.07f, -0.015f}, {0.08f, -0.01f}, {0.08f, 0.01f}, {-0.07f, 0.025f}}, 0.09f);
  b.Pop();
  // A little wicker basket over the front wheel, on the head tube.
  b.SetColor(p.basket);
  glm::vec2 basket = headTop + glm::vec2(0.12f, 0.03f);
  b.Push({basket.x, basket.y, 0.0f}).AddBox({0.18f, 0.012f, 0.2f});
  b.Pop();
  for (float dx : {-0.085f, 0.085f}) {
    b.Push({basket.x + dx, basket.y + 0.055f, 0.0f}).AddBox({0.012f, 0.11f, 0.2f});
    b.Pop();
  }
  for (float dz : {-0.095f, 0.095f}) {
    b.Push({basket.x, basket.y + 0.055f, dz}).AddBox({0.18f, 0.11f, 0.012f});
    b.Pop();
  }
  return b.Build("Bike Frame");
}

std::shared_ptr<platform::Mesh> WheelTyre(float radius) {
  const Palette& p = palette();
  MeshBuilder b;
  b.SetColor(p.tyre);
  Ring(b, radius * 0.8f, radius, 0.028f, 18);
  b.SetColor(p.rim);
  Ring(b, radius * 0.72f, radius * 0.8f, 0.018f, 18);
  return b.Build("Wheel Tyre");
}

std::shared_ptr<platform::Mesh> WheelSpokes(float radius, int spokes) {
  const Palette& p = palette();
  MeshBuilder b;
  b.SetColor(p.chrome);
  for (int i = 0; i < spokes; ++i) {
    float a = 180.0f * i / spokes;
    b.Push(glm::vec3(0.0f), {0.0f, 0.0f, a}).AddBox({radius * 1.5f, 0.008f, 0.008f});
    b.Pop();
  }
  b.SetColor(p.frameDark);
  b.Push(glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}).Push({0.0f, -0.03f, 0.0f}).AddCylinder(0.025f, 0.06f, 8);
  b.Pop();
  b.Pop();
  return b.Build("Wheel Spokes");
}

std::shared_ptr<platform::Mesh> FrontFork(const BikeTuning& t) {
  const Palette& p = palette();
  MeshBuilder b;
  glm::vec2 hub = -t.frontWheel.graphicOffset;
  b.SetColor(p.frame);
  for (float z : {-0.045f, 0.045f}) Tube(b, {0.0f, 0.0f}, hub, 0.022f, z);
  b.Push(glm::vec3(0.0f)).AddBox({0.04f, 0.03f, 0.11f});  // crown
  b.Pop();
  return b.Build("Front Fork");
}

std::shared_ptr<platform::Mesh> RearStays(const BikeTuning& t) {
  const Palette& p = palette();
  MeshBuilder b;
  glm::vec2 hub = t.backWheel.position - t.frame.position - t.backWheel.graphicOffset;
  glm::vec2 bb = t.frame.crank - hub;
  glm::vec2 seat = (t.frame.crank + (t.frame.saddle - t.frame.crank) * 0.8f) - hub;
  b.SetColor(p.frame);
  for (float z : {-0.045f, 0.045f}) {
    Tube(b, {0.0f, 0.0f}, bb, 0.022f, z);
    Tube(b, {0.0f, 0.0f}, seat, 0.02f, z);
  }
  // A small rear rack with the pizzeria's red box strap.
  return b.Build("Rear Stays");
}

std::shared_ptr<platform::Mesh> Crank(float length) {
  const Palette& p = palette();
  MeshBuilder b;
  b.SetColor(p.chrome);
  b.Push({0.0f, 0.0f, -0.05f}, {90.0f, 0.0f, 0.0f}).AddCylinder(length * 0.9f, 0.012f, 12);  // chainring
  b.Pop();
  b.SetColor(p.frameDark);
  Tube(b, {0.0f, 0.0f}, {0.0f, -length}, 0.02f, -0.065f);  // right arm
  Tube(b, {0.0f, 0.0f}, {0.0f, length}, 0.02f, 0.065f);    // left arm
  b.Push(glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}).Push({0.0f, -0.07f, 0.0f}).AddCylinder(0.02f, 0.14f, 8);  // axle
  b.Pop();
  b.Pop();
  return b.Build("Crank");
}

std::shared_ptr<platform::Mesh> Pedal() {
  const Palette& p = palette();
  MeshBuilder b;
  // Tilted against the crank's resting angle, so the pedal lies level (see SetPedalRotation).
  b.SetColor(p.frameDark).Push(glm::vec3(0.0f), {0.0f, 0.0f, 25.0f}).AddBox({0.08f, 0.014f, 0.06f});
  b.Pop();
  return b.Build("Pedal");
}

std::shared_ptr<platform::Mesh> BlobShadow(float radiusX, float radiusZ, float alpha) {
  MeshBuilder b;
  // Three stacked discs, each a little smaller: darker in the middle, soft at the edge.
  for (int i = 0; i < 3; ++i) {
    float s = 1.0f - 0.25f * i;
    b.SetColor({0.0f, 0.0f, 0.0f, alpha / 2.2f});
    b.Push({0.0f, 0.002f * i, 0.0f}, glm::vec3(0.0f), {radiusX * s, 1.0f, radiusZ * s}).AddCylinder(1.0f, 0.001f, 18);
    b.Pop();
  }
  return b.Build("Blob Shadow");
}

std::shared_ptr<platform::Mesh> TrailerBody(const TrailerTuning& t, const std::vector<glm::vec2>& outline) {
  const Palette& p = palette();
  float x0 = outline[0].x, x1 = outline[0].x, y0 = outline[0].y, y1 = outline[0].y;
  for (auto& v : outline) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  const float wall = 0.03f, depth = t.depth, len = x1 - x0, h = y1 - y0, cx = (x0 + x1) * 0.5f;
  MeshBuilder b;
  b.SetColor(p.trailerFloor).Push({cx, y0 + wall * 0.5f, 0.0f}).AddBox({len, wall, depth});
  b.Pop();
  b.SetColor(p.trailer);
  for (float x : {x0 + wall * 0.5f, x1 - wall * 0.5f}) {
    b.Push({x, y0 + h * 0.5f, 0.0f}).AddBox({wall, h, depth});
    b.Pop();
  }
  for (float z : {-(depth - wall) * 0.5f, (depth - wall) * 0.5f}) {
    b.Push({cx, y0 + h * 0.5f, z}).AddBox({len, h, wall});
    b.Pop();
  }
  // The white band along the near side and the rim around the top.
  b.SetColor(p.trailerStripe);
  b.Push({cx, y0 + h * 0.55f, -depth * 0.5f - 0.004f}).AddBox({len * 0.9f, h * 0.22f, 0.008f});
  b.Pop();
  b.Push({cx, y1, -(depth - wall) * 0.5f}).AddBox({len + 0.01f, 0.02f, wall + 0.01f});
  b.Pop();
  b.Push({cx, y1, (depth - wall) * 0.5f}).AddBox({len + 0.01f, 0.02f, wall + 0.01f});
  b.Pop();
  // Hitch bar from the front wall to the hitch point, with a ball at its tip.
  glm::vec2 hitch = -t.framePosition - t.offset;
  b.SetColor(p.frameDark);
  Tube(b, {x1, y0 + 0.05f}, hitch, 0.025f);
  b.Push({hitch.x, hitch.y, 0.0f}).AddSphere(0.025f, 0);
  b.Pop();
  // Wheel mount under the floor.
  glm::vec2 wheel = t.wheelPosition - t.framePosition - t.offset;
  b.Push({wheel.x, (wheel.y + y0) * 0.5f, 0.0f}).AddBox({0.05f, y0 - wheel.y + 0.02f, depth * 0.6f});
  b.Pop();
  return b.Build("Trailer Body");
}

std::shared_ptr<platform::Mesh> TrailerWheel(float radius) {
  const Palette& p = palette();
  MeshBuilder b;
  // Built flat about z, then stood on the y axis (see the header).
  b.Push(glm::vec3(0.0f), {90.0f, 0.0f, 0.0f});
  b.SetColor(p.tyre);
  Ring(b, radius * 0.65f, radius, 0.022f, 14);
  b.SetColor(p.rim);
  Ring(b, radius * 0.3f, radius * 0.65f, 0.012f, 14);
  b.SetColor(p.trailer);
  b.Push(glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}).Push({0.0f, -0.02f, 0.0f}).AddCylinder(radius * 0.3f, 0.04f, 8);
  b.Pop();
  b.Pop();
  b.Pop();
  return b.Build("Trailer Wheel");
}

std::shared_ptr<platform::Mesh> Lid(const glm::vec2& size, float depth, float skirt) {
  const Palette& p = palette();
  MeshBuilder b;
  b.SetColor(p.lid).AddBox({size.x + 0.02f, size.y, depth + 0.02f});
  if (skirt > 0.0f) {
    float y = -size.y * 0.5f - skirt * 0.5f;
    for (float z : {-(depth + 0.01f) * 0.5f, (depth + 0.01f) * 0.5f}) {
      b.Push({0.0f, y, z}).AddBox({size.x + 0.02f, skirt, 0.012f});
      b.Pop();
    }
    for (float x : {-(size.x + 0.01f) * 0.5f, (size.x + 0.01f) * 0.5f}) {
      b.Push({x, y, 0.0f}).AddBox({0.012f, skirt, depth + 0.02f});
      b.Pop();
    }
  }
  b.SetColor(p.trailer).Push({0.0f, size.y * 0.5f + 0.008f, 0.0f}).AddBox({size.x * 0.7f, 0.016f, 0.06f});
  b.Pop();
  return b.Build("Trailer Lid");
}

std::shared_ptr<platform::Mesh> PizzaBox(const glm::vec2& size) {
  const Palette& p = palette();
  MeshBuilder b;
  float d = size.x;  // square boxes
  b.SetColor(p.box).AddBox({size.x, size.y, d});
  // The logo: a red band over the lid and a red square on the near side.
  b.SetColor(p.boxLogo).Push({0.0f, size.y * 0.5f + 0.002f, 0.0f}).AddBox({size.x * 0.28f, 0.004f, d * 1.002f});
  b.Pop();
  b.Push({0.0f, 0.0f, -d * 0.5f - 0.002f}).AddBox({size.x * 0.28f, size.y * 0.6f, 0.004f});
  b.Pop();
  return b.Build("Pizza Box");
}

}  // namespace game::RideModels
