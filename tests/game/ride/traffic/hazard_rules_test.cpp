// The timing rules of the traffic and set pieces, frame by frame, with a stand-in rider:
// when the lane colliders are on, what sounds play, what the forecasts the autopilot reads
// say, and the smaller pieces (camera area wiring, loop stages, the crane's poses).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/ride/scenery/windmill.h"
#include "game/ride/traffic/car.h"
#include "game/ride/traffic/car_roundabout.h"
#include "game/ride/traffic/crane.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/loop.h"
#include "game/ride/traffic/passing_sound.h"
#include "game/ride/traffic/send_collision.h"
#include "game/ride/traffic/train.h"
#include "game/ride/traffic/vehicle_models.h"
#include "game/ride/traffic/hazard_test_env.h"
#include "platform/assets/prefab.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace {

using game::Car;
using hazard_test::TimedTest;

TEST(VehicleTable, RollsEachVehicleAsOftenAsItsWeight) {
  const std::map<int, float> weights = {{1, 1}, {2, 2},  {3, 1},  {4, 3},  {5, 5},  {6, 1},  {7, 1},  {8, 1},  {9, 1},
                                        {10, 1}, {11, 5}, {12, 5}, {13, 1}, {14, 5}, {15, 1}, {16, 3}, {17, 3}, {18, 3}};
  platform::Random::InitState(77u);
  const int n = 176000;  // 4000 rolls per unit of weight (the weights add up to 44)
  std::map<int, int> counts;
  for (int k = 0; k < n; ++k) ++counts[Car::VehicleTable().Roll()];
  for (auto [id, w] : weights) {
    double expected = n * w / 44.0;
    EXPECT_NEAR(counts[id] / expected, 1.0, 0.08) << "vehicle " << id;
  }
  EXPECT_EQ(counts.size(), 18u);
}

TEST(VehicleTable, HeavyVehiclesAreTheBusesAndCoachesAndEveryTemplateIsThere) {
  game::VehicleModels::RegisterTemplates();
  for (int id = 1; id <= 18; ++id) {
    SCOPED_TRACE(id);
    bool heavy = id == 2 || id == 3 || id == 6 || id == 7 || id == 8 || id == 10;
    EXPECT_EQ(Car::IsHeavyVehicle(id), heavy);
    EXPECT_EQ(Car::VehicleAddress(id), "v" + std::to_string(id));
    auto prefab = platform::Prefab::Find(Car::VehicleAddress(id));
    ASSERT_TRUE(prefab);
    testing_support::FrameDriver driver;
    platform::GameObject* v = prefab->Instantiate();
    auto* body = v->GetComponent<platform::MeshRenderer>();
    ASSERT_TRUE(body) << "the first renderer is the body";
    glm::vec3 size = body->bounds().size();
    // Long along z (the crossing's depth axis), on the ground, a sensible size.
    EXPECT_GT(size.z, size.x);
    EXPECT_NEAR(body->bounds().min().y, 0.0f, 0.02f);
    EXPECT_GT(size.z, heavy ? 5.5f : 2.4f);
    EXPECT_LT(size.z, heavy ? 10.0f : 5.0f);
  }
  EXPECT_FALSE(Car::IsHeavyVehicle(0));
}

class CarCrossing : public TimedTest {};

TEST_F(CarCrossing, TheColliderIsOnOnlyWhileTheVehicleIsInTheLane) {
  platform::GameObject* g = Build("Car", {10, 0, 0}, {{"vehicle", "v4"}, {"startTime", 0.0}});
  auto* car = g->GetComponent<Car>();
  auto* lane = g->GetComponent<platform::BoxCollider2D>();
  int on = 0, frames = 0;
  for (int f = 0; f < 60 * 15; ++f) {
    Frame();
    platform::GameObject* v = car->car.get();
    if (!v) continue;
    float half = v->GetComponent<platform::MeshRenderer>()->bounds().size().z * 0.5f;
    float z = std::fabs(v->transform().localPosition().z);
    // The rule looks at where the vehicle was at the start of the step; it moves 0.17 a frame.
    if (z > half + 0.5f) {
      EXPECT_FALSE(lane->enabled()) << "z " << z << " frame " << f;
    }
    if (z < half - 0.5f) {
      EXPECT_TRUE(lane->enabled()) << "z " << z << " frame " << f;
    }
    on += lane->enabled();
    ++frames;
  }
  // In the lane for a few tenths of each 5 s loop, not more.
  EXPECT_GT(on, 0);
  EXPECT_LT(on, frames / 6);
}

