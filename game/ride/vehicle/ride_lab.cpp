/*
 * A bench for riding the bike on made-up roads with scripted input. The shape functions return
 * road points, StartRide resets the engine, lays the road and builds the bike, and a Finger
 * stepped along with the simulation presses and releases the pointer. The remaining functions only
 * read the ride: how far the trailers tilt, how many pizzas are left, and a hash for comparing
 * runs. StartRide changes the profile, so call UseScratchSave before it to keep the player's save
 * out of the ride.
 */
#include "game/ride/vehicle/ride_lab.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/bike_rig.h"
#include "game/ride/vehicle/trailer.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {

std::vector<glm::vec2> RideLab::Flat(float from, float to, float step) {
  std::vector<glm::vec2> p;
  for (float x = from; x < to; x += step) p.push_back({x, 0.0f});
  p.push_back({to, 0.0f});
  return p;
}

// `height` is measured from trough to crest. With height 1 and wavelength 8, the road is at 1 four
// units after flatStart and back at 0 after eight. The cosine starts with zero slope, so the flat
// part runs into the first hill without a kink.
std::vector<glm::vec2> RideLab::Rolls(float from, float to, float height, float wavelength, float flatStart) {
  std::vector<glm::vec2> p;
  const float step = 0.25f;
  // The small slack keeps the last point when rounding lands just past `to`.
  for (float x = from; x <= to + 1e-4f; x += step) {
    float s = x - flatStart;
    float y = s <= 0.0f ? 0.0f : height * 0.5f * (1.0f - std::cos(s / wavelength * 6.2831853f));
    p.push_back({x, y});
  }
  return p;
}

// `width` is one side of the triangle, not its base: at 10 with width 1, the road rises to its
// peak at 11 and is flat again from 12. `to` must lie beyond that foot for the points to keep
// running forward.
std::vector<glm::vec2> RideLab::Bump(float from, float to, float at, float height, float width) {
  std::vector<glm::vec2> p;
  for (float x = from; x < at; x += 0.5f) p.push_back({x, 0.0f});
  p.push_back({at, 0.0f});
  p.push_back({at + width, height});
  p.push_back({at + 2.0f * width, 0.0f});
  for (float x = at + 2.0f * width + 0.5f; x < to; x += 0.5f) p.push_back({x, 0.0f});
  p.push_back({to, 0.0f});
  return p;
}

platform::GameObject* RideLab::BuildRoad(const std::vector<glm::vec2>& points, bool withModel) {
  auto* road = platform::GameObject::Create("Lab Road");
  road->layer = platform::LayerMask::NameToLayer("Road");
  auto* edge = road->AddComponent<platform::EdgeCollider2D>();
  edge->points = points;
  edge->oneSided = true;  // solid from above only, as the game's road is (ColliderFromCurve)
  edge->friction = 0.8f;
  if (withModel) {
    platform::MeshBuilder b;
    b.SetColor({0.42f, 0.43f, 0.48f, 1.0f}).AddPathExtrusion(points, 0.35f, 3.0f, 0.0f);
    b.SetColor({0.95f, 0.95f, 0.9f, 1.0f});
    // Kerb along the near edge and a dashed centre line.
    b.Push({0.0f, 0.0f, -1.45f}).AddPathExtrusion(points, 0.08f, 0.1f, 0.5f);
    b.Pop();
    std::vector<glm::vec2> dash;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // Two segments painted, two left bare, so the length of a dash follows the spacing of the
      // points: 1 unit on a road with points every 0.5.
      if (i % 4 < 2) {
        dash = {points[i] + glm::vec2(0, 0.004f), points[i + 1] + glm::vec2(0, 0.004f)};
        b.Push({0.0f, 0.0f, 0.6f}).AddPathExtrusion(dash, 0.012f, 0.08f, 0.5f);
        b.Pop();
      }
    }
    b.SetColor({0.5f, 0.76f, 0.36f, 1.0f});
    std::vector<glm::vec2> ground;
    for (auto& p : points) ground.push_back(p - glm::vec2(0.0f, 0.3f));
    b.Push({0.0f, 0.0f, 4.0f}).AddPathExtrusion(ground, 2.5f, 5.0f, 0.0f);
    b.Pop();
    b.Push({0.0f, 0.0f, -3.5f}).AddPathExtrusion(ground, 2.5f, 4.0f, 0.0f);
    b.Pop();
    road->AddComponent<platform::MeshRenderer>(b.Build("Lab Road"));
  }
  return road;
}

