// What a camera pass collects, headless: sorting, culling, world bounds, generated geometry
// (sprites, particles, trails), render textures and shader files under the null renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "support/frame_driver.h"

using namespace platform;

namespace {

// Gives each test an orthographic camera at z = -10 looking along +z, so a larger z is farther
// away. The half height of 5 on a 540x960 screen makes the visible half width 5 * 540 / 960 =
// 2.81, which the culling cases depend on.
class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({0, 0, -10});
    cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
  }
  std::vector<const DrawItem*> Items() {
    // The view is taken anew on each call, so changes to the camera between calls take effect.
    queue.Build(CameraView::From(*cam));
    std::vector<const DrawItem*> out;
    // These pointers refer into queue.items and hold only until the next Build.
    for (auto& i : queue.items) out.push_back(&i);
    return out;
  }
  GameObject* SpriteAt(const char* name, glm::vec3 pos, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(std::make_shared<Texture>(100, 100));
    sr->sortingOrder = order;
    return go;
  }
  GameObject* BoxAt(const char* name, glm::vec3 pos, std::shared_ptr<Material> mat = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), mat);
    return go;
  }

  testing_support::FrameDriver driver;
  // Borrowed from the game object that carries it; the fixture does not delete it.
  Camera* cam = nullptr;
  RenderQueue queue;
};

// Joins the names in draw order, so one string comparison checks both which items are present and
// their sequence.
std::string Names(const std::vector<const DrawItem*>& items) {
  std::string s;
  for (auto* i : items) s += (s.empty() ? "" : ",") + i->source->gameObject()->name;
  return s;
}

}  // namespace

TEST_F(RenderQueueTest, OpaqueFirstFrontToBackThenTransparentByOrderAndDistance) {
  BoxAt("farBox", {0, 0, 5});
  BoxAt("nearBox", {1, 0, 0});
  SpriteAt("bgSprite", {0, 0, 1}, -5);
  SpriteAt("topSprite", {0, 0, 3}, 10);  // far away but on top by order
  SpriteAt("midFar", {0, 0, 4}, 0);
  SpriteAt("midNear", {0, 0, 2}, 0);
  auto glass = std::make_shared<Material>("Lit");
  glass->renderQueue = 3000;  // a Lit material made transparent by its queue
  BoxAt("glass", {0, 0, 0}, glass);
  SpriteAt("overlay", {0, 0, 0}, 0)->GetComponent<SpriteRenderer>()->materials = {
      [] {
        auto m = std::make_shared<Material>("Sprite");
        m->renderQueue = 4000;  // a later queue beats any sorting order
        return m;
      }()};
  // The render queue decides first, then the sorting order, then distance. Among the order 0 items
  // the farthest comes first: midFar at z = 4, midNear at 2, glass at 0. The opaque boxes run the
  // other way, nearest first.
  EXPECT_EQ(Names(Items()), "nearBox,farBox,bgSprite,midFar,midNear,glass,topSprite,overlay");
  // Creation order breaks exact ties.
  SpriteAt("tieA", {1, 0, 7}, 20);
  // The mirrored x keeps both sprites equally far from the camera, whether distance is measured
  // along z or in a straight line.
  SpriteAt("tieB", {-1, 0, 7}, 20);
  auto items = Items();
  // The list now ends with tieA, tieB, overlay, so the third from the end is the one created
  // first.
  EXPECT_EQ(items[items.size() - 3]->source->gameObject()->name, "tieA");
}

