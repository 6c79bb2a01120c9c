// Pictures of the vehicle through the GL renderer (offscreen): the bike with its rider and
// three loaded trailers standing on a road (open trailers, and big ones with lids), and a
// crash in grey. PNGs go to <build>/screenshots/ for people to look at; the checks read them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "game/ride/vehicle/bike.h"
#include "game/ride/vehicle/ride_lab.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/render_gl_fixture.h"
#include "ride_test_env.h"
#include "support/offscreen_shots.h"

using game::Bike;
using game::RideLab;
using render_test::Luma;
using render_test::LoadPng;
using render_test::Picture;

namespace ride_test {
namespace {

// Mean saturation (max - min channel) of the picture's middle.
float MeanChroma(const Picture& p) {
  double sum = 0;
  int n = 0;
  for (int y = p.height / 4; y < p.height * 3 / 4; y += 4)
    for (int x = 0; x < p.width; x += 4) {
      glm::ivec3 c = p.At(x, y);
      sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      ++n;
    }
  return static_cast<float>(sum / std::max(n, 1));
}

class BikeShots : public test_support::OffscreenShots<RideTest> {
 protected:
  // The ride camera's three-quarter view from the rig offset, framing `at`.
  platform::Camera* Camera(const glm::vec3& at, float size) {
    platform::GameObject* go = platform::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    glm::vec3 pos = at + glm::vec3(-16.0f, 19.4f, -28.6f);
    go->transform().SetPosition(pos);
    go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(at - pos), glm::vec3(0, 1, 0)));
    auto* cam = go->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 140.0f;
    cam->backgroundColor = {0.62f, 0.83f, 0.96f, 1.0f};
    return cam;
  }

  // The world only, one more frame at the phone's size.
  Picture Shoot(const std::string& name) {
    return ShootAfter(name, [this] {
      platform::Screen::SetSize(540, 960);
      Frame();
    }, false);
  }

  game::Bike* Ride(int pizzas, int trailerItems) {
    RideLab::Ride ride;
    ride.pizzas = pizzas;
    ride.trailerItems = trailerItems;
    bike = RideLab::StartRide(ride, RideLab::Flat(-30, 60), true);
    Seconds(1.0f);  // settle on the road
    return bike;
  }

};

TEST_F(BikeShots, StandingWithThreeLoadedTrailers) {
  Ride(9, 0);
  Camera({-1.45f, 0.45f, 0.0f}, 3.4f);
  Picture p = Shoot("bike_three_trailers");
  ASSERT_GT(p.width, 0);
  EXPECT_GT(p.DistinctColours(), 40);
  // The trailers' red and the bike's yellow are both in the picture.
  int red = 0, yellow = 0;
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      glm::ivec3 c = p.At(x, y);
      if (c.r > 170 && c.g < 90 && c.b < 90) ++red;
      if (c.r > 200 && c.g > 150 && c.b < 90) ++yellow;
    }
  EXPECT_GT(red, 300);
  EXPECT_GT(yellow, 100);
}

TEST_F(BikeShots, BigTrailersWithLids) {
  Ride(15, 6);
  Camera({-1.9f, 0.45f, 0.0f}, 3.9f);
  Picture p = Shoot("bike_big_trailers_lids");
  ASSERT_GT(p.width, 0);
  EXPECT_GT(p.DistinctColours(), 40);
}

TEST_F(BikeShots, TheCrashInGrey) {
  Ride(9, 0);
  RideLab::Press();
  Seconds(1.0f);
  Camera(bike->player()->position() + glm::vec3(-0.6f, 0.0f, 0.0f), 2.6f);
  bike->Die(bike->player()->position() + glm::vec3(0.25f, 0.0f, 0.0f));
  // The forks belong to the frame: wherever the wreck tumbles, they keep their place on it.
  auto& g = bike->bikeGraphics;
  auto forkOnFrame = [&](const game::Bike::BikeGraphics::Wheel& w) {
    return g.bike->transform().InverseTransformPoint(w.shock->transform().position());
  };
  const glm::vec3 frameAtCrash = g.bike->transform().position();
  const glm::vec3 frontOnFrame = forkOnFrame(g.frontWheel), backOnFrame = forkOnFrame(g.backWheel);
  for (int i = 0; i < 6; ++i) platform::Engine::Frame(0.02f);  // a tenth of a second of real time
  Picture p = Shoot("bike_crash_grey");
  ASSERT_GT(p.width, 0);
  const float grey = MeanChroma(p);
  // The same moment a second later is back in colour.
  for (int i = 0; i < 50; ++i) platform::Engine::Frame(0.02f);
  Picture colour = Shoot("bike_crash_later");
  EXPECT_LT(grey * 1.5f, MeanChroma(colour));
  EXPECT_GT(glm::distance(g.bike->transform().position(), frameAtCrash), 0.1f) << "the wreck did not move";
  EXPECT_LT(glm::distance(forkOnFrame(g.frontWheel), frontOnFrame), 1e-3f);
  EXPECT_LT(glm::distance(forkOnFrame(g.backWheel), backOnFrame), 1e-3f);
  // Where the wreck lies now: the frame with both forks on it.
  Camera(g.bike->transform().position(), 2.6f);
  Picture wreck = Shoot("bike_crash_wreck");
  EXPECT_GT(wreck.DistinctColours(), 20);
}

}  // namespace
}  // namespace ride_test