void RideLab::UseScratchSave() {
  static std::filesystem::path dir = [] {
    // The process id keeps runs going on at the same time in separate folders. The folder is
    // chosen once, so later calls return to the same one.
    auto d = std::filesystem::temp_directory_path() / ("pizza-ride-lab-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  platform::PlayerPrefs::SetDirectory(dir);
  // Comes after the directory change, so the profile is read from the scratch folder.
  SaveData::Reload();
}

Bike* RideLab::StartRide(const Ride& ride, const std::vector<glm::vec2>& road, bool withModels) {
  // The reset comes first so nothing from an earlier ride carries over, and the scene is loaded
  // before any object is created in it. The profile and the order are set before the bike is
  // built, because its trailers are loaded from them.
  platform::Engine::Reset();
  platform::SceneManager::Register(ride.name, [] {});
  platform::SceneManager::LoadSceneNow(ride.name);
  platform::Screen::SetSize(540, 960);
  SaveData::profile().trailerItemsPurchased = ride.trailerItems;
  // A negative pizza count is treated as an empty order.
  Orders::currentOrder = std::make_shared<SaveData::Order>(
      std::vector<Pizza::Type>(static_cast<size_t>(std::max(0, ride.pizzas)), Pizza::Type::margherita));
  // The lab's road is complete from the start, so the bike has nothing to wait for. The empty
  // reload below leaves the scene standing when the bike asks for a new ride.
  Bike::roadReady = [] { return true; };
  Bike::reloadRide = [] {};
  BuildRoad(road, withModels);
  return BikeRig::Build(ride.start);
}

void RideLab::SetSpeed(Bike& bike, float speed) {
  constexpr float kDeg = 57.2957795f;
  for (auto* rb : bike.gameObject()->GetComponentsInChildren<platform::Rigidbody2D>(false)) {
    if (rb->bodyType() != platform::RigidbodyType2D::Dynamic) continue;
    rb->SetVelocity({speed, 0.0f});
    auto* c = rb->GetComponent<platform::CircleCollider2D>();
    // A circle that shares its body with a polygon is not a wheel and must not be set spinning.
    if (c && c->radius > 0.0f && !rb->GetComponent<platform::PolygonCollider2D>())  // a wheel
      rb->SetAngularVelocity(-speed / c->radius * kDeg);
    else
      rb->SetAngularVelocity(0.0f);
  }
}

// Press and Release use the same point, so the pointer does not move during a hold.
void RideLab::Press() { platform::Input::FeedPointerDown({270.0f, 200.0f}); }
void RideLab::Release() { platform::Input::FeedPointerUp({270.0f, 200.0f}); }

RideLab::Finger::~Finger() {
  // Lets go when the Finger is destroyed in mid-press, so the pointer is not left down for the
  // next ride.
  if (holding_) Release();
}

void RideLab::Finger::Step(const Bike& bike, float dt) {
  bool hold;
  if (style_ == Style::human) {
    float speed = bike.bikePhysics.frame ? glm::length(bike.bikePhysics.frame->velocity()) : 0.0f;
    // The release time is only renewed while pressing, so the pause lasts one second even if the
    // bike stays fast. Passing 6 at t = 5 means no press until t = 6; if the speed is still above
    // 6 then, the press lasts a single step.
    if (holding_ && speed > 6.0f) releasedAt_ = t_;
    hold = t_ - releasedAt_ >= 1.0f;
  } else if (style_ == Style::flatOut) {
    hold = true;
  } else {
    // Presses for 1 second of every 1.5.
    hold = std::fmod(t_, 1.5f) < 1.0f;
  }
  if (hold && !holding_) Press();
  if (!hold && holding_) Release();
  holding_ = hold;
  t_ += dt;
}

namespace {

// Maps an angle to -180..180, since a body's rotation may count full turns: 350 becomes -10.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

// Calls f(trailer angle, angle of what it hangs on) for every active trailer, nearest first.
template <typename F>
void EachTrailer(const Bike& bike, F f) {
  // Starts from the bike's own angle. A skipped trailer leaves `ahead` alone, so the next one is
  // compared with the last one that counted.
  float ahead = bike.bikePhysics.frame ? bike.bikePhysics.frame->rotation() : 0.0f;
  for (const auto& ref : bike.trailers) {
    const Trailer* t = ref.get();
    if (!t || !t->gameObject()->activeInHierarchy() || !t->trailerPhysics.frame) continue;
    float a = t->trailerPhysics.frame->rotation();
    f(a, ahead);
    ahead = a;
  }
}

}  // namespace

float RideLab::SteepestTrailer(const Bike& bike) {
  float worst = 0.0f;
  EachTrailer(bike, [&](float a, float) { worst = std::max(worst, std::abs(Wrapped(a))); });
  return worst;
}

float RideLab::SteepestHitch(const Bike& bike) {
  float worst = 0.0f;
  // Wraps the difference, not the two angles: a trailer at 20 behind a bike at -15 gives 35, and
  // 370 behind 5 gives 5.
  EachTrailer(bike, [&](float a, float ahead) { worst = std::max(worst, std::abs(Wrapped(a - ahead))); });
  return worst;
}

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the exact bits with no tolerance, so the smallest drift changes the result, and 0 and
  // -0 count as different.
  void F(float f) { Bytes(&f, sizeof f); }
  void B(bool v) {
    unsigned char c = v ? 1 : 0;
    Bytes(&c, 1);
  }
};

// Values are mixed in the order the bodies are found, so adding or reordering bodies changes the
// hash even if the motion is the same.
void HashBodies(Fnv& h, const platform::GameObject& g) {
  for (auto* rb : g.GetComponentsInChildren<platform::Rigidbody2D>(true)) {
    glm::vec2 p = rb->position(), v = rb->velocity();
    h.F(p.x);
    h.F(p.y);
    h.F(rb->rotation());
    h.F(v.x);
    h.F(v.y);
    h.F(rb->angularVelocity());
  }
}

}  // namespace