TEST_F(CarCrossing, ANewVehicleTakesOverEachLoopWhereTheOldOneWas) {
  platform::GameObject* g = Build("Car", {10, 0, 0}, {{"vehicle", "v12"}, {"startTime", 0.9}});
  auto* car = g->GetComponent<Car>();
  Frame();
  Frame();  // the set-up's pick arrives
  platform::Ref<platform::GameObject> first = car->car;
  ASSERT_TRUE(first);
  EXPECT_NE(first->name, "v12") << "the content's vehicle gave way to the first pick";
  Seconds(0.6f);  // past the end of the loop: another pick
  ASSERT_TRUE(car->car);
  EXPECT_FALSE(first) << "the old vehicle is gone";
  EXPECT_EQ(car->car->transform().parent(), &g->transform());
  EXPECT_EQ(car->car->name, Car::VehicleAddress(car->id()));
  float z = car->car->transform().localPosition().z;
  EXPECT_NEAR(z, 25.0f - 50.0f * car->time(), 0.5f);
}

TEST_F(CarCrossing, TheFirstCrossingIsSilentAndEachLaterOnePlaysOnce) {
  platform::GameObject* g = Build("Car", {10, 0, 0}, {{"startTime", 0.0}});
  ride->rider = {10, 1, 0};
  auto* car = g->GetComponent<Car>();
  Seconds(4.9f);
  EXPECT_EQ(sounds.Count(car->carPassing) + sounds.Count(car->busPassing), 0);
  Seconds(5.0f);
  EXPECT_EQ(sounds.Count(car->carPassing) + sounds.Count(car->busPassing), 1);
  Seconds(5.0f);
  EXPECT_EQ(sounds.Count(car->carPassing) + sounds.Count(car->busPassing), 2);
  // Out of earshot nothing plays.
  ride->rider = {30, 1, 0};
  Seconds(5.0f);
  EXPECT_EQ(sounds.Count(car->carPassing) + sounds.Count(car->busPassing), 2);
}

TEST(PassingSound, FullWithinFiveUnitsSilentFromTen) {
  struct Case {
    float d, volume;
  } cases[] = {{0, 1}, {5, 1}, {7.5f, 0.5f}, {10, 0}, {40, 0}};
  for (auto c : cases) EXPECT_FLOAT_EQ(game::PassingSound::Volume(c.d), c.volume) << c.d;
}

class TrainCrossing : public TimedTest {};


TEST_F(TrainCrossing, TheColliderIsOnlyOnWhileTheTrainIsOnTheCrossing) {
  platform::GameObject* g = Build("Train", {10, 0, 0}, {{"speed", 0.25}, {"delay", 2.0}, {"start", 0.0}});
  auto* train = g->GetComponent<game::Train>();
  auto* box = g->GetComponent<platform::BoxCollider2D>();
  int on = 0, n = 0;
  for (int f = 0; f < 60 * 12; ++f) {
    Frame();
    float i = train->i();
    EXPECT_EQ(box->enabled(), i > 0.375f && i < 0.62f) << "i " << i;
    on += box->enabled();
    ++n;
  }
  // (0.62 - 0.375) of a pass of 4 s, in every 6 s.
  EXPECT_NEAR(on / 60.0f, 2 * 0.245f * 4.0f, 0.1f);
}

