#pragma once
// A test track for the bike, shared by the tuning tool (tools/ride_lab.cpp), the tests and
// the benchmark: a road built from a point list (flat, gentle rolls, a hard bump), a ride
// with a chosen order and shop state, one-finger input in the lower half of the screen, and
// a hash of the whole vehicle's state for determinism checks. Not used by the game itself.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

class Bike;

class RideLab {
 public:
  // Road shapes, as points running towards +x (y is the road surface).
  static std::vector<glm::vec2> Flat(float from, float to, float step = 0.5f);
  // Flat up to x = `flatStart`, then waves of the given height (peak to trough) and wavelength.
  static std::vector<glm::vec2> Rolls(float from, float to, float height, float wavelength, float flatStart = 8.0f);
  // Flat with a bump at `at`: up `height` over `width`, down again over `width`.
  static std::vector<glm::vec2> Bump(float from, float to, float at, float height, float width);
  // The road: a chain collider on the "Road" layer, and its model when `withModel`.
  static platform::GameObject* BuildRoad(const std::vector<glm::vec2>& points, bool withModel = true);

  struct Ride {
    int pizzas = 9;
    int trailerItems = 2;  // 0: no lids; 2: lids and a big first trailer; 4: two big; 6: three
    glm::vec3 start{0.0f};
    std::string name = "RideLab";
  };
  // A fresh engine and scene (no level builder), an empty save of its own, the order and the
  // shop state of `ride`, and the bike at the start. The bike appears on the first frame.
  static Bike* StartRide(const Ride& ride, const std::vector<glm::vec2>& road, bool withModels = true);
  // Keeps the profile away from the player's own save (tools and benchmarks).
  static void UseScratchSave();

  // Sets the whole vehicle rolling forward at `speed` (every body, the wheels spinning to
  // match): a way to reach speeds the pedals alone do not give on the flat.
  static void SetSpeed(Bike& bike, float speed);

  // One finger in the lower half of a 540 x 960 screen.
  static void Press();
  static void Release();

  // A scripted player's finger, stepped once per frame before it: a "human" holds on and
  // lets go for a second whenever the bike is faster than 6 units per second (letting go is
  // the only brake); "stop and go" holds for a second and lets go for half a second; "flat
  // out" never lets go.
  class Finger {
   public:
    enum class Style { human, stopAndGo, flatOut };
    explicit Finger(Style style) : style_(style) {}
    ~Finger();
    void Step(const Bike& bike, float dt);
    bool holding() const { return holding_; }

   private:
    Style style_;
    bool holding_ = false;
    float t_ = 0.0f, releasedAt_ = -10.0f;
  };

  // The trailers' worst tilts this moment (degrees): from level, and against what each one
  // hangs on (the bike's frame or the trailer before it). Active trailers only.
  static float SteepestTrailer(const Bike& bike);
  static float SteepestHitch(const Bike& bike);

  // Positions, angles and velocities of every body of the vehicle, the pizzas' lost flags and
  // the order's dropped flags, hashed.
  static uint64_t StateHash(const Bike& bike);
  static int LostPizzas(const Bike& bike);
  static int AlivePizzas(const Bike& bike);
};

}  // namespace game
