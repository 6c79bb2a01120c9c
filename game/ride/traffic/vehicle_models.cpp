#include "game/ride/traffic/vehicle_models.h"

#include <array>
#include <cmath>
#include <mutex>

#include "game/ride/traffic/prop_parts.h"
#include "platform/assets/addressables.h"
#include "platform/assets/prefab.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using platform::MeshBuilder;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int kCount = 18;

// Palette.
const vec4 kGlass{0.30f, 0.43f, 0.56f, 1}, kTyre{0.13f, 0.13f, 0.15f, 1}, kHub{0.78f, 0.79f, 0.82f, 1},
    kLamp{1.0f, 0.95f, 0.78f, 1}, kTail{0.86f, 0.16f, 0.14f, 1}, kBumper{0.30f, 0.30f, 0.33f, 1},
    kChrome{0.82f, 0.83f, 0.86f, 1}, kWhite{0.97f, 0.97f, 0.95f, 1}, kBlack{0.12f, 0.12f, 0.14f, 1},
    kInterior{0.22f, 0.22f, 0.25f, 1};

vec4 Shade(vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Everything is drawn in a side frame: x along the vehicle (front at +x), y up, z across.
// The finished mesh is turned so the front faces -z.
struct Side {
  MeshBuilder b;

  // A side outline (x, y) extruded across the vehicle, centred on z.
  void Profile(const std::vector<vec2>& outline, float width, vec4 c, float z = 0.0f) {
    b.SetColor(c).Push({0, 0, z}).AddExtrusion(outline, width);
    b.Pop();
  }
  void Box(vec3 centre, vec3 size, vec4 c, vec3 euler = vec3(0)) {
    b.SetColor(c).Push(centre, euler).AddBox(size);
    b.Pop();
  }
  // A wheel standing on y = 0 at (x, z), its axle across the vehicle.
  void Wheel(float x, float z, float r, float width, vec4 hub = kHub) {
    b.SetColor(kTyre).Push({x, r, z - width * 0.5f}, {90, 0, 0}).AddCylinder(r, width, 12);
    b.Pop();
    float side = z < 0 ? -1.0f : 1.0f;
    b.SetColor(hub).Push({x, r, z + side * (width * 0.5f + 0.005f) - 0.02f}, {90, 0, 0}).AddCylinder(r * 0.55f, 0.04f, 8);
    b.Pop();
  }
  void Axle(float x, float width, float r, float tyreWidth, vec4 hub = kHub) {
    for (float s : {-1.0f, 1.0f}) Wheel(x, s * (width * 0.5f - tyreWidth * 0.5f + 0.02f), r, tyreWidth, hub);
  }
  // Head and tail lamps on the front (+x) and rear faces.
  void Lamps(float front, float rear, float y, float width, float size = 0.16f) {
    for (float s : {-1.0f, 1.0f}) {
      Box({front + 0.01f, y, s * (width * 0.5f - 0.2f)}, {0.04f, size * 0.7f, size * 1.3f}, kLamp);
      Box({rear - 0.01f, y, s * (width * 0.5f - 0.18f)}, {0.04f, size * 0.7f, size}, kTail);
    }
  }
  void Bumpers(float front, float rear, float y, float width) {
    Box({front + 0.02f, y, 0}, {0.1f, 0.12f, width + 0.02f}, kBumper);
    Box({rear - 0.02f, y, 0}, {0.1f, 0.12f, width + 0.02f}, kBumper);
  }
  // A band of side windows between x0 and x1 (both sides), with pillars every `pitch`.
  void WindowBand(float x0, float x1, float y0, float y1, float width, float pitch, vec4 pillar) {
    float h = y1 - y0;
    for (float s : {-1.0f, 1.0f}) Box({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, s * width * 0.5f}, {x1 - x0, h, 0.03f}, kGlass);
    int n = std::max(1, static_cast<int>(std::round((x1 - x0) / pitch)));
    for (int i = 0; i <= n; ++i) {
      float x = x0 + (x1 - x0) * i / n;
      for (float s : {-1.0f, 1.0f}) Box({x, (y0 + y1) * 0.5f, s * (width * 0.5f + 0.012f)}, {0.08f, h, 0.03f}, pillar);
    }
  }

  std::shared_ptr<platform::Mesh> Finish(const std::string& name) {
    // Turn the side frame so the front (+x) faces -z.
    MeshBuilder out;
    out.Push({0, 0, 0}, {0, 90, 0});
    auto side = b.Build(name + " side");
    out.AddMesh(*side);
    out.Pop();
    return out.Build(name);
  }
};

// A car: body, glass house, roof, wheels and lamps.
struct CarSpec {
  float length = 3.4f, width = 1.45f, wheel = 0.3f;
  float bottom = 0.2f, belt = 0.72f, top = 1.22f;
  float bonnet = 1.0f, boot = 0.35f;   // lengths in front of and behind the glass house
  float rakeF = 0.45f, rakeR = 0.2f;   // how the screen and back window lean in
  float noseDrop = 0.12f;              // the bonnet falls this much to the nose
  float overhang = 0.6f;               // wheel centres this far from the ends
  vec4 body{0.85f, 0.2f, 0.18f, 1}, roof{-1, 0, 0, 0};
};

void BuildCar(Side& s, const CarSpec& c) {
  float f = c.length * 0.5f, r = -f;
  float xf = f - c.bonnet, xr = r + c.boot;
  s.Profile({{r, c.bottom + 0.05f},
             {r + 0.08f, c.bottom},
             {f - 0.12f, c.bottom},
             {f, c.bottom + 0.1f},
             {f, c.belt - c.noseDrop},
             {xf, c.belt},
             {xr, c.belt},
             {r, c.belt - 0.06f}},
            c.width, c.body);
  s.Profile({{xr, c.belt}, {xf, c.belt}, {xf - c.rakeF, c.top - 0.05f}, {xr + c.rakeR, c.top - 0.05f}}, c.width - 0.1f,
            kGlass);
  vec4 roof = c.roof.r >= 0 ? c.roof : c.body;
  s.Profile({{xr + c.rakeR - 0.04f, c.top - 0.06f},
             {xf - c.rakeF + 0.04f, c.top - 0.06f},
             {xf - c.rakeF - 0.02f, c.top},
             {xr + c.rakeR + 0.02f, c.top}},
            c.width - 0.06f, roof);
  // Pillars between the doors, and a dark interior line along the bottom of the glass.
  float mid = (xr + c.rakeR + xf - c.rakeF) * 0.5f;
  s.Box({mid, (c.belt + c.top) * 0.5f - 0.03f, 0}, {0.09f, c.top - c.belt - 0.06f, c.width - 0.08f}, roof);
  s.Axle(f - c.overhang, c.width, c.wheel, 0.22f);
  s.Axle(r + c.overhang, c.width, c.wheel, 0.22f);
  s.Lamps(f, r, c.bottom + 0.28f, c.width);
  s.Bumpers(f, r, c.bottom + 0.08f, c.width);
  // Door lines and handles.
  for (float z : {-1.0f, 1.0f}) {
    s.Box({mid + 0.05f, (c.bottom + c.belt) * 0.5f, z * (c.width * 0.5f + 0.005f)}, {0.02f, c.belt - c.bottom - 0.12f, 0.01f},
          Shade(c.body, 0.75f));
    s.Box({mid + 0.25f, c.belt - 0.12f, z * (c.width * 0.5f + 0.01f)}, {0.14f, 0.04f, 0.02f}, kChrome);
  }
}

// A bus or coach: a long box with window bands.
struct BusSpec {
  float length = 8.5f, width = 2.0f, height = 2.6f, wheel = 0.45f, bottom = 0.28f;
  float windowFrom = 1.15f, windowTo = 2.15f, pitch = 1.2f;
  float frontRake = 0.15f;  // the windscreen leans back by this
  vec4 body{0.9f, 0.2f, 0.16f, 1}, stripe{0.97f, 0.97f, 0.95f, 1}, roof{0.92f, 0.92f, 0.9f, 1};
};

void BuildBus(Side& s, const BusSpec& c) {
  float f = c.length * 0.5f, r = -f;
  s.Profile({{r, c.bottom},
             {f, c.bottom},
             {f, c.windowFrom - 0.1f},
             {f - c.frontRake, c.height - 0.15f},
             {f - c.frontRake - 0.2f, c.height},
             {r + 0.15f, c.height},
             {r, c.height - 0.15f}},
            c.width, c.body);
  // Roof pod and a stripe under the windows.
  s.Box({-0.3f, c.height + 0.08f, 0}, {c.length * 0.55f, 0.16f, c.width * 0.7f}, c.roof);
  for (float z : {-1.0f, 1.0f})
    s.Box({0, c.windowFrom - 0.2f, z * (c.width * 0.5f + 0.006f)}, {c.length - 0.1f, 0.16f, 0.01f}, c.stripe);
  s.WindowBand(r + 0.4f, f - 1.6f, c.windowFrom, c.windowTo, c.width + 0.01f, c.pitch, Shade(c.body, 0.8f));
  // Windscreen, destination board, door.
  s.Box({f - c.frontRake * 0.5f + 0.01f, (c.windowFrom + c.height - 0.25f) * 0.5f, 0},
        {0.03f, c.height - 0.3f - c.windowFrom, c.width - 0.2f}, kGlass, {0, 0, -std::atan2(c.frontRake, c.height - c.windowFrom) * 57.3f});
  s.Box({f - c.frontRake - 0.01f, c.height - 0.18f, 0}, {0.04f, 0.2f, c.width - 0.5f}, {1.0f, 0.8f, 0.2f, 1});
  for (float z : {-1.0f, 1.0f})
    s.Box({f - 1.0f, (c.bottom + c.windowTo) * 0.5f, z * (c.width * 0.5f + 0.008f)}, {0.9f, c.windowTo - c.bottom - 0.1f, 0.01f},
          kGlass);
  s.Axle(f - 1.7f, c.width, c.wheel, 0.3f);
  s.Axle(r + 1.8f, c.width, c.wheel, 0.3f);
  s.Lamps(f, r, c.bottom + 0.35f, c.width, 0.2f);
  s.Bumpers(f, r, c.bottom + 0.05f, c.width);
}

std::shared_ptr<platform::Mesh> Make(int id) {
  Side s;
  switch (id) {
    case 1: {  // a short three-door hatchback
      CarSpec c;
      c.length = 3.2f;
      c.boot = 0.12f;
      c.rakeR = 0.12f;
      c.bonnet = 0.85f;
      c.body = {0.86f, 0.22f, 0.2f, 1};
      BuildCar(s, c);
      break;
    }
    case 2: {  // a red city bus
      BusSpec c;
      BuildBus(s, c);
      break;
    }
    case 3: {  // a long-distance coach: white, tall, a blue sweep along the side
      BusSpec c;
      c.length = 9.4f;
      c.height = 2.95f;
      c.windowFrom = 1.45f;
      c.windowTo = 2.55f;
      c.pitch = 1.5f;
      c.frontRake = 0.45f;
      c.body = {0.95f, 0.95f, 0.93f, 1};
      c.stripe = {0.18f, 0.38f, 0.78f, 1};
      c.roof = {0.85f, 0.86f, 0.88f, 1};
      BuildBus(s, c);
      // Luggage doors along the bottom.
      for (float x : {-2.5f, -0.8f, 0.9f})
        for (float z : {-1.0f, 1.0f}) s.Box({x, 0.8f, z * 1.006f}, {1.4f, 0.6f, 0.01f}, {0.78f, 0.8f, 0.84f, 1});
      break;
    }
    case 4: {  // a blue saloon with a proper boot
      CarSpec c;
      c.length = 3.9f;
      c.boot = 0.75f;
      c.bonnet = 1.05f;
      c.rakeR = 0.38f;
      c.top = 1.18f;
      c.body = {0.2f, 0.38f, 0.76f, 1};
      BuildCar(s, c);
      break;
    }
    case 5: {  // a little green five-door hatchback, the commonest car about
      CarSpec c;
      c.length = 3.5f;
      c.boot = 0.15f;
      c.rakeR = 0.16f;
      c.bonnet = 0.9f;
      c.top = 1.3f;
      c.body = {0.36f, 0.7f, 0.36f, 1};
      BuildCar(s, c);
      break;
    }
    case 6: {  // a double-decker
      BusSpec c;
      c.length = 8.0f;
      c.height = 3.6f;
      c.windowFrom = 1.1f;
      c.windowTo = 1.85f;
      c.frontRake = 0.05f;
      c.body = {0.82f, 0.14f, 0.14f, 1};
      c.stripe = {0.97f, 0.88f, 0.55f, 1};
      BuildBus(s, c);
      s.WindowBand(-3.7f, 3.7f, 2.45f, 3.2f, 2.01f, 1.2f, Shade(c.body, 0.8f));
      s.Box({3.96f, 2.82f, 0}, {0.03f, 0.7f, 1.7f}, kGlass);
      for (float z : {-1.0f, 1.0f}) s.Box({0, 2.25f, z * 1.006f}, {7.9f, 0.14f, 0.01f}, c.stripe);
      break;
    }
    case 7: {  // a yellow school bus with its bonnet out in front
      BusSpec c;
      c.length = 7.6f;
      c.height = 2.7f;
      c.body = {0.98f, 0.76f, 0.12f, 1};
      c.stripe = kBlack;
      c.roof = {0.98f, 0.8f, 0.2f, 1};
      Side bus;
      BuildBus(bus, c);
      s.b.Push({-0.6f, 0, 0});
      s.b.AddMesh(*bus.b.Build("school bus body"));
      s.b.Pop();
      s.Profile({{3.1f, 0.3f}, {4.5f, 0.3f}, {4.5f, 1.1f}, {4.2f, 1.4f}, {3.1f, 1.45f}}, 1.8f, c.body);
      s.Box({4.52f, 0.8f, 0}, {0.05f, 0.4f, 1.2f}, kChrome);
      s.Box({4.55f, 0.35f, 0}, {0.12f, 0.14f, 2.0f}, kBlack);
      for (float z : {-1.0f, 1.0f}) s.Box({4.48f, 1.0f, z * 0.7f}, {0.06f, 0.14f, 0.22f}, kLamp);
      s.Axle(3.7f, 2.0f, 0.45f, 0.3f);
      s.Box({-0.6f, 2.72f, 0}, {7.4f, 0.06f, 1.6f}, {0.9f, 0.7f, 0.1f, 1});
      break;
    }
    case 8: {  // a tour coach: high deck, deep orange and purple, a big curved screen
      BusSpec c;
      c.length = 9.8f;
      c.height = 3.2f;
      c.windowFrom = 1.5f;
      c.windowTo = 2.9f;
      c.pitch = 1.7f;
      c.frontRake = 0.7f;
      c.body = {0.45f, 0.22f, 0.55f, 1};
      c.stripe = {1.0f, 0.55f, 0.15f, 1};
      c.roof = {0.4f, 0.2f, 0.5f, 1};
      BuildBus(s, c);
      for (float z : {-1.0f, 1.0f}) s.Box({-1.0f, 0.95f, z * 1.007f}, {7.0f, 0.35f, 0.01f}, c.stripe);
      s.Axle(-2.6f, 2.0f, 0.45f, 0.3f);  // a third axle under the tail
      break;
    }
    case 9: {  // a taxi: a yellow saloon with its roof sign and a chequered band
      CarSpec c;
      c.length = 3.9f;
      c.boot = 0.7f;
      c.bonnet = 1.0f;
      c.rakeR = 0.35f;
      c.body = {0.99f, 0.8f, 0.14f, 1};
      BuildCar(s, c);
      s.Box({-0.05f, c.top + 0.09f, 0}, {0.5f, 0.16f, 0.32f}, kWhite);
      s.Box({-0.05f, c.top + 0.09f, 0}, {0.52f, 0.06f, 0.34f}, kBlack);
      for (int i = 0; i < 14; ++i)
        for (float z : {-1.0f, 1.0f})
          s.Box({-1.6f + i * 0.24f, 0.58f, z * (c.width * 0.5f + 0.008f)}, {0.12f, 0.08f, 0.01f}, (i & 1) ? kBlack : kWhite);
      break;
    }
    case 10: {  // an airport shuttle minibus with a high roof and many windows
      BusSpec c;
      c.length = 6.0f;
      c.width = 1.85f;
      c.height = 2.45f;
      c.wheel = 0.38f;
      c.windowFrom = 1.15f;
      c.windowTo = 1.95f;
      c.pitch = 0.9f;
      c.frontRake = 0.55f;
      c.body = {0.96f, 0.96f, 0.97f, 1};
      c.stripe = {0.1f, 0.62f, 0.66f, 1};
      c.roof = {0.1f, 0.62f, 0.66f, 1};
      BuildBus(s, c);
      break;
    }
    case 11: {  // an estate car with roof rails
      CarSpec c;
      c.length = 4.1f;
      c.boot = 0.08f;
      c.rakeR = 0.06f;
      c.bonnet = 1.05f;
      c.body = {0.55f, 0.6f, 0.64f, 1};
      BuildCar(s, c);
      for (float z : {-1.0f, 1.0f}) s.Box({-0.4f, c.top + 0.05f, z * 0.55f}, {2.0f, 0.05f, 0.05f}, kBlack);
      break;
    }
    case 12: {  // a tiny two-seat city car in teal
      CarSpec c;
      c.length = 2.5f;
      c.width = 1.35f;
      c.boot = 0.05f;
      c.rakeR = 0.05f;
      c.bonnet = 0.55f;
      c.rakeF = 0.35f;
      c.top = 1.3f;
      c.overhang = 0.42f;
      c.wheel = 0.26f;
      c.body = {0.15f, 0.7f, 0.72f, 1};
      c.roof = kWhite;
      BuildCar(s, c);
      break;
    }
    case 13: {  // an ice-cream van: a cone on the roof, a hatch and a pink band
      vec4 cream{0.98f, 0.95f, 0.9f, 1}, pink{0.96f, 0.56f, 0.7f, 1};
      s.Profile({{-2.1f, 0.25f}, {2.1f, 0.25f}, {2.2f, 0.4f}, {2.2f, 0.85f}, {1.5f, 1.1f}, {1.05f, 1.85f}, {-2.2f, 1.9f},
                 {-2.2f, 0.35f}},
                1.7f, cream);
      s.Profile({{1.45f, 1.12f}, {1.95f, 0.9f}, {1.95f, 0.95f}, {1.1f, 1.78f}, {1.05f, 1.78f}}, 1.55f, kGlass);
      for (float z : {-1.0f, 1.0f}) {
        s.Box({-0.1f, 0.6f, z * 0.856f}, {4.3f, 0.18f, 0.01f}, pink);
        s.Box({-0.5f, 1.3f, z * 0.856f}, {1.5f, 0.6f, 0.01f}, kInterior);  // the serving hatch
        s.Box({-0.5f, 1.65f, z * 0.9f}, {1.6f, 0.06f, 0.12f}, pink, {z * 12.0f, 0, 0});
      }
      // The cone and its scoop on the roof.
      s.b.SetColor({0.86f, 0.64f, 0.34f, 1}).Push({-0.8f, 1.9f + 0.75f, 0}, {180, 0, 0}).AddCone(0.26f, 0.75f, 8);
      s.b.Pop();
      s.b.SetColor(pink).Push({-0.8f, 2.72f, 0}).AddSphere(0.3f, 1);
      s.b.Pop();
      s.Axle(1.35f, 1.7f, 0.32f, 0.22f);
      s.Axle(-1.4f, 1.7f, 0.32f, 0.22f);
      s.Lamps(2.2f, -2.2f, 0.55f, 1.7f);
      s.Bumpers(2.2f, -2.2f, 0.3f, 1.7f);
      break;
    }
    case 14: {  // a big dark-green SUV with a roof box
      CarSpec c;
      c.length = 4.2f;
      c.width = 1.65f;
      c.wheel = 0.38f;
      c.bottom = 0.35f;
      c.belt = 0.95f;
      c.top = 1.55f;
      c.boot = 0.08f;
      c.rakeR = 0.08f;
      c.bonnet = 1.1f;
      c.rakeF = 0.35f;
      c.noseDrop = 0.05f;
      c.overhang = 0.7f;
      c.body = {0.18f, 0.36f, 0.3f, 1};
      BuildCar(s, c);
      s.Box({-0.3f, c.top + 0.14f, 0}, {1.6f, 0.22f, 0.8f}, kBlack);
      break;
    }
    case 15: {  // a farm tractor: huge back wheels, little front ones, a glass cab
      vec4 green{0.25f, 0.6f, 0.25f, 1}, yellowHub{0.98f, 0.82f, 0.2f, 1};
      s.Profile({{-0.3f, 0.5f}, {1.55f, 0.5f}, {1.6f, 0.6f}, {1.6f, 1.15f}, {-0.3f, 1.2f}}, 0.8f, green);  // bonnet
      s.Box({-0.75f, 0.85f, 0}, {1.0f, 0.7f, 1.0f}, green);  // under the cab
      s.Profile({{-1.25f, 1.2f}, {-0.2f, 1.2f}, {-0.15f, 2.15f}, {-1.2f, 2.15f}}, 1.1f, kGlass);
      s.Box({-0.7f, 2.2f, 0}, {1.3f, 0.1f, 1.3f}, green);
      for (float x : {-1.22f, -0.18f})
        for (float z : {-1.0f, 1.0f}) s.Box({x, 1.68f, z * 0.53f}, {0.06f, 0.95f, 0.06f}, kBlack);
      s.Box({1.0f, 1.45f, 0.2f}, {0.08f, 0.6f, 0.08f}, kBlack);  // the exhaust stack
      for (float z : {-1.0f, 1.0f}) {
        s.Wheel(-0.8f, z * 0.8f, 0.7f, 0.42f, yellowHub);
        s.Wheel(1.15f, z * 0.55f, 0.38f, 0.25f, yellowHub);
        s.Box({-0.8f, 1.42f, z * 0.8f}, {1.3f, 0.06f, 0.45f}, green);  // mudguards
      }
      s.Box({1.62f, 0.9f, 0}, {0.04f, 0.4f, 0.6f}, kChrome);
      break;
    }
    case 16: {  // a white delivery van with a blue stripe
      vec4 white{0.95f, 0.95f, 0.96f, 1}, blue{0.18f, 0.42f, 0.8f, 1};
      s.Profile({{-2.3f, 0.25f}, {2.2f, 0.25f}, {2.3f, 0.38f}, {2.3f, 0.85f}, {1.7f, 1.05f}, {1.25f, 1.8f}, {-2.3f, 1.85f},
                 {-2.3f, 0.3f}},
                1.7f, white);
      s.Profile({{1.65f, 1.07f}, {2.05f, 0.92f}, {2.05f, 0.97f}, {1.3f, 1.74f}, {1.22f, 1.74f}}, 1.55f, kGlass);
      for (float z : {-1.0f, 1.0f}) {
        s.Box({0.9f, 1.35f, z * 0.856f}, {0.6f, 0.45f, 0.01f}, kGlass);
        s.Box({-0.6f, 0.95f, z * 0.856f}, {3.2f, 0.16f, 0.01f}, blue);
        s.Box({-0.6f, 1.2f, z * 0.856f}, {3.2f, 0.06f, 0.01f}, blue);
      }
      s.Axle(1.45f, 1.7f, 0.33f, 0.22f);
      s.Axle(-1.5f, 1.7f, 0.33f, 0.22f);
      s.Lamps(2.3f, -2.3f, 0.55f, 1.7f);
      s.Bumpers(2.3f, -2.3f, 0.3f, 1.7f);
      break;
    }
    case 17: {  // an orange pickup with a load in the back
      vec4 orange{0.93f, 0.45f, 0.15f, 1};
      CarSpec c;
      c.length = 4.3f;
      c.width = 1.6f;
      c.wheel = 0.36f;
      c.bottom = 0.32f;
      c.belt = 0.9f;
      c.top = 1.5f;
      c.bonnet = 1.1f;
      c.boot = 1.75f;
      c.rakeR = 0.04f;
      c.rakeF = 0.32f;
      c.overhang = 0.75f;
      c.body = orange;
      BuildCar(s, c);
      s.Box({-1.35f, 0.85f, 0}, {1.5f, 0.06f, 1.4f}, kInterior);  // the open bed
      s.Box({-1.4f, 1.02f, -0.2f}, {0.7f, 0.3f, 0.55f}, {0.72f, 0.54f, 0.33f, 1});  // crates
      s.Box({-1.0f, 1.0f, 0.35f}, {0.5f, 0.26f, 0.45f}, {0.62f, 0.46f, 0.28f, 1});
      break;
    }
    case 18: {  // a low red sports coupe with a spoiler
      CarSpec c;
      c.length = 3.9f;
      c.width = 1.55f;
      c.wheel = 0.3f;
      c.bottom = 0.16f;
      c.belt = 0.6f;
      c.top = 0.98f;
      c.bonnet = 1.35f;
      c.boot = 0.55f;
      c.rakeF = 0.6f;
      c.rakeR = 0.55f;
      c.noseDrop = 0.2f;
      c.body = {0.8f, 0.08f, 0.1f, 1};
      BuildCar(s, c);
      s.Box({-1.85f, 0.78f, 0}, {0.28f, 0.04f, 1.45f}, kBlack);
      for (float z : {-1.0f, 1.0f}) s.Box({-1.85f, 0.68f, z * 0.55f}, {0.06f, 0.16f, 0.05f}, kBlack);
      break;
    }
    default: return nullptr;
  }
  return s.Finish("v" + std::to_string(id));
}

}  // namespace

