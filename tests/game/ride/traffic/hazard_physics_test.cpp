// The hazards against the real bike: what crushes the rider or a trailer and what does not,
// boost pads, camera areas, breakable things and a ride round a loop.
#include <gtest/gtest.h>

#include "game/ride/controller/game_controller.h"
#include "game/ride_test_env.h"
#include "game/ride/road/section_props.h"
#include "game/ride/scenery/wind_turbine.h"
#include "game/ride/traffic/boost.h"
#include "game/ride/traffic/camera_area.h"
#include "game/ride/traffic/crane.h"
#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/loop.h"
#include "game/ride/traffic/send_collision.h"
#include "game/ride/traffic/smashable.h"
#include "game/ride/traffic/traffic_props.h"
#include "game/ride/traffic/hazard_test_env.h"
#include "platform/assets/addressables.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_processing.h"

namespace {

using game::Bike;
using game::RideLab;

class HazardRide : public ride_test::RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    game::RegisterRideProps();
    game::Crush::Reset();
    platform::Addressables::SetDeterministic(true);
  }
  void TearDown() override {
    platform::Input::Reset();  // no finger left on the pedal
    platform::Addressables::CancelAll();
    platform::Addressables::SetDeterministic(false);
    game::Crush::Reset();
    game::GameController::currentCameraArea.reset();
    RideTest::TearDown();
  }
  platform::GameObject* Build(const std::string& type, glm::vec3 at, nlohmann::json fields = nlohmann::json::object()) {
    if (!parent_) parent_ = platform::GameObject::Create("Section");  // again after a fresh start
    game::SectionTemplate::Prop p;
    p.type = type;
    p.position = at;
    p.fields = std::move(fields);
    platform::GameObject* g = platform::GameObject::Create(type, &parent_->transform());
    g->transform().SetLocalPosition(at);
    EXPECT_TRUE(game::SectionProps::Build(*g, p, "test", true)) << type;
    return g;
  }
  void Frame() {
    RideTest::Frame();
    sounds.Look();
  }
  void Seconds(float s) {
    for (int n = static_cast<int>(s / kDt + 0.5f); n > 0; --n) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int n = static_cast<int>(seconds / kDt); n > 0 && !done(); --n) Frame();
    return done();
  }
  int TrailersCrushed() const {
    int n = 0;
    for (auto& t : bike->trailers) n += t && t->crushed();
    return n;
  }

  hazard_test::SoundCounter sounds;

 private:
  platform::Ref<platform::GameObject> parent_;
};

// Each crushing hazard, set to close the lane where the bike stands.
TEST_F(HazardRide, EveryCrushingHazardCrushesTheRiderInItsLane) {
  struct Case {
    const char* type;
    float x;
    nlohmann::json fields;
    const char* kind;
  } cases[] = {
      {"Car", 0.0f, {{"startTime", 0.45}, {"vehicle", "v4"}}, "car"},
      {"Train", 0.0f, {{"start", 0.36}, {"speed", 0.1}}, "train"},
      {"CarRoundabout", -3.4f, {{"speed", 0.5}}, "roundabout"},  // its right side at x 0, live at 0.9 s
      {"Windmill", 0.0f, {{"phase", 0.985}, {"speed", 0.1}}, "windmill"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.type);
    StartFlat(3);
    game::Crush::Reset();
    Seconds(0.5f);
    ASSERT_FALSE(bike->dead);
    Build(c.type, {c.x, 0, 0}, c.fields);
    EXPECT_TRUE(RunUntil([&] { return bike->dead; }, 1.5f));
    EXPECT_EQ(game::Crush::lastCause(), c.kind);
  }
}

TEST_F(HazardRide, ACrossingBehindTheRiderCrushesOnlyTheTrailerItCatches) {
  StartFlat(3);
  Seconds(0.5f);
  // The first trailer hangs about a unit behind the rider.
  Build("Car", {-1.5f, 0, 0}, {{"startTime", 0.46}, {"vehicle", "v5"}});
  Seconds(1.0f);
  EXPECT_FALSE(bike->dead);
  EXPECT_EQ(TrailersCrushed(), 1);
  EXPECT_EQ(game::Crush::trailersCrushed(), 1);
}

