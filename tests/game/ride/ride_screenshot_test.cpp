// Pictures of a real ride through the GL renderer (offscreen): the start line with the bike
// and three loaded trailers, the middle of a hilly preset road with the display, and the
// arrival at the customer. They go to <build>/screenshots/ for people to look at; the checks
// read them back for the structure every ride frame must have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "game/ride/people/character_animator.h"
#include "game/ride/people/characters.h"
#include "game/ride/people/customer.h"
#include "platform/assets/prefab.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/vehicle/bike.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/gl_renderer.h"
#include "platform/render_gl_fixture.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "support/frame_driver.h"
#include "support/offscreen_shots.h"
#include "support/ride_harness.h"

namespace {

using render_test::LoadPng;
using render_test::Picture;

bool HotRed(glm::ivec3 c) { return c.r > 200 && c.g < 110 && c.b < 110; }
bool DarkInk(glm::ivec3 c) { return c.r < 110 && c.g < 90 && c.b < 80; }
bool NotSky(glm::ivec3 c) { return c.r < 235 || c.g < 235 || c.b < 235; }

class RideScreenshot : public test_support::OffscreenShots<> {
 protected:
  // Draws the ride's current moment (two more frames) and saves it.
  Picture Shoot(ride_support::RideHarness& ride, const std::string& name) {
    return ShootAfter(name, [&] {
      ride.Frame();
      ride.Frame();
    });
  }

