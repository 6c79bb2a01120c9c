// Pictures of each theme's traffic and set pieces in real rides, for people to judge: the
// autopilot rides a road with the set piece, and the shot is taken as the rider meets it
// (waiting at the crossing while the car goes by, the train on the crossing, going round the
// roundabout and the loop, under the crane, birds taking off).
#include <gtest/gtest.h>

#include <functional>

#include "game/ride/controller/game_controller.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/scenery/bird.h"
#include "game/ride/traffic/car.h"
#include "game/ride/traffic/car_roundabout.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/loop.h"
#include "game/ride/traffic/prop_screenshot.h"
#include "game/ride/traffic/train.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "support/ride_harness.h"

namespace {

using ride_support::RideHarness;
using render_test::Picture;

class HazardScreenshot : public prop_test::PropScreenshot {
 protected:
  // Rides `road` until `moment` holds (or the time runs out), shoots, and checks the picture
  // shows the world around `at()` (the set piece), not an empty sky.
  void ShootRide(const std::string& road, const std::string& name, const std::function<bool()>& moment,
                 const std::function<glm::vec3()>& at, float seconds = 60.0f) {
    // Lids on, as most players have by the time they meet these roads.
    RideHarness ride(road, 3, true, 1.0f / 60.0f, [](game::SaveData::Profile& p) { p.trailerItemsPurchased = 1; });
    ASSERT_TRUE(ride.RunUntil(RideHarness::riding, 10.0f));
    EXPECT_TRUE(ride.RunUntil(moment, seconds)) << name << ": the moment never came (rider at x " << RideHarness::riderX()
                                                << ", dead " << RideHarness::ride().dead() << ")";
    glm::vec3 where = at();
    Picture p = Shoot(name, [&] { ride.Frame(); }, /*overlay=*/true);
    ASSERT_GT(p.width, 0);
    EXPECT_GT(p.DistinctColours(), 80) << name;
    platform::Camera* cam = platform::Camera::main();
    ASSERT_TRUE(cam);
    glm::vec3 v = cam->WorldToViewportPoint(where);
    EXPECT_GT(v.x, 0.0f);
    EXPECT_LT(v.x, 1.0f);
    EXPECT_GT(v.y, 0.05f);
    EXPECT_LT(v.y, 0.85f) << name << ": the set piece is on screen";
    EXPECT_GT(p.Count(v.x - 0.08f, v.y - 0.05f, v.x + 0.08f, v.y + 0.05f,
                      [](glm::ivec3 c) { return c.r < 235 || c.g < 235 || c.b < 235; }),
              400)
        << name;
  }

  template <typename T>
  static T* Nearest() {
    T* best = nullptr;
    float bestD = 1e9f;
    float x = RideHarness::riderX();
    for (game::Hazard* h : game::Hazard::All())
      if (auto* t = dynamic_cast<T*>(h)) {
        float d = t->transform().position().x - x;
        if (d > -3.0f && d < bestD) {
          bestD = d;
          best = t;
        }
      }
    return best;
  }
  static float Ahead(const platform::Component* c) { return c ? c->transform().position().x - RideHarness::riderX() : 1e9f; }
};

TEST_F(HazardScreenshot, CityACarCrossingAheadOfTheWaitingRider) {
  ShootRide("c8,ce", "hazards_city_crossing",
            [] {
              auto* car = Nearest<game::Car>();
              if (!car || !car->car) return false;
              // Send a vehicle along as the rider comes up to the crossing; the rider waits for it.
              static bool sent = false;
              if (Ahead(car) < 9.0f && !sent) {
                car->SetTime(0.22f);
                sent = true;
              }
              float z = car->car->transform().localPosition().z;
              return sent && Ahead(car) < 4.5f && z < 4.0f && z > -1.0f;
            },
            [] {
              auto* car = Nearest<game::Car>();
              return car ? car->transform().position() + glm::vec3(0, 0.8f, 0) : RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, CityTheRoundabout) {
  ShootRide("c11,ce", "hazards_city_roundabout",
            [] {
              game::Hazard* r = nullptr;
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "roundabout") r = h;
              float into = r ? RideHarness::riderX() - r->reachFrom() : -1.0f;
              return into > 1.5f && into < 3.0f;
            },
            [] {
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "roundabout")
                  return dynamic_cast<platform::Component*>(h)->transform().position();
              return RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, CityRoundTheLoop) {
  ShootRide("c13,ce", "hazards_city_loop",
            [] {
              auto* loop = Nearest<game::Loop>();
              return loop && loop->stage() == 1 && RideHarness::ride().riderPosition().y > loop->transform().position().y + 1.6f;
            },
            [] {
              auto* loop = Nearest<game::Loop>();
              return loop ? loop->transform().position() + glm::vec3(0, 1.5f, 0) : RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, CountryATrainOnTheCrossing) {
  ShootRide("g11,ge", "hazards_country_train",
            [] {
              auto* t = Nearest<game::Train>();
              if (!t) return false;
              // The train comes as the rider does; the rider waits for it at the crossing.
              static bool sent = false;
              if (Ahead(t) < 10.0f && !sent) {
                t->SetProgress(0.25f);
                sent = true;
              }
              return sent && t->i() > 0.42f && t->i() < 0.5f;
            },
            [] {
              // The near side of the crossing, where the rider waits: the carriages fill the
              // picture from there on.
              auto* t = Nearest<game::Train>();
              return t ? glm::vec3(t->reachFrom(), t->transform().position().y + 1.5f, t->transform().position().z)
                       : RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, CountryWindmillAndBirdsTakingOff) {
  ShootRide("g8,ge", "hazards_country_windmill",
            [] {
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "windmill" && h->reachFrom() - RideHarness::riderX() < 3.0f) return true;
              return false;
            },
            [] {
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "windmill")
                  return dynamic_cast<platform::Component*>(h)->transform().position() + glm::vec3(0, 2.0f, 0);
              return RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, WaterfrontUnderTheCrane) {
  ShootRide("w7,we", "hazards_waterfront_crane",
            [] {
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "crane" && h->reachFrom() - RideHarness::riderX() < 0.5f &&
                    h->reachTo() > RideHarness::riderX() + 2.0f)
                  return true;
              return false;
            },
            [] {
              for (game::Hazard* h : game::Hazard::All())
                if (std::string(h->hazardKind()) == "crane")
                  return dynamic_cast<platform::Component*>(h)->transform().position() + glm::vec3(0, 1.0f, 0);
              return RideHarness::ride().riderPosition();
            });
}

TEST_F(HazardScreenshot, WaterfrontGullsTakingOffByTheWaterWheel) {
  ShootRide("w8,we", "hazards_waterfront_gulls",
            [] {
              std::vector<game::Bird*> birds;
              if (auto* builder = game::LevelBuilder::instance)
                for (auto& s : builder->sections)
                  if (s.gameObject)
                    for (auto* b : s.gameObject->GetComponentsInChildren<game::Bird>()) birds.push_back(b);
              for (auto* b : birds)
                if (b->flying() && std::fabs(b->transform().position().x - RideHarness::riderX()) < 2.5f) return true;
              return false;
            },
            [] { return RideHarness::ride().riderPosition() + glm::vec3(0.5f, 0.5f, 0); });
}

}  // namespace