const char* VehicleModels::Name(int id) {
  static const char* names[kCount] = {"hatchback",   "city bus",   "coach",         "saloon",   "family hatchback",
                                      "double-decker", "school bus", "tour coach",  "taxi",     "shuttle bus",
                                      "estate car",  "city car",   "ice-cream van", "SUV",      "tractor",
                                      "delivery van", "pickup",    "sports coupe"};
  return id >= 1 && id <= kCount ? names[id - 1] : "";
}

std::shared_ptr<platform::Mesh> VehicleModels::Body(int id) {
  if (id < 1 || id > kCount) return nullptr;
  static std::array<std::shared_ptr<platform::Mesh>, kCount> meshes;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  auto& m = meshes[static_cast<size_t>(id - 1)];
  if (!m) m = Make(id);
  return m;
}

platform::GameObject* VehicleModels::Build(int id) {
  auto mesh = Body(id);
  platform::GameObject* g = platform::GameObject::Create("v" + std::to_string(id));
  if (!mesh) return g;
  g->AddComponent<platform::MeshRenderer>(mesh);
  const platform::Bounds& b = mesh->bounds();
  platform::GameObject* shadow = platform::GameObject::Create("Shadow", &g->transform());
  shadow->transform().SetLocalPosition({b.center.x, 0.02f, b.center.z});
  shadow->transform().SetLocalScale({b.size().x * 1.25f, 1.0f, b.size().z * 1.1f});
  shadow->AddComponent<platform::MeshRenderer>(PropParts::Shadow(0.5f, 0.5f, 0.32f), PropParts::ShadowMaterial());
  return g;
}

void VehicleModels::RegisterTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (int id = 1; id <= kCount; ++id)
    platform::Prefab::Register("v" + std::to_string(id), [id] { return Build(id); });
  // Templates by address: the address is the template's name.
  platform::Addressables::RegisterLoader<platform::Prefab>(
      [](const std::string& address) { return platform::Prefab::Find(address); });
}

}  // namespace game