  // What every ride frame shows: a busy picture, the display's red HOT and dark figures at
  // the top, and the world (not just sky) in the middle band.
  static void ExpectRideFrame(const Picture& p) {
    ASSERT_GT(p.width, 0);
    EXPECT_GT(p.DistinctColours(), 60);
    EXPECT_GT(p.Count(0.6f, 0.82f, 1.0f, 1.0f, HotRed), 40) << "the temperature";
    EXPECT_GT(p.Count(0.0f, 0.82f, 0.4f, 1.0f, DarkInk), 40) << "the distance";
    EXPECT_GT(p.Count(0.0f, 0.2f, 1.0f, 0.7f, NotSky), p.width * p.height / 20) << "the road and scenery";
  }

};

TEST_F(RideScreenshot, StartLineMidRideAndArrival) {
  // Nine pizzas fill the three small trailers of a new profile; g16 is a hilly preset road.
  ride_support::RideHarness ride("g16,ge", 9);
  ASSERT_TRUE(ride.RunUntil([] { return ride_support::RideHarness::riding(); }, 10.0f));
  ride.RunUntil([] { return false; }, 0.4f);
  Picture start = Shoot(ride, "ride_start_line");
  ExpectRideFrame(start);
  EXPECT_EQ(ride.ride().alivePizzas(), 9);
  // The rider's red uniform and the red trailers are in the middle of the picture.
  EXPECT_GT(start.Count(0.2f, 0.3f, 0.8f, 0.7f, HotRed), 200);

  ASSERT_TRUE(ride.RunUntil([] { return ride_support::RideHarness::riderX() > 38.0f; }, 60.0f));
  Picture mid = Shoot(ride, "ride_mid_hills");
  ExpectRideFrame(mid);
  // The same moment on a high-density screen: the same layout, twice the pixels.
  window_->SetSize(1080, 1920);
  platform::Screen::SetSize(1080, 1920);
  Picture sharp = Shoot(ride, "ride_mid_hills_1080x1920");
  window_->SetSize(540, 960);
  platform::Screen::SetSize(540, 960);
  EXPECT_EQ(sharp.width, 1080);
  ExpectRideFrame(sharp);

  ASSERT_TRUE(ride.RunUntil([] {
    auto* c = game::GameController::instance.get();
    return c && c->receiptShown();
  }, 90.0f));
  ride.RunUntil([] { return false; }, 1.5f);
  Picture arrival = Shoot(ride, "ride_arrival");
  ExpectRideFrame(arrival);
  // The customer's marker pin (orange) floats over the door.
  EXPECT_GT(arrival.Count(0.0f, 0.3f, 1.0f, 0.8f, [](glm::ivec3 c) {
    return c.r > 220 && c.g > 90 && c.g < 150 && c.b < 90;
  }), 30);
}

// The world fills every picture: past the end of each road (at the customer) and where a
// transition's land meets its water, at a phone's shape and in a wide window, no pixel shows
// the camera's background (painted magenta here so that none can hide among white walls).
TEST_F(RideScreenshot, NoBackgroundShowsPastTheRoadsEndOrAtTheThemesSeams) {
  struct Case {
    const char* road;
    float x;  // where to look (rider x); 0: at the customer; below 0: at the start line
    const char* name;
  } cases[] = {{"c1,ce", 0, "end_c"},       {"g1,ge", 0, "end_g"},       {"w1,we", 0, "end_w"},
               {"c1,ce", -1, "start_c"},    {"w1,we", 13, "seam_start_w"},
               {"c2w,we", 17, "seam_c2w"},  {"g2w,we", 17, "seam_g2w"},  {"w2c,ce", 17, "seam_w2c"},
               {"w2g,ge", 17, "seam_w2g"}};
  const glm::ivec2 sizes[] = {{540, 960}, {1280, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    ride_support::RideHarness ride(c.road, 3);
    ASSERT_TRUE(ride.RunUntil([] { return ride_support::RideHarness::riding(); }, 10.0f));
    if (c.x < 0) {
      // Waiting at the start line: the pizzeria and the road's beginning behind it.
    } else if (c.x > 0) {
      ASSERT_TRUE(ride.RunUntil([&] { return ride_support::RideHarness::riderX() > c.x; }, 30.0f));
    } else {
      // Held back by the customer and nearly at rest at the door, before the receipt comes.
      ASSERT_TRUE(ride.RunUntil([] { return game::Bike::instance && game::Bike::instance->stopping; }, 60.0f));
      ride.RunUntil([] { return game::Bike::instance->bikePhysics.frame->velocity().x < 0.6f; }, 5.0f);
    }
    for (glm::ivec2 size : sizes) {
      window_->SetSize(size.x, size.y);
      platform::Screen::SetSize(size.x, size.y);
      if (auto* cam = platform::Camera::main()) cam->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
      std::string name = std::string("ride_") + c.name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
      Picture p = Shoot(ride, name);
      ASSERT_EQ(p.width, size.x);
      int magenta = p.Count(0, 0, 1, 1, [](glm::ivec3 q) { return q.r > 200 && q.b > 200 && q.g < 60; });
      EXPECT_EQ(magenta, 0) << name << ": the background shows";
    }
    window_->SetSize(540, 960);
    platform::Screen::SetSize(540, 960);
  }
}

// All twenty customers side by side, turned to the camera, half of them waving: for people
// to see that no two look alike.
TEST_F(RideScreenshot, TheTwentyCustomers) {
  testing_support::FrameDriver driver;
  game::Characters::RegisterTemplates();
  platform::RenderSettings::Reset();
  auto* camObj = platform::GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 4.5f;
  cam->backgroundColor = {1.0f, 0.95f, 0.86f, 1};
  glm::vec3 lookAt(0, -1.0f, 0), eye(0, 9, -30);
  camObj->transform().SetPosition(eye);
  camObj->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - eye), glm::vec3(0, 1, 0)));
  auto place = [](int i) {
    int row = i / 5, col = i % 5;
    return glm::vec3((col - 2) * 0.95f, 1.2f - row * 1.55f, row * 0.1f);
  };
  for (int i = 0; i < 20; ++i) {
    platform::GameObject* g = platform::Prefab::Find(std::to_string(i))->Instantiate();
    g->transform().SetPosition(place(i));
    // The templates face +z; turn them three quarters towards the camera.
    g->transform().SetLocalEulerAngles({0, 180 + 25, 0});
    g->transform().SetLocalScale(glm::vec3(0.72f));
    if (i % 2) g->GetComponent<game::CharacterAnimator>()->SetTrigger("changeAnimation");
  }
  driver.RunSeconds(1.2f);
  auto renderer = platform::GlRenderer::Create(window_, &error_);
  ASSERT_TRUE(renderer) << error_;
  driver.Frame();
  std::string path = std::string(PIZZA_BUILD_DIR) + "/screenshots/ride_customers.png";
  ASSERT_TRUE(renderer->Screenshot(path));
  Picture p = LoadPng(path);
  EXPECT_GT(p.DistinctColours(), 150);
  // Each of the twenty places shows someone (not just the backdrop).
  for (int i = 0; i < 20; ++i) {
    glm::vec3 at = cam->WorldToViewportPoint(place(i) + glm::vec3(0, 0.6f, 0));
    EXPECT_GT(p.Count(at.x - 0.06f, at.y - 0.04f, at.x + 0.06f, at.y + 0.04f, [](glm::ivec3 c) {
      return std::abs(c.r - 255) + std::abs(c.g - 242) + std::abs(c.b - 219) > 40;
    }), 100) << i;
  }
}

}  // namespace