TEST_F(HazardRide, AVehicleAwayFromTheLaneLetsTheBikeBe) {
  StartFlat(3);
  Seconds(0.5f);
  Build("Car", {0, 0, 0}, {{"startTime", 0.6}, {"loopDuration", 20.0}, {"vehicle", "v2"}});
  Build("Train", {0, 0, 0}, {{"start", 0.63}, {"speed", 0.05}, {"delay", 30.0}});
  Seconds(3.0f);
  EXPECT_FALSE(bike->dead);
  EXPECT_EQ(TrailersCrushed(), 0);
}

TEST_F(HazardRide, ABoostPadBoostsOnceAndAPadTouchedDuringTheBoostDoesNothing) {
  StartFlat();
  platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>()->gameObject()->tag = "MainCamera";
  Seconds(1.2f);  // in the first second of a ride no boost can run anyway
  platform::GameObject* first = Build("Boost", {0, 0, 0});
  Frame();
  Frame();
  auto* pad = first->GetComponent<game::Boost>();
  EXPECT_EQ(pad->boosts(), 1);
  EXPECT_TRUE(bike->boosting());
  platform::GameObject* second = Build("Boost", {0.2f, 0, 0});
  Frame();
  Frame();
  EXPECT_EQ(second->GetComponent<game::Boost>()->boosts(), 0);
  EXPECT_EQ(sounds.Count(pad->soundEffect), 1);
  // The flash: the arrows, the glow and the ride's grading come back down over 0.35 s.
  float brightness = pad->boost->materials[1]->GetFloat("_Brightness");
  EXPECT_GT(brightness, 0.3f);
  EXPECT_LT(brightness, 1.0f);
  EXPECT_GT(bike->postProcessing()->brightness, 5.0f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(pad->boost->materials[1]->GetFloat("_Brightness"), 0.0f);
  EXPECT_FLOAT_EQ(pad->glow->material()->GetColor("_TintColor").a, 0.0f);
  EXPECT_FLOAT_EQ(bike->postProcessing()->brightness, 0.0f);
  EXPECT_FLOAT_EQ(second->GetComponent<game::Boost>()->glow->material()->GetColor("_TintColor").a, 0.0f);
}

TEST_F(HazardRide, ACameraAreaFollowsTheRiderBodyAndNothingElse) {
  StartFlat(3);
  // An area the rider rides through, and one so low only the wheels and trailers reach it.
  platform::GameObject* area = Build("CameraArea", {4, 0, 0}, {{"area", {2.0, 3.0}}, {"size", 9.0}});
  Build("CameraArea", {9, 0, 0}, {{"area", {3.0, 0.4}}});
  RideLab::Press();
  bool wasIn = false, outAgain = false;
  for (int f = 0; f < 400 && bike->player()->position().x < 13.0f; ++f) {
    Frame();
    float x = bike->player()->position().x;
    bool inside = x > 3.2f && x < 4.8f;
    if (inside) {
      EXPECT_EQ(game::GameController::currentCameraArea.get(), area->GetComponent<game::CameraArea>()) << x;
    }
    if (x > 5.6f) {
      EXPECT_FALSE(game::GameController::currentCameraArea) << x;
    }
    wasIn |= inside;
    outAgain |= x > 11.0f;
  }
  EXPECT_TRUE(wasIn);
  EXPECT_TRUE(outAgain) << "the bike rode past the low area";
}

TEST_F(HazardRide, ACrateIsSmashedOnceByTheBikeAndThenNoLongerBlocksIt) {
  StartFlat(3);
  platform::GameObject* prop = Build("Smashable", {3, 0, 0}, {{"kind", "crate"}});
  Seconds(0.5f);
  auto* crate = prop->GetComponentInChildren<game::Smashable>();
  ASSERT_TRUE(crate);
  EXPECT_FALSE(crate->smashed()) << "resting on the road does not smash it";
  int shows = 0;
  auto show = crate->onSmashed;
  crate->onSmashed = [&](game::Smashable& s, const platform::Collision2D& c) {
    ++shows;
    show(s, c);
  };
  RideLab::Press();
  ASSERT_TRUE(RunUntil([&] { return crate->smashed(); }, 4.0f));
  int obstacle = platform::LayerMask::NameToLayer("Obstacle"), debris = platform::LayerMask::NameToLayer("Debris");
  EXPECT_EQ(crate->gameObject()->layer, obstacle);
  Seconds(0.06f);
  EXPECT_EQ(crate->gameObject()->layer, obstacle) << "not before 0.1 s";
  Seconds(0.08f);
  EXPECT_EQ(crate->gameObject()->layer, debris);
  Seconds(2.0f);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(bike->dead);
  EXPECT_GT(bike->player()->position().x, 5.0f) << "the bike rode on through";
}

TEST_F(HazardRide, TheCraneLoadPushesButNeverCrushes) {
  StartFlat(3);
  Seconds(0.5f);
  // Lower the girder right onto the first trailer.
  platform::GameObject* g = Build("Crane", {-1.0f, 0, 0}, {{"speed", 0.3}, {"phase", 0.1}});
  auto* crane = g->GetComponent<game::Crane>();
  crane->animationMembers[1].endLocalPosition.y -= 0.75f;
  int touches = 0;
  crane->rigidbody2D->GetComponent<game::SendCollision>()->collisionEnterEvent.AddListener(
      [&](const platform::Collision2D& c) { touches += c.gameObject && c.gameObject->CompareTag("Trailer"); });
  Seconds(2.5f);
  EXPECT_GT(touches, 0);
  EXPECT_EQ(TrailersCrushed(), 0);
  EXPECT_TRUE(game::Crush::lastCause().empty());
}

TEST_F(HazardRide, AWindTurbineCatchesATrailerAndLeavesTheRider) {
  StartFlat(3);
  Seconds(0.5f);
  platform::GameObject* g = Build("WindTurbine", {-0.6f, 0, 0}, {{"turnSpeed", 200.0}, {"randomiseSpeed", false}});
  Seconds(2.5f);  // over a turn and a half: every blade passes low
  EXPECT_FALSE(bike->dead);
  EXPECT_GE(TrailersCrushed(), 1);
  // The rider stood in the sweep of the blades' triggers all along.
  auto* turbine = g->GetComponent<game::WindTurbine>();
  EXPECT_GT(turbine->reachTo(), bike->player()->position().x);
}

TEST_F(HazardRide, TheBikeGoesRoundALoopAfterABoostPad) {
  auto road = RideLab::Flat(-20, 200);
  float dropH = getenv("DROP") ? atof(getenv("DROP")) : 0.0f;
  for (auto& p : road)
    if (p.x > 3.0f) p.y -= p.x > 8.0f ? dropH : dropH * 0.5f * (1.0f - std::cos(3.14159f * (p.x - 3.0f) / 5.0f));
  Start(getenv("PIZZAS") ? atoi(getenv("PIZZAS")) : 3, getenv("ITEMS") ? atoi(getenv("ITEMS")) : 2, road);
  // The pad a couple of units before the loop, as the sections place them.
  platform::GameObject* g = Build("Loop", {14, -dropH, 0}, {{"radius", getenv("LOOP_R") ? atof(getenv("LOOP_R")) : 1.5}});
  Build("Boost", {getenv("PAD_X") ? static_cast<float>(atof(getenv("PAD_X"))) : 11.6f, -dropH, 0});
  if (getenv("PAD2_X")) Build("Boost", {static_cast<float>(atof(getenv("PAD2_X"))), -dropH, 0});
  if (getenv("PAD3_X")) Build("Boost", {static_cast<float>(atof(getenv("PAD3_X"))), -dropH, 0});
  auto* loop = g->GetComponent<game::Loop>();
  RideLab::Press();
  float top = -1e9f;
  platform::LogCapture hits;
  bool done = RunUntil([&] {
    top = std::max(top, bike->player()->position().y + dropH);
    return bike->dead || bike->player()->position().x > 21.0f;
  }, 15.0f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(bike->dead);
  EXPECT_GT(top, 2.0f) << "it went up and over";
  EXPECT_EQ(loop->stage(), 1);
  EXPECT_TRUE(loop->colliderDown->activeSelf());
  EXPECT_FALSE(loop->colliderUp->activeSelf());
  EXPECT_EQ(RideLab::LostPizzas(*bike), 0);
  if (getenv("LOOP_TRACE")) {
    printf("top %.2f dead %d lost %d\n", top, bike->dead, RideLab::LostPizzas(*bike));
    for (auto& l : hits.lines())
      if (l.text.rfind("Hit", 0) == 0) printf("  %s\n", l.text.c_str());
  }
}

TEST_F(HazardRide, AFullTrainOfLiddedTrailersFollowsTheBikeRoundTheLoop) {
  // Three lidded trailers reach round the loop behind the rider: when he is over the top the
  // last of them is still climbing the far side, which only the way in holds, so the way in
  // stays until they have left it (the boxes used to rain down inside the loop).
  for (int items : {1, 2}) {  // three small trailers; a big one first
    SCOPED_TRACE(items);
    Start(9, items, RideLab::Flat(-20, 200));
    Build("Loop", {14, 0, 0}, {{"radius", 1.5}});
    Build("Boost", {11.6f, 0, 0});
    RideLab::Press();
    float top = -1e9f;
    EXPECT_TRUE(RunUntil([&] {
      top = std::max(top, bike->player()->position().y);
      return bike->dead || bike->player()->position().x > 21.0f;
    }, 15.0f));
    EXPECT_FALSE(bike->dead);
    EXPECT_GT(top, 2.0f) << "it went up and over";
    EXPECT_EQ(RideLab::LostPizzas(*bike), 0);
    platform::Input::Reset();
  }
}

TEST_F(HazardRide, ARiderTooSlowForTheLoopRollsBackAlongItsBottomOnTheRoad) {
  // Off a boost pad he lets go to brake and coasts into the loop too slowly to make it
  // round: he climbs the far side and rolls back along the bottom past the loop's middle.
  // The way in stays under him and his trailers all along, ready for his next try (it used
  // to go as he rolled back past the middle, and the trailers fell through the road and
  // were dragged along under it, upside down).
  Start(9, 1, RideLab::Flat(-20, 200));
  platform::GameObject* g = Build("Loop", {14, 0, 0}, {{"radius", 1.5}});
  Build("Boost", {11.6f, 0, 0});
  auto* loop = g->GetComponent<game::Loop>();
  RideLab::Press();
  bool letGo = false, inside = false, wayInAlways = true;
  float lowest = 1e9f, back = 1e9f, highest = -1e9f;
  for (int n = static_cast<int>(8.0f / kDt); n > 0 && !bike->dead; --n) {
    Frame();
    const glm::vec3 at = bike->player()->position();
    if (!letGo && at.x > 12.0f) {
      RideLab::Release();
      letGo = true;
    }
    highest = std::max(highest, at.y);
    if (at.x > 14.0f) inside = true;
    if (inside) back = std::min(back, at.x);
    wayInAlways = wayInAlways && loop->colliderUp->activeSelf() && !loop->colliderDown->activeSelf();
    for (auto& t : bike->trailers)
      if (t && t->trailerPhysics.wheel) lowest = std::min(lowest, t->trailerPhysics.wheel->position().y);
  }
  EXPECT_FALSE(bike->dead);
  EXPECT_TRUE(inside) << "never reached the loop";
  EXPECT_LT(back, 13.8f) << "he never rolled back past the loop's middle: the case is not ridden";
  EXPECT_LT(highest, 3.0f) << "he made it round";
  EXPECT_TRUE(wayInAlways);
  EXPECT_GT(lowest, 0.0f) << "a trailer fell through the road";
  EXPECT_EQ(loop->stage(), 0);
}

}  // namespace