TEST_F(TrainCrossing, TheTrainRunsFromOneHundredTwentyToMinusOneNinetyAndWaitsOffStage) {
  platform::GameObject* g = Build("Train", {10, 0, 0}, {{"speed", 0.5}, {"delay", 1.0}, {"start", 0.2}});
  auto* train = g->GetComponent<game::Train>();
  for (int f = 0; f < 60 * 5; ++f) {
    float i = train->i();
    Frame();  // places the model for the i it began with
    float x = train->train->transform().localPosition().x;
    EXPECT_NEAR(x, i < 0.0f ? 120.0f : 120.0f - 310.0f * std::min(i, 1.0f), 1e-3f) << "i " << i;
  }
}

TEST_F(TrainCrossing, TheFirstPassIsSilentAndEachLaterPassAnnouncesItselfOnce) {
  platform::GameObject* g = Build("Train", {10, 0, 0}, {{"speed", 0.5}, {"delay", 1.0}});  // begins mid-pass
  ride->rider = {10, 1, 0};
  auto* train = g->GetComponent<game::Train>();
  Seconds(0.95f);  // the first pass ends at 1 s
  Seconds(1.0f);   // waiting
  EXPECT_EQ(sounds.Count(train->soundEffect), 0);
  Seconds(0.2f);  // the second pass has begun
  EXPECT_EQ(sounds.Count(train->soundEffect), 1);
  Seconds(3.0f);  // through the second and into the third
  EXPECT_EQ(sounds.Count(train->soundEffect), 2);
}

class RoundaboutTest : public TimedTest {};

TEST_F(RoundaboutTest, AtOneTurnASecondEachSideIsLiveForAboutATenthOfASecond) {
  platform::GameObject* g = Build("CarRoundabout", {20, 0, 0}, {{"speed", 1.0}});
  auto* r = g->GetComponent<game::CarRoundabout>();
  // b = frac(t + 0.5): the car passes the left side at whole seconds and the right side at
  // the half seconds, each for 0.11 of a turn.
  float leftOn = 0, rightOn = 0;
  float leftCentre = 0, rightCentre = 0;
  const float dt = 1.0f / 60.0f;
  for (int f = 0; f < 60 * 4; ++f) {
    Frame();
    float t = platform::Time::timeSinceLevelLoad();
    float b = r->PhaseAt(t);
    EXPECT_EQ(r->colliderLeft->activeSelf(), b > 0.445f && b < 0.555f);
    EXPECT_EQ(r->colliderRight->activeSelf(), b > 0.945f || b < 0.055f);
    float yaw = r->graphic->transform().localEulerAngles().y, want = -360.0f * b;
    EXPECT_NEAR(std::remainder(yaw - want, 360.0f), 0.0f, 0.05f);
    if (r->colliderLeft->activeSelf()) {
      leftOn += dt;
      leftCentre += std::fabs(t - std::round(t)) * dt;
    }
    if (r->colliderRight->activeSelf()) {
      rightOn += dt;
      rightCentre += std::fabs(t - std::floor(t) - 0.5f) * dt;
    }
  }
  EXPECT_NEAR(leftOn / 4, 0.11f, 0.02f);
  EXPECT_NEAR(rightOn / 4, 0.11f, 0.02f);
  EXPECT_LT(leftCentre / leftOn, 0.04f);
  EXPECT_LT(rightCentre / rightOn, 0.04f);
}

