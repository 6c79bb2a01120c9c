// Camera placement and the screen / viewport / world conversions (no GPU involved).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "support/frame_driver.h"

using platform::Camera;
using platform::GameObject;
using platform::Screen;

namespace {

// The tolerance is absolute and applies to each axis on its own, so a failure shows which
// component is off, and the label tells apart several calls made on similar values.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The default rotation is the identity, because glm::quat takes w first. The returned pointer does
// not own anything: the camera is a component of its GameObject, so tests remove it by destroying
// that object.
Camera* MakeCamera(const char* name, const glm::vec3& pos, const glm::quat& rot = glm::quat(1, 0, 0, 0)) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(pos);
  go->transform().SetRotation(rot);
  return go->AddComponent<Camera>();
}

// Screen size is global state that some tests change, so it is set before each test and put back
// after it. As a member, the driver is built before SetUp runs and destroyed after TearDown.
class RenderCamera : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(540, 960); }
  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(RenderCamera, OrthographicSizeFiveMapsViewportCornersToTheVisibleWorld) {
  Camera* cam = MakeCamera("Main", {3, 4, -10});
  cam->orthographic = true;
  cam->orthographicSize = 5;
  const float halfWidth = 5.0f * 540.0f / 960.0f;  // 2.8125
  // With the camera at (3, 4) and a half height of 5, the visible y range is 4 - 5 = -1 to 4 + 5 =
  // 9. Viewport and screen both count from the bottom left.
  struct Corner {
    glm::vec2 viewport;
    glm::vec2 world;
    glm::vec2 screen;
  } corners[] = {
      {{0, 0}, {3 - halfWidth, -1}, {0, 0}},
      {{1, 0}, {3 + halfWidth, -1}, {540, 0}},
      {{0, 1}, {3 - halfWidth, 9}, {0, 960}},
      {{1, 1}, {3 + halfWidth, 9}, {540, 960}},
      {{0.5f, 0.5f}, {3, 4}, {270, 480}},
  };
  for (const auto& c : corners) {
    // The third component going in is depth from the camera, not world z: the camera stands at z =
    // -10, so depth 10 lands on the plane z = 0.
    ExpectNear(cam->ViewportToWorldPoint({c.viewport, 10}), {c.world, 0}, 1e-4f, "viewport to world");
    ExpectNear(cam->ScreenToWorldPoint({c.screen, 10}), {c.world, 0}, 1e-4f, "screen to world");
    ExpectNear(cam->WorldToViewportPoint({c.world, 0}), {c.viewport, 10}, 1e-4f, "world to viewport");
    ExpectNear(cam->WorldToScreenPoint({c.world, 0}), {c.screen, 10}, 1e-3f, "world to screen");
  }
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
  // The ray through a pixel runs along the view axis from the near plane.
  platform::Ray ray = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "ortho ray direction");
  ExpectNear(ray.origin, {3 + halfWidth, 9, -10 + cam->nearClipPlane}, 1e-4f, "ortho ray origin");
}

