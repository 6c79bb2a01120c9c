// The bike's rules, headless: the pedal ramp, what counts as a pedal press, the four drive
// cases, boosts, the sharing of pizzas over the trailers, the rolling sound, the set-up from
// the order and the crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/ride/vehicle/bike_rig.h"
#include "game/ride/vehicle/bike_tuning.h"
#include "game/ride/vehicle/trailer_tuning.h"
#include "game/ride/vehicle/ragdoll.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/analytics.h"
#include "platform/services/camera_shake.h"
#include "platform/services/haptics.h"
#include "ride_test_env.h"
#include "zenn/sfx.h"

using game::Bike;
using game::RideLab;

namespace ride_test {
namespace {

// Counts the children of the shared SFX container whose AudioSource holds this very clip. The
// match is by pointer, so an equal clip loaded a second time would not count, and children without
// an AudioSource are passed over.
int SoundsPlaying(const std::shared_ptr<platform::AudioClip>& clip) {
  int n = 0;
  for (platform::Transform* t : Zenn::SFX::container()->children())
    if (auto* s = t->gameObject()->GetComponent<platform::AudioSource>(); s && s->clip == clip) ++n;
  return n;
}

using BikeRules = RideTest;

// These three rules are static functions of Bike, so they are checked with plain numbers and
// without starting a ride.
TEST_F(BikeRules, PureRules) {
  struct Share {
    int n;
    std::array<bool, 3> big;
    std::array<int, 3> want;
  };
  // A big trailer holds five and a small one three, and they fill from the front. Seven pizzas
  // with a big first trailer go 5 and then 2. What exceeds the room is left out of the result: 20
  // pizzas over three big trailers still give 5, 5, 5.
  for (const Share& c : std::vector<Share>{{0, {false, false, false}, {0, 0, 0}},
                                           {3, {false, false, false}, {3, 0, 0}},
                                           {4, {true, false, false}, {4, 0, 0}},
                                           {7, {true, false, false}, {5, 2, 0}},
                                           {8, {false, false, false}, {3, 3, 2}},
                                           {13, {true, true, false}, {5, 5, 3}},
                                           {15, {true, true, true}, {5, 5, 5}},
                                           {20, {true, true, true}, {5, 5, 5}}})
    EXPECT_EQ(Bike::SharePizzas(c.n, c.big), c.want) << c.n << " pizzas";

  struct Roll {
    float spin;
    bool sound;
    float volume;
  };
  // Riding forwards is negative spin. The volume peaks at 0.5 at -1500 and falls in a straight
  // line to nothing at -750 and at -3000, so -1125 and -2250, each halfway down, give 0.25. Spin
  // the other way is silent, and so is the peak itself with sound switched off.
  for (const Roll& c : std::vector<Roll>{{-1500, true, 0.5f}, {-1500, false, 0.0f}, {0, true, 0.0f},
                                         {-750, true, 0.0f}, {-1125, true, 0.25f}, {-2250, true, 0.25f},
                                         {-3000, true, 0.0f}, {-9000, true, 0.0f}, {600, true, 0.0f}})
    EXPECT_NEAR(Bike::RollingVolume(c.spin, c.sound), c.volume, 1e-5f) << c.spin;

  // The ramp runs from a quarter of the top speed to all of it over two seconds. After one second
  // that is 2000 * (0.25 + 0.75 * 0.5) = 1250. Times outside the two seconds are clamped, so -1
  // gives the same 500 as 0.
  EXPECT_FLOAT_EQ(Bike::PedalSpeedAt(2000, 0), 500);
  EXPECT_FLOAT_EQ(Bike::PedalSpeedAt(2000, 1), 1250);
  EXPECT_FLOAT_EQ(Bike::PedalSpeedAt(2000, 2), 2000);
  EXPECT_FLOAT_EQ(Bike::PedalSpeedAt(2000, 5), 2000);
  EXPECT_FLOAT_EQ(Bike::PedalSpeedAt(2000, -1), 500);
}

TEST_F(BikeRules, TuningFilesReadCleanlyAndBadValuesKeepTheBuiltInOnes) {
  for (const char* path : {game::BikeTuning::kContentPath, game::TrailerTuning::kContentPath}) {
    auto j = platform::Resources::LoadJson(path);
    ASSERT_TRUE(j) << path;
    std::vector<std::string> problems;
    // Each file has its own reader, and both append to the list of problems. An empty list means
    // no value of the file was turned down.
    if (std::string(path) == game::BikeTuning::kContentPath) game::BikeTuning::FromJson(*j, &problems);
    else game::TrailerTuning::FromJson(*j, &problems);
    EXPECT_THAT(problems, ::testing::IsEmpty()) << path;
  }
  std::vector<std::string> problems;
  // One bad value must not spoil its neighbours. The text for a radius, the negative mass and the
  // outline of a single point are reported and fall back one by one, while the valid
  // springFrequency beside them is still taken.
  auto t = game::BikeTuning::FromJson(nlohmann::json::parse(R"({"frontWheel": {"radius": "big", "mass": -1},
      "frame": {"outline": [[0, 0]]}, "springFrequency": 4})"),
                                      &problems);
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_FLOAT_EQ(t.frontWheel.radius, game::BikeTuning{}.frontWheel.radius);
  EXPECT_FLOAT_EQ(t.frontWheel.mass, game::BikeTuning{}.frontWheel.mass);
  EXPECT_EQ(t.frame.outline.size(), game::BikeTuning{}.frame.outline.size());
  EXPECT_FLOAT_EQ(t.springFrequency, 4.0f);
  // The readers add to the list they are given, so it is emptied before the trailer's problems are
  // counted.
  problems.clear();
  auto tt = game::TrailerTuning::FromJson(nlohmann::json::parse(R"({"pizza": {"slots": [[0, 0]]}})"), &problems);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_EQ(tt.pizza.slots.size(), 5u);
}

// Values that are fine as doubles but not as floats, or that the physics engine would reject
// (negative drags, zero sizes), keep the built-in value with a problem each, and the bike
// still rides: nothing in a tuning file may reach a physics assertion.
TEST_F(BikeRules, ExtremeTuningValuesKeepTheBuiltInOnesAndTheRideGoesOn) {
  // The flag picks the reader: true for the bike's tuning, false for the trailer's.
  struct Case {
    bool bike;
    const char* json;
  };
  // Two kinds of huge number occur here. 1e39, 1e300 and -1e308 fit a double but lie beyond a
  // float's range of about 3.4e38, whereas 1e30 and 2.9e30 would convert to a float without
  // trouble and have to be refused for their size.
  const Case cases[] = {
      {false, R"({"framePosition": [-0.53, -1e308]})"},
      {false, R"({"linearDrag": -1, "wheelRadius": 0, "frameMass": 1e39})"},
      {false, R"({"outline": [[0, 0], [1e30, 0], [0, 1]], "pizza": {"bounciness": 7}})"},
      {true, R"({"rider": {"headCenter": [2.9e30, 0.47], "headRadius": -0.1}})"},
      {true, R"({"frame": {"linearDrag": -5, "angularDrag": -2, "mass": 0}, "springDampingRatio": -1})"},
      {true, R"({"frontWheel": {"position": [1e300, 0]}, "crash": {"jointLimit": 1e9}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> problems;
    auto j = nlohmann::json::parse(c.json);
    // The override goes in before StartFlat, so this case's bike is set up with the values just
    // read.
    if (c.bike) game::BikeTuning::Override(game::BikeTuning::FromJson(j, &problems));
    else game::TrailerTuning::Override(game::TrailerTuning::FromJson(j, &problems));
    EXPECT_FALSE(problems.empty());
    const auto& b = game::BikeTuning::Get();
    const auto& t = game::TrailerTuning::Get();
    // These are the fields the huge numbers above aim at, apart from the crash's joint limit. All
    // five are read in every round, whichever case is running, and a bound of 100 is enough to
    // show that none of the numbers got through.
    for (float v : {b.rider.headCenter.x, b.frontWheel.position.x, t.framePosition.y, t.outline[1].x, t.frameMass})
      EXPECT_LE(std::fabs(v), 100.0f);
    EXPECT_GE(b.frame.linearDrag, 0.0f);
    EXPECT_GE(t.linearDrag, 0.0f);
    // Nine pizzas need at least two trailers even at five apiece, so the trailer's tuning is
    // ridden along with the bike's.
    StartFlat(9, 6);
    RideLab::Press();
    Seconds(2.0f);
    EXPECT_GT(frame().velocity().x, 1.0f);
    EXPECT_FALSE(bike->dead);
    // Both tunings are reloaded whichever one the case replaced; otherwise an override would carry
    // over into the next case and into later tests.
    game::BikeTuning::Reload();
    game::TrailerTuning::Reload();
  }
}

TEST_F(BikeRules, APressRestartsTheRampAndThePower) {
  StartFlat();
  // The idle time keeps the start of the ride and the moment of the press apart, so a ramp counted
  // from the start would show up as a wrong pedalStartTime.
  Seconds(3.0f);
  RideLab::Press();
  Frame();
  const float pressedAt = bike->pedalStartTime;
  EXPECT_NEAR(pressedAt, platform::Time::timeSinceLevelLoad(), 1e-4f);
  EXPECT_NEAR(bike->pedalSpeed, 0.25f * 2000.0f, 1e-3f);
  // Power has a ramp of its own, from 0.2 to 1 over 1.6 seconds. Halfway, at 0.8 seconds, it is
  // 0.2 + 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(bike->powerMultiplier(), 0.2f, 1e-4f);
  Seconds(0.8f);
  EXPECT_NEAR(bike->powerMultiplier(), 0.6f, 1e-3f);
  // 0.8 seconds is 0.4 of the two-second speed ramp, which makes 2000 * 0.55 = 1100.
  EXPECT_NEAR(bike->pedalSpeed, 2000.0f * (0.25f + 0.75f * 0.4f), 1.0f);
  Seconds(0.8f);
  EXPECT_NEAR(bike->powerMultiplier(), 1.0f, 1e-3f);
  // Power is full 0.4 seconds before the pedal speed is; these last frames complete the two
  // seconds.
  Seconds(0.4f);
  EXPECT_NEAR(bike->pedalSpeed, 2000.0f, 1e-3f);
  // Letting go and pressing again starts over.
  RideLab::Release();
  Frames(5);
  RideLab::Press();
  Frame();
  // Both the start time and the speed must move. The speed drops from 2000 back to 500, so a tap
  // in mid-ride costs the whole ramp.
  EXPECT_GT(bike->pedalStartTime, pressedAt);
  EXPECT_NEAR(bike->pedalSpeed, 500.0f, 1e-3f);
}

TEST_F(BikeRules, APressInTheUpperHalfIsNoPedalPress) {
  StartFlat();
  Seconds(2.0f);
  const float before = bike->pedalStartTime;
  // Pointer y grows upwards, so 700 counts as the upper half here.
  platform::Input::FeedPointerDown({270.0f, 700.0f});
  Frame();
  // Exact equality is meant: a touch that does not pedal must leave the ramp's start time alone,
  // not set it to a nearby value.
  EXPECT_EQ(bike->pedalStartTime, before);
  EXPECT_FALSE(bike->acceleratePressed());
  Seconds(1.0f);
  EXPECT_NEAR(frame().velocity().x, 0.0f, 0.05f);
  // The speed alone would not reveal wheels that spin on the spot, so the spin is checked too.
  // Pedalling would drive it far below zero.
  EXPECT_GT(back().angularVelocity(), -50.0f);
  // The finger is lifted before the next press, so the two touches do not overlap.
  platform::Input::FeedPointerUp({270.0f, 700.0f});
  // The same finger lower down pedals.
  RideLab::Press();
  Seconds(1.0f);
  EXPECT_TRUE(bike->acceleratePressed());
  EXPECT_GT(frame().velocity().x, 2.0f);
}

TEST_F(BikeRules, HoldingPedalsUpToAboutFive) {
  StartFlat();
  RideLab::Press();
  // Six seconds go well past the two-second ramp, so this is the speed the bike settles at and not
  // one on the way up.
  Seconds(6.0f);
  EXPECT_GT(frame().velocity().x, 4.5f);
  EXPECT_LT(frame().velocity().x, 6.0f);
  EXPECT_FALSE(bike->skidding());
  EXPECT_FALSE(bike->dead);
}

TEST_F(BikeRules, CoastingOnlyDampsTheSpin) {
  // In the air no road friction acts on the wheels, so the change of spin comes from the coasting
  // rule and the body's own drag.
  StartInAir();
  Frame();
  for (auto* w : {&front(), &back()}) w->SetAngularVelocity(-1000.0f);
  const glm::vec2 v = front().velocity();
  Frame();
  // 0.75 per step, and the body's own small angular drag.
  EXPECT_NEAR(front().angularVelocity(), -750.0f, 2.0f);
  EXPECT_NEAR(back().angularVelocity(), -750.0f, 2.0f);
  EXPECT_NEAR(front().velocity().x, v.x, 0.01f);
  Frame();
  // The damping multiplies, so the second step takes a quarter of what is left: 750 * 0.75 =
  // 562.5.
  EXPECT_NEAR(front().angularVelocity(), -562.5f, 2.0f);
  EXPECT_FALSE(bike->skidding());
}

TEST_F(BikeRules, PedallingInTheAirSpinsTheWheelsButDoesNotPush) {
  StartInAir();
  RideLab::Press();
  Frame();
  const float target = bike->pedalSpeed;
  // Starting from no spin, one step shows the drive's share directly: a sixteenth of the pedal
  // speed. Just after a press that is about 500 * 0.0625 = 31, in the negative direction.
  for (auto* w : {&front(), &back()}) w->SetAngularVelocity(0.0f);
  const float vx = front().velocity().x;
  Frame();
  EXPECT_NEAR(back().angularVelocity(), -bike->pedalSpeed * 0.0625f, 0.05f * target);
  // Without ground under the wheels the drive may only turn them; the forward speed has to stay as
  // it was.
  EXPECT_NEAR(front().velocity().x, vx, 0.01f);
}

TEST_F(BikeRules, LettingGoAtSpeedSkidsWithOneSoundAndOneVibration) {
  StartFlat();
  Frames(20);
  // No finger is down and 7 is above the limit of 5, which is all a skid needs to begin in the
  // next frame.
  SetBikeVelocity({7.0f, 0.0f});
  // The counter runs on through the ride, so the test compares with its value from just before the
  // skid.
  const int haptics = platform::Haptics::requestCount();
  Frame();
  EXPECT_TRUE(bike->skidding());
  EXPECT_TRUE(bike->skidSoundPlayed());
  EXPECT_EQ(SoundsPlaying(bike->brakeSound), 1);
  EXPECT_EQ(platform::Haptics::requestCount(), haptics + 1);
  Frame();
  EXPECT_TRUE(bike->bikeGraphics.skidTrails[0]->emitting);
  // The skid goes on below 5 units per second, without playing again, until the next press.
  Seconds(1.5f);
  EXPECT_LT(frame().velocity().x, 1.0f);
  EXPECT_TRUE(bike->skidding());
  EXPECT_EQ(SoundsPlaying(bike->brakeSound), 1);
  EXPECT_EQ(platform::Haptics::requestCount(), haptics + 1);
  // A press ends the skid and clears skidSoundPlayed as well; if that stayed set, the next skid
  // would be silent.
  RideLab::Press();
  Frames(2);
  EXPECT_FALSE(bike->skidding());
  EXPECT_FALSE(bike->skidSoundPlayed());
  EXPECT_FALSE(bike->bikeGraphics.skidTrails[0]->emitting);
}

TEST_F(BikeRules, LettingGoOnTheFlatSkidsToAStopWithoutACrashUpToNine) {
  // Letting go is the only brake: from any speed a player reaches on level ground, loaded
  // with three trailers, the bike skids to a stop on its wheels and the rider stays on.
  for (float speed : {6.0f, 7.0f, 8.0f, 9.0f}) {
    SCOPED_TRACE(speed);
    Start(9, 1, RideLab::Flat(-20, 200));
    Frames(10);
    // The bike is pedalling before the speed is set, so Release is a real change from driving to
    // braking and not a start without a touch.
    RideLab::Press();
    Frames(25);
    RideLab::SetSpeed(*bike, speed);
    Frame();
    RideLab::Release();
    float pitch = 0.0f;
    // Three seconds of frames, cut short by a crash. The largest tilt either way is kept, since
    // the bike may have come level again by the time it stops.
    for (int i = 0; i < static_cast<int>(3.0f / kDt) && !bike->dead; ++i) {
      Frame();
      pitch = std::max(pitch, std::abs(frame().rotation()));
    }
    EXPECT_FALSE(bike->dead);
    EXPECT_LT(pitch, 30.0f) << "nearly over the bars";
    EXPECT_LT(std::abs(frame().velocity().x), 0.1f) << "still moving";
    EXPECT_EQ(RideLab::LostPizzas(*bike), 0);
    // Each speed gets a fresh world. The old bike must not be used after this point; Start makes
    // the next one.
    platform::Engine::Reset();
  }
}

TEST_F(BikeRules, BrakingLosesAnEighthOfTheWheelSpeedPerStep) {
  StartFlat();
  Frames(20);
  // 6 is above the limit of 5, so the skid begins and brakes within the same frame. The rule alone
  // leaves 6 * 0.875 = 5.25, already under the 5.4 tested below.
  SetBikeVelocity({6.0f, 0.0f});
  Frame();
  // One step: 12.5 % off the wheels by the rule, more by the road's friction on locked wheels.
  EXPECT_LT(back().velocity().x, 6.0f * 0.9f);
  EXPECT_GT(back().velocity().x, 3.0f);
}

TEST_F(BikeRules, ReleasedBelowFiveWithoutASkidDoesNotBrake) {
  StartFlat();
  Frames(20);
  // Just under the limit of 5, with no skid running. A skid that has already begun does carry on
  // below 5, so the limit decides only whether one starts.
  SetBikeVelocity({4.5f, 0.0f});
  Frame();
  EXPECT_FALSE(bike->skidding());
  EXPECT_FALSE(bike->skidSoundPlayed());
  // A braking step would take the wheels down to 4.5 * 0.875 = 3.94, so staying above 4 tells
  // rolling from braking.
  EXPECT_GT(frame().velocity().x, 4.0f);
}

TEST_F(BikeRules, AnAirborneSkidKeepsTheWheelsLockedWithoutMarksOrPush) {
  StartFlat();
  Frames(20);
  SetBikeVelocity({7.0f, 0.0f});
  // The skid has to begin on the ground; the test then lifts the bike with the skid still running.
  Frame();
  ASSERT_TRUE(bike->skidding());
  MoveBike({0.0f, 3.0f});
  SetBikeVelocity({6.0f, 0.0f});
  Frame();  // the teleport lands here
  // The speed is read after the frame in which the teleport lands, so the next step is the first
  // one measured wholly in the air.
  const float vx = back().velocity().x;
  const int sounds = SoundsPlaying(bike->brakeSound);
  Frame();
  ASSERT_FALSE(bike->bothWheelsOnGround());
  EXPECT_TRUE(bike->skidding());
  // Locked means no spin at all, unlike coasting, which would only take a quarter off per step.
  EXPECT_NEAR(back().angularVelocity(), 0.0f, 1e-3f);
  EXPECT_NEAR(front().angularVelocity(), 0.0f, 1e-3f);
  EXPECT_FALSE(bike->bikeGraphics.skidTrails[0]->emitting);
  EXPECT_FALSE(bike->bikeGraphics.skidTrails[1]->emitting);
  // Braking would leave 0.875 of the speed, well under this bound, so the eighth per step must not
  // be applied in the air.
  EXPECT_GT(back().velocity().x, vx * 0.97f);  // only the air's drag
  EXPECT_EQ(SoundsPlaying(bike->brakeSound), sounds);
}

TEST_F(BikeRules, BoostWindowAndRefusal) {
  StartFlat();
  // Never running in the first second of the ride.
  EXPECT_TRUE(bike->Boost());
  EXPECT_FALSE(bike->boosting());
  Seconds(1.5f);
  const float vx = front().velocity().x;
  EXPECT_TRUE(bike->Boost());
  EXPECT_TRUE(bike->boosting());
  EXPECT_FLOAT_EQ(bike->maxPedalSpeed(), 4000.0f);
  // The top speed doubles and the pedal speed jumps straight to it without the ramp. The push
  // forward is a separate step that adds 5 to the velocity.
  EXPECT_FLOAT_EQ(bike->pedalSpeed, 4000.0f);
  EXPECT_NEAR(front().velocity().x, vx + 5.0f, 1e-4f);
  // Refused while running, and nothing changes.
  EXPECT_FALSE(bike->Boost());
  EXPECT_NEAR(front().velocity().x, vx + 5.0f, 1e-4f);
  // The pedalling case applies without a touch while boosting.
  Frames(3);
  EXPECT_FALSE(bike->skidding());
  EXPECT_LT(back().angularVelocity(), -200.0f);
  // With the three frames before it this outlasts the boost. The top speed goes back to 2000 by
  // itself and another boost is accepted at once.
  Seconds(0.5f);
  EXPECT_FALSE(bike->boosting());
  EXPECT_FLOAT_EQ(bike->maxPedalSpeed(), 2000.0f);
  EXPECT_TRUE(bike->Boost());
}

TEST_F(BikeRules, StoppingHoldsTheWheelsAtTheGivenSpin) {
  StartFlat();
  Frames(5);
  // While stopping is set, the top pedal speed is used directly as the wheels' spin and no touch
  // is needed. 1000 turns them forwards, and 0 holds them still so that the road brings the bike
  // to rest.
  bike->stopping = true;
  bike->SetMaxPedalSpeed(1000.0f);
  Frame();
  // Set before the step; the road then turns them a little.
  EXPECT_LT(back().angularVelocity(), -500.0f);
  bike->SetMaxPedalSpeed(0.0f);
  Seconds(2.0f);
  EXPECT_NEAR(frame().velocity().x, 0.0f, 0.3f);
}

TEST_F(BikeRules, RollingSoundFollowsTheFrontWheel) {
  StartFlat();
  RideLab::Press();
  // Four seconds of pedalling bring the front wheel past the spin of 750 below which the rolling
  // sound is silent.
  Seconds(4.0f);
  auto* source = bike->rollingSound();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_GT(bike->rollingVolume(), 0.0f);
  EXPECT_NEAR(source->volume, bike->rollingVolume(), 1e-6f);
  // The setting is read again while riding, so switching sound off takes effect in the next frame.
  game::SaveData::profile().soundEnabled = false;
  Frame();
  EXPECT_EQ(bike->rollingVolume(), 0.0f);
  EXPECT_EQ(source->volume, 0.0f);
}

TEST_F(BikeRules, WaitsForTheRoadThenLoadsTheTrailersFromTheOrder) {
  RideLab::Ride ride;
  ride.pizzas = 4;
  ride.trailerItems = 2;  // the first trailer is big; lids
  Bike* b = RideLab::StartRide(ride, RideLab::Flat(-20, 100), false);
  bool ready = false;
  Bike::roadReady = [&] { return ready; };
  // Marks left on the order from an earlier attempt; setting up the ride must clear them.
  game::Orders::currentOrder->droppedPizzas = {true, false, true, false};
  game::Orders::currentOrder->customerId = 7;
  platform::LogCapture log;
  Frames(5);
  // Until roadReady returns true the bike's object stays inactive and nothing is set up, however
  // many frames pass.
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->setUp());
  ready = true;
  Frames(2);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_TRUE(b->setUp());
  // The level's name in the log is built from the customer's id, 7 here.
  EXPECT_TRUE(log.Contains("game started, level Order7"));
  EXPECT_THAT(game::Orders::currentOrder->droppedPizzas, ::testing::Each(false));
  // There are three trailers whatever the order. Those without a load are switched off, not
  // removed, so code that walks the list must check whether a trailer is active.
  ASSERT_EQ(b->trailers.size(), 3u);
  EXPECT_TRUE(b->trailers[0]->gameObject()->activeSelf());
  EXPECT_TRUE(b->trailers[0]->isBig());
  EXPECT_EQ(b->trailers[0]->AlivePizzaCount(), 4);
  EXPECT_FALSE(b->trailers[1]->gameObject()->activeSelf());
  EXPECT_FALSE(b->trailers[2]->gameObject()->activeSelf());
}

TEST_F(BikeRules, SevenPizzasOnABigAndTwoSmallTrailersGoFiveAndTwo) {
  Start(7, 2, RideLab::Flat(-20, 100));
  EXPECT_EQ(bike->trailers[0]->AlivePizzaCount(), 5);
  EXPECT_EQ(bike->trailers[1]->AlivePizzaCount(), 2);
  EXPECT_FALSE(bike->trailers[2]->gameObject()->activeSelf());
  // The second trailer hangs at the big one's rear.
  Frames(30);
  glm::vec2 rear = bike->trailers[0]->RearHitchPoint();
  // The hitch is checked twice: here the trailer's drawn position against the rear of the one in
  // front, and below the two anchors of the physics joint, both turned into world points.
  EXPECT_NEAR(glm::distance(rear, glm::vec2(bike->trailers[1]->transform().position())), 0.0f, 1e-4f);
  auto* hitch = bike->trailers[1]->trailerPhysics.frame->GetComponent<platform::HingeJoint2D>();
  glm::vec2 a = bike->trailers[1]->trailerPhysics.frame->GetRelativePoint(hitch->anchor);
  glm::vec2 c = bike->trailers[0]->trailerPhysics.frame->GetRelativePoint(hitch->connectedAnchor);
  EXPECT_LT(glm::distance(a, c), 0.01f);
  EXPECT_EQ(RideLab::LostPizzas(*bike), 0);
}

TEST_F(BikeRules, TheCrash) {
  StartFlat(3, 0);
  // The crash shakes the main camera and takes its colour away, so a camera with that tag and a
  // shaker must exist before Die is called.
  platform::GameObject* camObj = platform::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<platform::Camera>();
  auto* shaker = camObj->AddComponent<platform::CameraShaker>();
  int reloads = 0;
  Bike::reloadRide = [&] { ++reloads; };
  RideLab::Press();
  Seconds(1.0f);
  const int events = platform::Analytics::eventCount();
  platform::LogCapture log;
  const glm::vec3 at{1.5f, 0.2f, 0.0f};
  // Die is called directly so that the point of impact is known and the explosion's place can be
  // compared exactly.
  bike->Die(at);
  EXPECT_TRUE(bike->dead);
  EXPECT_TRUE(log.Contains("game finished, failure, score 0"));
  EXPECT_FALSE(bike->mario->activeSelf());
  EXPECT_FALSE(bike->bikePhysics.mario->gameObject()->activeSelf());
  ASSERT_TRUE(bike->ragdoll);
  EXPECT_TRUE(bike->ragdoll->activeInHierarchy());
  // The ragdoll has no parent, so it moves by itself and is not carried along by the bike.
  EXPECT_EQ(bike->ragdoll->transform().parent(), nullptr);
  EXPECT_TRUE(bike->explosion->activeSelf());
  EXPECT_EQ(bike->explosion->transform().position(), at);
  EXPECT_EQ(shaker->activeShakes(), 1);
  EXPECT_TRUE(cam->postProcessing.enabled);
  EXPECT_FLOAT_EQ(cam->postProcessing.saturation, -100.0f);
  EXPECT_FLOAT_EQ(cam->postProcessing.contrast, 100.0f);
  // The game stands still at the moment of impact. What brings the speed back must therefore run
  // on real time, as game time does not advance at a scale of 0.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  // A second crash (the sensor in the next step) does nothing.
  bike->Die(at);
  bike->CrushPlayer();
  // Three calls, two to Die and one to CrushPlayer, add a single event, because the dead flag lets
  // only the first through.
  EXPECT_EQ(platform::Analytics::eventCount(), events + 1);
  Frame();
  EXPECT_TRUE(back().gameObject()->GetComponents<platform::SpringJoint2D>().empty());
  EXPECT_TRUE(front().gameObject()->GetComponents<platform::SpringJoint2D>().empty());
  EXPECT_EQ(bike->trailers[0]->trailerPhysics.frame->GetComponent<platform::HingeJoint2D>(), nullptr);
  // Real time brings back colour and speed within a second; the reload follows a second of
  // game time after the crash.
  Frames(25);
  EXPECT_GT(platform::Time::timeScale(), 0.3f);
  EXPECT_LT(platform::Time::timeScale(), 0.7f);
  EXPECT_FALSE(bike->explosion->GetComponent<platform::PointEffector2D>()->enabled());
  EXPECT_EQ(reloads, 0);
  Frames(30);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(cam->postProcessing.saturation, 0.0f);
  Seconds(1.0f);
  EXPECT_EQ(reloads, 1);
  Seconds(2.0f);
  // Neither the repeated calls nor the further time may schedule a second reload.
  EXPECT_EQ(reloads, 1);
  // The rider's model hangs on the ragdoll's pelvis.
  auto* ragdoll = bike->ragdoll->GetComponent<game::Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_LT(glm::distance(glm::vec2(ragdoll->pelvis3d->transform().position()),
                          glm::vec2(ragdoll->pelvis2d->transform().position())),
            1e-4f);
}

TEST_F(BikeRules, RidingIntoAWallEndsTheRideThroughTheRidersSensor) {
  int reloads = 0;
  Start(0, 0, RideLab::Bump(-20, 60, 4.0f, 2.0f, 0.02f));
  Bike::reloadRide = [&] { ++reloads; };
  platform::LogCapture log;
  RideLab::Press();
  // Nothing here calls Die; the rider's sensor has to notice the wall by itself. The limit of 300
  // frames ends the test if it never does.
  for (int i = 0; i < 300 && !bike->dead; ++i) Frame();
  EXPECT_TRUE(bike->dead);
  EXPECT_TRUE(log.Contains("Hit Lab Road at angle "));
  // The wreck goes on touching things after the impact, but only the first hit is reported.
  EXPECT_EQ(log.Count("Hit "), 1);
}

TEST_F(BikeRules, FallingOutOfTheWorldIsACrashAtTheOrigin) {
  StartInAir();
  for (int i = 0; i < 400 && !bike->dead; ++i) Frame();
  ASSERT_TRUE(bike->dead);
  // The explosion appears at the origin, not at the spot to which the bike has fallen.
  EXPECT_EQ(bike->explosion->transform().position(), glm::vec3(0.0f));
}

TEST_F(BikeRules, CrushTrailerFindsTheTrailerOfWhatWasHit) {
  // Nine pizzas over three small trailers are three each, so crushing the middle one loses exactly
  // three.
  StartFlat(9, 0);
  Frames(10);
  bike->CrushTrailer(bike->bikePhysics.frame->gameObject());  // not a trailer
  bike->CrushTrailer(nullptr);
  for (auto& t : bike->trailers) EXPECT_FALSE(t->crushed());
  // A pizza is passed in, not the trailer, so the owner has to be found from the object that was
  // hit.
  bike->CrushTrailer(bike->trailers[1]->pizzas[2]->gameObject());
  EXPECT_FALSE(bike->trailers[0]->crushed());
  EXPECT_TRUE(bike->trailers[1]->crushed());
  EXPECT_EQ(RideLab::LostPizzas(*bike), 3);
}

}  // namespace
}  // namespace ride_test