// What the autopilot is told matches what happens: each hazard's forecast at t = 0 of its
// lane being blocked over the next seconds against the colliders as they then are.
TEST_F(TimedTest, ForecastsMatchWhatTheCollidersThenDo) {
  struct Case {
    const char* type;
    nlohmann::json fields;
  } cases[] = {
      {"Car", {{"startTime", 0.2}, {"vehicle", "v7"}, {"loopDuration", 3.0}}},
      {"Train", {{"speed", 0.3}, {"delay", 1.5}, {"start", 0.1}}},
      {"CarRoundabout", {{"speed", 0.4}}},
      {"Windmill", {{"speed", 0.3}, {"phase", 0.1}}},
  };
  float x = 10;
  for (auto& c : cases) {
    Build(c.type, {x, 0, 0}, c.fields);
    x += 15;
  }
  Frame();
  Frame();
  std::vector<game::Hazard*> hazards = game::Hazard::All();
  ASSERT_EQ(hazards.size(), 4u);
  // Forecast each 0.1 s over 6 s, for the whole reach of each hazard.
  std::vector<std::vector<bool>> said(hazards.size());
  for (size_t h = 0; h < hazards.size(); ++h)
    for (int k = 0; k < 60; ++k)
      said[h].push_back(hazards[h]->Blocks(k * 0.1f, hazards[h]->reachFrom(), hazards[h]->reachTo()));
  auto anyColliderOn = [](game::Hazard* h) {
    auto* c = dynamic_cast<platform::Component*>(h);
    for (auto* col : c->gameObject()->GetComponentsInChildren<platform::Collider2D>(false))
      if (col->enabled()) return true;
    return false;
  };
  std::vector<int> wrong(hazards.size(), 0);
  std::vector<bool> last(hazards.size(), false);
  for (int k = 0; k < 60; ++k) {
    for (size_t h = 0; h < hazards.size(); ++h) {
      bool actual = anyColliderOn(hazards[h]);
      // A frame or two either side of a change is fine: the colliders follow the steps.
      bool nearChange = (k > 0 && said[h][k] != said[h][k - 1]) || (k + 1 < 60 && said[h][k] != said[h][k + 1]);
      // A crossing's later vehicles are not picked yet: it may warn of a bus that turns out
      // to be a car, but it must never miss one.
      bool allowedAlarm = std::string(hazards[h]->hazardKind()) == "car" && said[h][k] && !actual;
      if (actual != said[h][k] && !nearChange && !allowedAlarm) ++wrong[h];
      last[h] = actual;
    }
    Seconds(0.1f);
  }
  for (size_t h = 0; h < hazards.size(); ++h) EXPECT_EQ(wrong[h], 0) << hazards[h]->hazardKind();
}

TEST_F(TimedTest, TheCraneLoadIsMovedKinematicallyUnderTheGirder) {
  platform::GameObject* g = Build("Crane", {20, 0, 0}, {{"speed", 0.25}, {"low", 0.9}});
  auto* crane = g->GetComponent<game::Crane>();
  ASSERT_TRUE(crane->rigidbody2D && crane->girder);
  EXPECT_TRUE(crane->rigidbody2D->isKinematic());
  float lowest = 1e9f;
  for (int f = 0; f < 60 * 4; ++f) {
    Frame();
    glm::vec3 girder = crane->girder->transform().position();
    glm::vec2 load = crane->rigidbody2D->position();
    // The body follows the girder in the physics steps, so it trails it by a frame's motion.
    EXPECT_NEAR(load.x, girder.x, 0.25f);
    EXPECT_NEAR(load.y, girder.y - game::Crane::kLoadDrop, 0.25f);
    lowest = std::min(lowest, load.y - 0.11f);
  }
  // Over a whole cycle it comes down to the height asked for.
  EXPECT_NEAR(lowest, 0.9f, 0.05f);
}

TEST(CraneMembers, PoseBetweenStartAndEndAndTheAuthoringAidsCopyThePose) {
  testing_support::FrameDriver driver;
  platform::GameObject* part = platform::GameObject::Create("Part");
  game::Crane::AnimationMember m;
  m.transform = part;
  part->transform().SetLocalPosition({1, 2, 3});
  part->transform().SetLocalEulerAngles({0, 10, 0});
  m.SuckStart();
  part->transform().SetLocalPosition({3, 0, 3});
  part->transform().SetLocalEulerAngles({0, 50, 0});
  m.SuckEnd();
  EXPECT_EQ(m.startLocalPosition, glm::vec3(1, 2, 3));
  EXPECT_NEAR(m.endLocalEulerAngles.y, 50.0f, 1e-3f);
  struct Case {
    float a;
    glm::vec3 position;
    float yaw;
  } cases[] = {{0, {1, 2, 3}, 10}, {0.5f, {2, 1, 3}, 30}, {1, {3, 0, 3}, 50}, {-1, {1, 2, 3}, 10}, {2, {3, 0, 3}, 50}};
  for (auto c : cases) {
    m.Apply(c.a);
    EXPECT_NEAR(glm::distance(part->transform().localPosition(), c.position), 0.0f, 1e-4f) << c.a;
    EXPECT_NEAR(part->transform().localEulerAngles().y, c.yaw, 0.3f) << c.a;
  }
}