TEST_F(RenderCamera, ConversionsRoundTripForBothProjectionsAndAnyPlacement) {
  struct Case {
    bool ortho;
    glm::vec3 position;
    glm::vec3 euler;
    glm::ivec2 screen;
    // A partial rect changes the projection too: the last case draws into 360 x 1024 pixels of a
    // 720 x 1280 screen, offset from the corner.
    platform::Rect rect;
  } cases[] = {
      {true, {0, 0, -10}, {0, 0, 0}, {540, 960}, {0, 0, 1, 1}},
      {true, {-16, 19.4f, -28.6f}, {30, 29, 0}, {1080, 1920}, {0, 0, 1, 1}},
      {false, {0, 2, -10}, {10, 0, 0}, {540, 960}, {0, 0, 1, 1}},
      {false, {5, -3, 2}, {-20, 135, 15}, {720, 1280}, {0.25f, 0.1f, 0.5f, 0.8f}},
  };
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 6, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.ortho ? "ortho" : "perspective") << " at " << c.position.x);
    Screen::SetSize(c.screen.x, c.screen.y);
    Camera* cam = MakeCamera("Cam", c.position, platform::Transform::Euler(c.euler));
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    for (const glm::vec3& p : points) {
      glm::vec3 s = cam->WorldToScreenPoint(p);
      if (s.z <= cam->nearClipPlane) continue;  // behind the camera: nothing to round-trip
      ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, "screen round trip");
      glm::vec3 v = cam->WorldToViewportPoint(p);
      ExpectNear(cam->ViewportToWorldPoint(v), p, 2e-3f, "viewport round trip");
      ExpectNear(cam->ViewportToScreenPoint(v), s, 2e-3f, "viewport to screen");
      ExpectNear(cam->ScreenToViewportPoint(s), v, 1e-5f, "screen to viewport");
      // The pixel's ray passes through the point at its depth.
      platform::Ray ray = cam->ScreenPointToRay(s);
      glm::vec3 toPoint = p - ray.origin;
      // With a unit direction, the cross product's length is the point's distance from the ray's
      // line. The allowance grows with range: 10 units away it is 0.021.
      EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f, 2e-3f * glm::length(toPoint) + 1e-3f);
      // The cross product is also zero for a ray pointing the opposite way, so the sign of the dot
      // product has to be checked separately.
      EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
    }
    // No frame runs inside this loop, so the camera is removed at once rather than left for a
    // frame's end.
    GameObject::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(RenderCamera, PerspectiveLooksAlongPlusZWithTheVerticalFieldOfView) {
  Camera* cam = MakeCamera("Persp", {0, 0, 0});
  cam->fieldOfView = 90;  // tan(45°) = 1: at depth d the view is 2d high
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1.0f, 4.0f}), {0, 4, 4}, 1e-4f, "top edge");
  // The field of view is vertical, so the half width at depth 4 is the half height times the
  // aspect: 4 * 0.5625 = 2.25.
  ExpectNear(cam->ViewportToWorldPoint({1.0f, 0.5f, 4.0f}), {4 * 0.5625f, 0, 4}, 1e-4f, "right edge");
  // x stays to the right when the camera turns to look along +x (yaw 90°).
  cam->transform().SetEulerAngles({0, 90, 0});
  ExpectNear(cam->transform().forward(), {1, 0, 0}, 1e-5f, "forward");
  ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}, 1e-4f, "ahead is centred");
  EXPECT_LT(cam->WorldToViewportPoint({10, 0, 3}).x, 0.5f);  // +z is now on the left
}

TEST_F(RenderCamera, TargetTextureAndViewportRectDefineThePixels) {
  Camera* cam = MakeCamera("RT", {0, 0, -10});
  cam->orthographic = true;
  cam->targetTexture = std::make_shared<platform::RenderTexture>(256, 128);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
  // The orthographic size is left at its default, which must be 5 for this to hold: half width 5 *
  // 2 = 10 puts (10, 5) at the top right pixel corner.
  ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {256, 128, 10}, 1e-3f, "texture corner");
  cam->targetTexture.reset();
  cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // the lower right quarter of 540x960
  platform::Rect pr = cam->pixelRect();
  EXPECT_FLOAT_EQ(pr.x, 270);
  EXPECT_FLOAT_EQ(pr.width, 270);
  EXPECT_FLOAT_EQ(pr.height, 480);
  // Viewport coordinates are relative to the camera's rect, not the whole screen: 270 + 270 / 2 =
  // 405 and 480 / 2 = 240.
  ExpectNear(cam->ScreenToViewportPoint({405, 240, 1}), {0.5f, 0.5f, 1}, 1e-5f, "centre of the quarter");
  // This rect spans -1 to 4 on both axes, so it covers the whole target and the width comes out as
  // 540, not 5 * 540.
  cam->rect = {-1, -1, 5, 5};  // clamped to the target
  EXPECT_FLOAT_EQ(cam->pixelRect().width, 540);
}

TEST_F(RenderCamera, MainIsTheEnabledTaggedCameraAndAllCamerasAreInDrawingOrder) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UI", {});
  ui->depth = 5;
  Camera* game = MakeCamera("Game", {});
  game->depth = -1;
  Camera* rt = MakeCamera("Portrait", {});
  rt->depth = 10;
  rt->targetTexture = std::make_shared<platform::RenderTexture>(64, 64);
  // Being enabled is not enough: three cameras exist here, but none carries the tag yet.
  EXPECT_EQ(Camera::main(), nullptr);
  game->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), game);
  // The camera with a target texture comes first despite its depth of 10; the screen cameras
  // follow by rising depth, -1 then 5. The exact match also needs no camera left over from earlier
  // tests.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{rt, game, ui}));

  game->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  game->SetEnabled(true);
  // The component itself stays enabled here, so this checks that an inactive GameObject alone
  // rules its camera out.
  game->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  game->gameObject()->SetActive(true);
  // A destroyed camera disappears at the end of the frame; the next lookup finds another.
  Camera* second = MakeCamera("Second", {});
  second->gameObject()->tag = "MainCamera";
  GameObject::Destroy(game->gameObject());
  driver.Frame();
  EXPECT_EQ(Camera::main(), second);
}