TEST_F(RenderQueueTest, CullingByLayerMaskFrustumAndActivity) {
  BoxAt("visible", {0, 0, 0});
  BoxAt("offscreen", {50, 0, 0});
  // The camera stands at z = -10, so this box is at its back.
  BoxAt("behind", {0, 0, -20});
  GameObject* layered = BoxAt("layer8", {0, 1, 0});
  layered->layer = 8;
  BoxAt("inactive", {0, 2, 0})->SetActive(false);
  BoxAt("disabled", {0, -2, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
  // A box whose centre is off screen but whose edge reaches in is still drawn.
  GameObject* wide = BoxAt("wide", {8, 0, 0});
  // Twelve units wide around x = 8, the box spans 2 to 14, and its left edge is inside the visible
  // 2.81.
  wide->transform().SetLocalScale({12, 1, 1});
  EXPECT_EQ(Names(Items()), "visible,layer8,wide");
  // Clears bit 8 alone, so every other layer stays visible.
  cam->cullingMask = ~(1u << 8);
  EXPECT_EQ(Names(Items()), "visible,wide");
  // The three are offscreen, behind and layer8: an item rejected by the layer mask counts as
  // culled just like one outside the view.
  EXPECT_EQ(queue.culledCount, 3);  // inactive and disabled ones are not even considered
}

TEST_F(RenderQueueTest, WorldBoundsFollowTransformsAndSpritesHonourPivotAndSlicing) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* box = BoxAt("box", {0, 0, 0});
  // With false the box keeps its local scale of 1 and takes on the parent's 2, which is why its
  // world size becomes 2.
  box->transform().SetParent(&parent->transform(), false);
  box->transform().SetLocalPosition({1, 0, 0});
  Bounds b = box->GetComponent<MeshRenderer>()->bounds();
  // Parent position plus scaled local position: 10 + 2 * 1 = 12.
  EXPECT_NEAR(b.center.x, 12, 1e-4f);
  EXPECT_NEAR(b.size().x, 2, 1e-4f);

  GameObject* s = SpriteAt("sprite", {0, 0, 0}, 0);
  auto* sr = s->GetComponent<SpriteRenderer>();
  // 200 by 100 pixels at 100 per unit make 2 by 1 units, and the pivot at {0, 0} puts the lower
  // left corner on the object's position.
  sr->sprite = Sprite::Create(std::make_shared<Texture>(256, 128), {0, 0, 200, 100}, {0, 0}, 100);
  Bounds sb = sr->bounds();
  EXPECT_NEAR(sb.min().x, 0, 1e-5f);
  EXPECT_NEAR(sb.max().x, 2, 1e-5f);
  EXPECT_NEAR(sb.max().y, 1, 1e-5f);
  // Sliced to 4x3 with a 20-pixel border: 16 quads whose outer uvs are the sprite's rect.
  sr->sprite->border = {20, 20, 20, 20};
  sr->drawMode = SpriteRenderer::DrawMode::Sliced;
  sr->size = {4, 3};
  EXPECT_NEAR(sr->bounds().max().x, 4, 1e-5f);
  queue.Build(CameraView::From(*cam));
  // The box at x = 12 is out of view, so the dynamic buffers examined below hold just this sprite.
  ASSERT_EQ(queue.items.size(), 1u);
  // The border cuts each axis twice, making a 3 by 3 grid of quads with 6 indices each: 54.
  EXPECT_EQ(queue.items[0].indexCount, 9u * 6u);
  float maxU = 0;
  for (auto& uv : queue.dynamic.uvs) maxU = std::max(maxU, uv.x);
  // The texture coordinates stop at the edge of the sprite's rectangle, 200 of 256 pixels, not at
  // the edge of the texture.
  EXPECT_NEAR(maxU, 200.0f / 256.0f, 1e-5f);
  // The border keeps its world size (0.2) at the corners.
  float secondX = 1e9f;
  for (auto& p : queue.dynamic.positions)
    if (p.x > 1e-4f) secondX = std::min(secondX, p.x);
  // The smallest x above zero is the grid's second column. The border is 20 pixels / 100 = 0.2 and
  // must not stretch with the doubled width.
  EXPECT_NEAR(secondX, 0.2f, 1e-5f);
}

TEST_F(RenderQueueTest, ParticleBurstsRatesLifetimeAndStop) {
  GameObject* go = GameObject::Create("puff");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->randomSeed = 7;
  // Over the one-second cycle this gives 10 particles on top of the 8 from the two bursts.
  ps->rateOverTime = 10;
  ps->bursts = {{0.0f, 5}, {0.5f, 3}};
  ps->duration = 1.0f;
  ps->loop = false;
  ps->startLifetime = {2.0f, 2.0f};
  ps->startSpeed = {1.0f, 1.0f};
  ps->gravityModifier = 1.0f;
  ps->useSizeOverLifetime = true;
  ps->sizeOverLifetime = Curve(1.0f, 0.0f);
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake

  driver.SetDt(0.1f);
  driver.Frame();
  EXPECT_EQ(ps->particleCount(), 5 + 1);  // the first burst and one from the rate
  driver.Frames(9);                       // one second: the whole cycle
  EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
  EXPECT_FALSE(ps->isEmitting());
  // The front particle is about a second old and lives for two, so it still exists after the next
  // frame and the two speeds can be compared.
  float y0 = ps->particles().front().velocity.y;
  driver.Frame();
  EXPECT_LT(ps->particles().front().velocity.y, y0);  // gravity pulls down
  driver.Frames(20);  // the last ones were born at 1 s and live 2 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Emit works on a system that has already finished and needs no frame to take effect.
  ps->Emit(4);
  EXPECT_EQ(ps->particleCount(), 4);
  queue.Build(CameraView::From(*cam));
  ASSERT_EQ(queue.items.size(), 1u);
  EXPECT_EQ(queue.items[0].indexCount, 4u * 6u);
  EXPECT_TRUE(queue.items[0].transparent);
  // The true argument removes the living particles at once instead of letting them age out.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderQueueTest, ParticlesDoNotTouchTheSharedRandomSequence) {
  Random::InitState(42);
  // The first value after seeding is the reference. The same seed is set again before the
  // component is created, so creation is covered as well as emission.
  float expected = Random::value();
  Random::InitState(42);
  GameObject* go = GameObject::Create("sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  // A range rather than a fixed speed gives the system something to draw random numbers for.
  ps->startSpeed = {1, 5};
  ps->Emit(50);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(RenderQueueTest, TrailRecordsMovementExpiresAndClears) {
  GameObject* go = GameObject::Create("skid");
  auto* trail = go->AddComponent<TrailRenderer>();
  // Lies between two multiples of the 0.1 s step, so rounding in the summed frame times cannot
  // change which frame a point expires in.
  trail->time = 0.45f;
  trail->minVertexDistance = 0.5f;
  driver.SetDt(0.1f);
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    driver.Frame();
  }
  // Each step of 1 exceeds minVertexDistance, so each frame stores a point; the oldest is 0.4 s
  // old and still alive.
  EXPECT_EQ(trail->positionCount(), 5);
  go->transform().SetPosition({4.2f, 0, 0});  // less than minVertexDistance
  driver.Frame();
  EXPECT_EQ(trail->positionCount(), 5 - 1);  // the oldest point expired, no new one
  // The bounds reach the object's current position even though no point was stored there, plus a
  // margin of 0.5.
  EXPECT_NEAR(trail->bounds().max().x, 4.2f + 0.5f, 1e-4f);
  queue.Build(CameraView::From(*cam));
  ASSERT_EQ(queue.items.size(), 1u);
  EXPECT_GT(queue.items[0].indexCount, 0u);
  trail->emitting = false;
  // Six frames last 0.6 s, longer than the trail's 0.45 s, so every stored point runs out.
  driver.Frames(6);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  driver.Frame();
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderQueueTest, NullRendererRunsEveryCameraFillsTargetsAndAsksForTheOverlay) {
  NullRenderer renderer;
  EXPECT_EQ(Renderer::current(), &renderer);
  BoxAt("box", {0, 0, 0});
  GameObject* rtGo = GameObject::Create("Portrait camera");
  auto* rtCam = rtGo->AddComponent<Camera>();
  rtCam->targetTexture = std::make_shared<RenderTexture>(8, 4);
  rtCam->backgroundColor = {1, 0, 0, 1};
  int overlayCalls = 0;
  // The lambda captures the counter by reference, so it must stay alive for as long as the
  // renderer may call the provider.
  renderer.SetOverlayProvider([&](DrawList2D& list) {
    ++overlayCalls;
    EXPECT_TRUE(list.batches.empty());
    list.batches.emplace_back();
  });
  driver.Frame();  // the renderer draws from the frame loop's render hook
  // Two cameras are drawn, but the overlay is requested once per frame.
  EXPECT_EQ(overlayCalls, 1);
  EXPECT_EQ(renderer.stats().cameras, 2);
  EXPECT_EQ(renderer.stats().overlayBatches, 1);
  ASSERT_EQ(renderer.lastQueues().size(), 2u);
  // The camera with a target texture runs before the main one, so its queue comes first.
  EXPECT_EQ(renderer.lastQueues()[0].items.size(), 1u);  // the target camera sees the box too
  Texture copy(8, 4);
  ASSERT_TRUE(rtCam->targetTexture->ReadPixels(copy));
  // The target holds the camera's clear colour: red 1 becomes 255 and green stays 0.
  EXPECT_EQ(copy.pixels()[0], 255);
  EXPECT_EQ(copy.pixels()[1], 0);
  LogCapture log;
  EXPECT_FALSE(renderer.Screenshot(std::string(PIZZA_BUILD_DIR) + "/screenshots/never.png"));
  EXPECT_TRUE(log.Contains("headless"));
}

TEST(RenderShaderFiles, ParsedFromContentWithMarkersAndClearErrors) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(PIZZA_BUILD_DIR) / "test_content_shaders";
  fs::create_directories(root / "shaders");
  {
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before the registry reads it.
    std::ofstream(root / "shaders" / "Wobble.glsl") << "uniform float _Value;\n#blend additive\n#shader vertex\n"
                                                      "void main() { gl_Position = vec4(_Value); }\n"
                                                      "#shader fragment\nout vec4 fragColor;\n"
                                                      "void main() { fragColor = vec4(1.0); }\n";
    std::ofstream(root / "shaders" / "Broken.glsl") << "#shader vertex\nvoid main() {}\n";
  }
  fs::path saved = Resources::ContentRoot();
  Resources::SetContentRoot(root);
  // Needed after changing the content root, so that shaders loaded earlier do not answer for the
  // new folder.
  ShaderRegistry::ResetLoaded();
  LogCapture log;
  const ShaderSource* s = ShaderRegistry::Find("Wobble");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->blend, BlendMode::Additive);
  // Text before the first #shader marker is shared by both stages.
  EXPECT_NE(s->common.find("_Value"), std::string::npos);
  EXPECT_NE(s->vertex.find("gl_Position"), std::string::npos);
  // The marker belongs to this file format and not to GLSL, so it must not reach the compiler.
  EXPECT_EQ(s->vertex.find("#shader"), std::string::npos);
  std::string es = ShaderRegistry::Compose(*s, ShaderStage::Fragment, GlslDialect::Gles300);
  // rfind with position 0 tests for a prefix: GLSL ES 3.00 requires the version directive on the
  // very first line.
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(es.find("#define FRAGMENT"), std::string::npos);

  EXPECT_EQ(ShaderRegistry::Find("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("no \"#shader fragment\" section"));
  EXPECT_EQ(ShaderRegistry::Find("Missing"), nullptr);
  EXPECT_EQ(ShaderRegistry::Find("Missing"), nullptr);
  EXPECT_EQ(log.Count("Missing"), 1);  // reported once, not every frame
  // Built-in shaders are still found although the test's content folder has no file for them.
  EXPECT_NE(ShaderRegistry::Find("Lit"), nullptr);

  ShaderSource bad;
  std::string err;
  EXPECT_FALSE(ShaderRegistry::Parse("X", "#shader vertex\n#shader geometry\n", bad, &err));
  // The message has to name the line of the unknown stage, here the second one.
  EXPECT_NE(err.find("line 2"), std::string::npos);
  Resources::SetContentRoot(saved);
  ShaderRegistry::ResetLoaded();
}
