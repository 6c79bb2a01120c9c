// Pictures of the traffic for people to judge: the eighteen vehicles side by side.
#include <gtest/gtest.h>

#include "game/ride/traffic/vehicle_models.h"
#include "platform/assets/prefab.h"
#include "platform/render/mesh_renderer.h"
#include "game/ride/traffic/prop_screenshot.h"
#include "platform/render/camera.h"
#include "platform/render/ray.h"
#include "platform/render/render_settings.h"
#include "support/frame_driver.h"

namespace {

using render_test::Picture;

// Stands one instance of each vehicle template, v1 to v18, before an orthographic camera, saves a
// picture and checks that something was drawn at each spot. The camera is made first, because the
// grid is laid out on the screen and cast onto the ground through it. The same placing function is
// used again after the shot, so the pixel checks look where the vehicles were put.
class TrafficScreenshot : public prop_test::PropScreenshot {};

platform::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& lookAt, float size) {
  platform::GameObject* go = platform::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition(position);
  go->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), glm::vec3(0, 1, 0)));
  auto* cam = go->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->farClipPlane = 300;
  return cam;
}

TEST_F(TrafficScreenshot, TheEighteenVehiclesSideBySide) {
  testing_support::FrameDriver driver;
  game::VehicleModels::RegisterTemplates();
  platform::RenderSettings::Reset();
  platform::RenderSettings::Get().lightIntensity = 0.62f;
  platform::Camera* cam = MakeCamera({-16, 19.4f, -28.6f}, {0, 0, 0}, 13.0f);
  cam->backgroundColor = {0.93f, 0.95f, 0.9f, 1};
  // A grid on the screen (3 across, 6 down), each cell's centre found on the ground.
  auto place = [cam](int i) {
    int row = i / 3, col = i % 3;
    platform::Ray ray = cam->ViewportPointToRay({0.2f + 0.3f * col, 0.9f - 0.155f * row, 0.0f});
    // Solves origin.y + t * direction.y = 0 for the ground: from height 20 with direction.y -0.5,
    // t is 40.
    float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
  };
  for (int i = 0; i < 18; ++i) {
    platform::GameObject* g = platform::Prefab::Find("v" + std::to_string(i + 1))->Instantiate();
    g->transform().SetPosition(place(i));
    g->transform().SetLocalEulerAngles({0, 60, 0});
  }
  Picture p = Shoot("traffic_vehicles", [&] { driver.Frame(); });
  EXPECT_GT(p.DistinctColours(), 120);
  for (int i = 0; i < 18; ++i) {
    glm::vec3 at = cam->WorldToViewportPoint(place(i) + glm::vec3(0, 0.7f, 0));
    // The colours 237, 242, 230 are the camera's background times 255, so this counts pixels that
    // differ from it; change both together.
    EXPECT_GT(p.Count(at.x - 0.04f, at.y - 0.02f, at.x + 0.04f, at.y + 0.02f, [](glm::ivec3 c) {
      return std::abs(c.r - 237) + std::abs(c.g - 242) + std::abs(c.b - 230) > 40;
    }), 50) << "vehicle " << i + 1;
  }
}

}  // namespace
