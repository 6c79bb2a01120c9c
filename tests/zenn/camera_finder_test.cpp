// The camera finder: the cached game camera and its renewal after a scene change, the UI
// camera, the pointer in the world, and distances to the view.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "support/frame_driver.h"
#include "zenn/camera_finder.h"
#include "zenn/extension_methods_camera.h"

using namespace platform;
using Zenn::CameraFinder;

namespace {

// Only a camera without a parent gets the MainCamera tag, so one made under another object cannot
// be taken for the game camera. The orthographic size is half the view height: 5 makes the view 10
// units tall.
Camera* MakeCamera(const std::string& name, glm::vec3 pos, bool ortho, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  if (!parent) go->tag = "MainCamera";
  go->transform().SetPosition(pos);
  auto* c = go->AddComponent<Camera>();
  c->orthographic = ortho;
  c->orthographicSize = 5;
  return c;
}

class CameraFinderTest : public ::testing::Test {
 protected:
  // The cached camera is static and outlives a test, so it is cleared before each one. The scenes
  // are only registered here; their cameras are made when a test loads them.
  void SetUp() override {
    Screen::SetSize(540, 960);
    CameraFinder::currentCamera.reset();
    SceneManager::Register("One", [] { MakeCamera("Cam One", {0, 0, -10}, true); });
    SceneManager::Register("Two", [] { MakeCamera("Cam Two", {0, 0, -10}, true); });
  }
  testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(CameraFinderTest, CachesTheMainCameraAndFindsTheNewSceneOneAfterALoad) {
  SceneManager::LoadSceneNow("One");
  Camera* first = CameraFinder::GetCamera();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "Cam One");
  EXPECT_EQ(CameraFinder::main(), first);
  EXPECT_EQ(CameraFinder::camera(), first);
  // Another main camera appearing does not replace the cached one...
  MakeCamera("Cam Extra", {0, 0, -10}, true);
  EXPECT_EQ(CameraFinder::GetCamera(), first);
  // ...but a scene change does.
  SceneManager::LoadScene("Two");
  // LoadScene only asks for the change. A frame has to pass before scene Two and its camera are
  // there, unlike LoadSceneNow, which is usable on the next line.
  driver.Frame();
  ASSERT_TRUE(CameraFinder::GetCamera());
  EXPECT_EQ(CameraFinder::GetCamera()->name(), "Cam Two");
}

TEST_F(CameraFinderTest, TheUiCameraIsTheFirstOtherCameraBelowTheGameCamera) {
  SceneManager::LoadSceneNow("One");
  Camera* game = CameraFinder::GetCamera();
  EXPECT_EQ(CameraFinder::ui(), game);  // none below it yet
  // The holder puts both UI cameras two levels below the game camera, so a search of direct
  // children alone would miss them.
  Transform* holder = &GameObject::Create("Holder", &game->transform())->transform();
  Camera* ui = MakeCamera("UI Cam", {0, 0, -10}, true, holder);
  MakeCamera("UI Cam 2", {0, 0, -10}, true, holder);
  EXPECT_EQ(CameraFinder::ui(), ui);
}

TEST_F(CameraFinderTest, PointerInTheWorldForBothProjections) {
  SceneManager::LoadSceneNow("One");
  // Orthographic, 10 units tall at 540x960: the pointer at the top-right corner.
  Input::FeedPointerMove({540, 960});
  // A fed pointer move is read back only after a frame has run.
  driver.Frame();
  glm::vec3 p = CameraFinder::GetWorldMousePosition(10);
  // Half the height is 5, and half the width is that times 540/960, or 2.8125.
  EXPECT_NEAR(p.x, 5.0f * 540 / 960, 1e-3f);
  EXPECT_NEAR(p.y, 5.0f, 1e-3f);
  EXPECT_EQ(p.z, 0.0f);
  glm::vec3 v = CameraFinder::viewportMousePosition();
  EXPECT_NEAR(v.x, 1.0f, 1e-4f);
  EXPECT_NEAR(v.y, 1.0f, 1e-4f);

  // Perspective: the ray through the centre meets the plane z = 10 straight ahead.
  CameraFinder::GetCamera()->orthographic = false;
  // The middle of the 540x960 screen, so x and y stay 0 whatever the field of view is.
  Input::FeedPointerMove({270, 480});
  driver.Frame();
  glm::vec3 q = CameraFinder::worldMousePosition();
  EXPECT_NEAR(q.x, 0.0f, 1e-3f);
  EXPECT_NEAR(q.y, 0.0f, 1e-3f);
  EXPECT_NEAR(q.z, 10.0f, 1e-3f);
}

TEST_F(CameraFinderTest, OnScreenAndDistanceToTheView) {
  SceneManager::LoadSceneNow("One");
  // The view spans 2.8125 units to each side of the centre and 5 up and down, and the points below
  // are given as offsets from those edges.
  const float halfW = 5.0f * 540 / 960, halfH = 5.0f;
  struct Case {
    glm::vec3 point;
    bool onScreen;
    float distance;
  } cases[] = {
      {{0, 0, 0}, true, 0},
      {{halfW, 0, 0}, false, 0},  // on the edge is not strictly inside
      {{halfW + 2, 1, 0}, false, 2},
      {{-halfW - 3, -1, 0}, false, 3},
      {{0, halfH + 1.5f, 0}, false, 1.5f},
      {{1, -halfH - 4, 0}, false, 4},
      {{halfW + 3, halfH + 4, 0}, false, 5},  // nearest corner, 3-4-5
      {{-halfW - 3, -halfH - 4, 7}, false, 5},
  };
  // Beside an edge only the overshoot on that axis counts: halfW + 2 with y = 1 gives 2. Past a
  // corner both count, as in sqrt(9 + 16) = 5. The last point has z = 7 and still gives 5, so
  // depth plays no part.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(CameraFinder::PointIsOnScreen(c.point), c.onScreen);
    EXPECT_NEAR(CameraFinder::DistanceFromCameraEdge(c.point), c.distance, 1e-4f);
  }
  Camera& cam = *CameraFinder::GetCamera();
  EXPECT_NEAR(Zenn::ExtensionMethods::Width(cam), 2 * halfW, 1e-4f);
  EXPECT_NEAR(Zenn::ExtensionMethods::Height(cam), 2 * halfH, 1e-4f);
  EXPECT_NEAR(Zenn::ExtensionMethods::TopLeft(cam).x, -halfW, 1e-4f);
  EXPECT_EQ(Zenn::ExtensionMethods::BottomRight(cam).z, 0.0f);
}

TEST_F(CameraFinderTest, WithoutACameraTheQueriesAnswerSafelyAndSaySo) {
  // No scene is loaded here and SetUp has emptied the cache, so each query has to cope without a
  // camera. The capture keeps the log lines for the count at the end.
  LogCapture log;
  EXPECT_EQ(CameraFinder::GetCamera(), nullptr);
  EXPECT_EQ(CameraFinder::ui(), nullptr);
  EXPECT_EQ(CameraFinder::worldMousePosition(), glm::vec3(0.0f));
  EXPECT_FALSE(CameraFinder::PointIsOnScreen({0, 0, 0}));
  EXPECT_EQ(CameraFinder::DistanceFromCameraEdge({1, 1, 0}), 0.0f);
  // A lower bound: how many lines each of the five queries logs is left open.
  EXPECT_GE(log.Count("Error - CameraFinder"), 3);
}