TEST(CraneCurve, RepeatsOverItsKeys) {
  game::Crane crane;
  crane.animationCurve = Zenn::AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}};
  for (float t : {0.25f, 0.5f, 0.8f}) {
    EXPECT_NEAR(crane.CurveAt(t + 1), crane.CurveAt(t), 1e-5f);
    EXPECT_NEAR(crane.CurveAt(t + 7), crane.CurveAt(t), 1e-4f);
  }
}

TEST_F(TimedTest, TheLoopSwitchesToItsWayDownOnceTheRiderGoesBackOverTheTop) {
  // The loop's radius is 1.5 and its foot at y 0: its middle is at 1.5.
  platform::GameObject* g = Build("Loop", {20, 0, 0});
  auto* loop = g->GetComponent<game::Loop>();
  float x = g->transform().position().x;
  auto upOn = [&] { return loop->colliderUp->activeSelf(); };
  auto downOn = [&] { return loop->colliderDown->activeSelf(); };
  struct Step {
    float riderX, riderY;
    int stage;
    bool up, down;
  } steps[] = {
      {x - 5, 0.6f, 0, true, false},  // on the way in
      {x - 0.2f, 0.6f, 0, true, false},
      {x + 1.0f, 1.0f, 1, true, false},  // up the far side
      {x + 0.3f, 0.7f, 1, true, false},  // too slow: rolling back down it
      {x - 0.5f, 0.6f, 0, true, false},  // back along the bottom: the way in stays
      {x - 2.0f, 0.6f, 0, true, false},
      {x + 1.0f, 1.0f, 1, true, false},  // up the far side again
      {x + 0.3f, 2.6f, 1, true, false},  // still on the far side, near the top
      {x - 0.5f, 2.6f, 1, false, true},  // over the top, backwards: the way down
      {x - 1.2f, 1.0f, 1, false, true},  // coming down the near side
      {x + 2.0f, 0.6f, 1, false, true},  // out of the loop: it stays so
      {x - 1.0f, 0.6f, 1, false, true},
  };
  for (auto s : steps) {
    ride->rider = {s.riderX, s.riderY, 0};
    Frame();
    EXPECT_EQ(loop->stage(), s.stage) << s.riderX - x;
    EXPECT_EQ(upOn(), s.up) << s.riderX - x;
    EXPECT_EQ(downOn(), s.down) << s.riderX - x;
  }
}

TEST(SendCollisionTest, PassesEveryContactPhaseToItsListeners) {
  testing_support::FrameDriver driver(0.02f);
  platform::GameObject* ground = platform::GameObject::Create("Ground");
  ground->AddComponent<platform::BoxCollider2D>()->size = {20, 1};
  platform::GameObject* box = platform::GameObject::Create("Box");
  box->transform().SetPosition({0, 1, 0});
  auto* body = box->AddComponent<platform::Rigidbody2D>();
  box->AddComponent<platform::BoxCollider2D>()->size = {1, 1};
  auto* send = ground->AddComponent<game::SendCollision>();
  int enter = 0, stay = 0, exit = 0;
  platform::GameObject* other = nullptr;
  send->collisionEnterEvent.AddListener([&](const platform::Collision2D& c) {
    ++enter;
    other = c.gameObject;
  });
  send->collisionStayEvent.AddListener([&](const platform::Collision2D&) { ++stay; });
  send->collisionExitEvent.AddListener([&](const platform::Collision2D&) { ++exit; });
  for (int f = 0; f < 30; ++f) driver.Frame();
  EXPECT_EQ(enter, 1);
  EXPECT_GT(stay, 10);
  EXPECT_EQ(other, box);
  body->SetPosition({0, 5});
  body->SetVelocity({0, 0});
  for (int f = 0; f < 3; ++f) driver.Frame();
  EXPECT_EQ(exit, 1);
}

}  // namespace