// Meant for comparing two runs of the same setup at the same step. Besides the motion it takes in
// the crash and skid flags, the lost boxes, and the order's dropped pizzas, which are picked at
// random and so also show a difference in the random sequence.
uint64_t RideLab::StateHash(const Bike& bike) {
  Fnv h;
  HashBodies(h, *bike.gameObject());
  if (bike.ragdoll) HashBodies(h, *bike.ragdoll);
  h.B(bike.dead);
  h.B(bike.skidding());
  for (const auto& ref : bike.trailers)
    if (const Trailer* t = ref.get())
      for (const auto& p : t->pizzas)
        if (p) h.B(p->dead);
  if (Orders::currentOrder)
    for (bool lost : Orders::currentOrder->droppedPizzas) h.B(lost);
  return h.h;
}

// Counts the boxes that fell, by their own flag. KillPizza ignores inactive boxes, so it never
// adds an unloaded one to this count.
int RideLab::LostPizzas(const Bike& bike) {
  int n = 0;
  for (const auto& ref : bike.trailers)
    if (const Trailer* t = ref.get())
      for (const auto& p : t->pizzas)
        if (p && p->dead) ++n;
  return n;
}

int RideLab::AlivePizzas(const Bike& bike) {
  int n = 0;
  for (const auto& ref : bike.trailers)
    if (const Trailer* t = ref.get()) n += t->AlivePizzaCount();
  return n;
}

}  // namespace game
