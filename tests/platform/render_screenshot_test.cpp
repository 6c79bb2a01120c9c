// Screenshots with the GL renderer (offscreen): a lit low-poly scene, the post stage against
// the UI overlay, render textures, custom and blur shaders for UI batches. Pictures are
// written to <build>/screenshots/ for people to look at.
#include <filesystem>

#include "platform/assets/resources.h"

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "render_gl_fixture.h"

using namespace platform;  // NOLINT

namespace render_test {

// Static, so all GlScene tests share one window and one renderer. A test that changes the window's
// size therefore has to put it back.
Window* GlScene::window_ = nullptr;
GlRenderer* GlScene::renderer_ = nullptr;
std::string GlScene::error_;

namespace {

// Names the object after its mesh, so mesh must not be null. The angles are in degrees.
GameObject* Place(const std::shared_ptr<Mesh>& mesh, glm::vec3 pos, glm::vec3 euler = glm::vec3(0)) {
  GameObject* go = GameObject::Create(mesh->name);
  go->transform().SetPosition(pos);
  go->transform().SetEulerAngles(euler);
  go->AddComponent<MeshRenderer>(mesh);
  return go;
}

// A little street corner in the game's colours: ground, road, a house, trees, a wheel.
void BuildStreet() {
  const glm::vec4 grass{0.50f, 0.78f, 0.36f, 1}, asphalt{0.36f, 0.37f, 0.42f, 1}, wall{0.96f, 0.80f, 0.55f, 1},
      roof{0.86f, 0.30f, 0.25f, 1}, trunk{0.55f, 0.36f, 0.22f, 1}, leaves{0.22f, 0.62f, 0.32f, 1},
      tyre{0.18f, 0.18f, 0.2f, 1}, door{0.35f, 0.55f, 0.85f, 1};
  Place(MeshBuilder::Box({60, 1, 40}, grass), {0, -1.5f, 10});
  // The road hangs 1 unit below its path. Lowered by 0.5, its flat parts reach from -1.5 to -0.5,
  // so its surface stands half a unit above the grass, whose top is at -1.
  Place(MeshBuilder::PathExtrusion({{-30, 0}, {-8, 0}, {0, 1}, {8, 0}, {30, 0}}, 1.0f, 6.0f, 0.0f, asphalt),
        {0, -0.5f, 0});
  MeshBuilder house;
  // A box is centred on its origin, so a height of 4 has to be raised by 2 to stand on zero.
  house.SetColor(wall).Push({0, 2, 0}).AddBox({6, 4, 5});
  house.Pop();
  // The roof starts at the top of the walls, y = 4, and is 6.8 wide and 5.6 deep over walls of 6
  // by 5, so it overhangs on all sides.
  house.SetColor(roof).Push({0, 4, 0}).AddExtrusion({{-3.4f, 0}, {3.4f, 0}, {0, 2.6f}}, 5.6f);
  house.Pop();
  // The door's back touches the front wall at z = -2.5 and its front stands 0.1 proud, so the two
  // visible surfaces do not share a depth and flicker.
  house.SetColor(door).Push({0, 1.1f, -2.55f}).AddBox({1.2f, 2.2f, 0.1f});
  house.Pop();
  Place(house.Build("House"), {-2, 0, 8});
  for (float x : {-10.0f, 6.0f, 10.0f}) {
    MeshBuilder tree;
    tree.SetColor(trunk).AddCylinder(0.35f, 2.0f, 6);
    // The crown begins at 1.6 while the trunk ends at 2.0; the overlap avoids a gap between them.
    tree.SetColor(leaves).Push({0, 1.6f, 0}).AddCone(1.6f, 3.6f, 7);
    tree.Pop();
    Place(tree.Build("Tree"), {x, 0, 5.5f});
  }
  Place(MeshBuilder::Sphere(1.3f, 1, {0.95f, 0.75f, 0.2f, 1}), {4, 0.8f, 1.5f});
  Place(MeshBuilder::Lathe({{0, 0}, {0.9f, 0}, {1.1f, 0.5f}, {0.6f, 1.6f}, {0.3f, 2.0f}, {0, 2.0f}}, 10,
                           {0.85f, 0.45f, 0.75f, 1}),
        {-7, 0, 1});
  // A cylinder stands upright along y, so a quarter turn about x lays its axis along z like a
  // wheel seen from the front.
  Place(MeshBuilder::Cylinder(1.0f, 0.5f, 12, tyre), {7, 1.0f, -1.5f}, {90, 0, 0});
}

}  // namespace

TEST_F(GlScene, BothGlslDialectsCompileEveryBuiltInShader) {
  for (const std::string& name : ShaderRegistry::BuiltInNames()) {
    // Both dialects are compiled on the same context, and the message names shader and dialect
    // because one loop covers them all.
    for (bool gles : {false, true}) {
      std::string err;
      EXPECT_TRUE(renderer_->CompileShader(name, gles, &err)) << name << (gles ? " (es)" : " (core)") << ": " << err;
    }
  }
  EXPECT_NE(renderer_->deviceDescription().find("OpenGL"), std::string::npos);
}

TEST_F(GlScene, LitLowPolyStreetIsColourfulAndLitFromAbove) {
  BuildStreet();
  // The camera sits to the left, above and in front, so the top, -x and -z faces of the cube are
  // all in view for the measurements below.
  Camera* cam = MakeCamera(glm::vec3(-16, 19.4f, -28.6f) * 0.6f, {0, 1, 2}, true, 11.0f);
  cam->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
  // A lone cube to measure the faces of: top lit, left (facing -x) in partial shade.
  GameObject* cube = Place(MeshBuilder::Box({2, 2, 2}, {0.9f, 0.9f, 0.9f, 1}), {-3, 1, -4});
  Shoot("lit_mesh");
  Picture pic = LoadShot("lit_mesh");
  ASSERT_EQ(pic.width, 540);
  ASSERT_EQ(pic.height, 960);
  EXPECT_GE(pic.DistinctColours(), 12);
  glm::vec3 c = cube->transform().position();
  // The cube has sides of 2, so an offset of 1 from its centre lands in the middle of a face, away
  // from the edges.
  glm::ivec3 top = pic.At(cam->WorldToScreenPoint(c + glm::vec3(0, 1, 0)));
  glm::ivec3 left = pic.At(cam->WorldToScreenPoint(c + glm::vec3(-1, 0, 0)));
  glm::ivec3 front = pic.At(cam->WorldToScreenPoint(c + glm::vec3(0, 0, -1)));
  EXPECT_GT(Luma(top), Luma(left) + 25) << "top " << Luma(top) << " left " << Luma(left);
  EXPECT_GT(Luma(top), Luma(front) + 10) << "top " << Luma(top) << " front " << Luma(front);
  // Where nothing is drawn the background colour shows untouched.
  int sky = 0;
  // Samples every fourth pixel in both directions. The triple is the background colour in bytes:
  // 0.55, 0.80 and 0.95 times 255, so lighting or grading applied to it would break the match.
  for (int y = 0; y < pic.height; y += 4)
    for (int x = 0; x < pic.width; x += 4) sky += pic.At(x, y) == glm::ivec3(140, 204, 242);
  EXPECT_GT(sky, 100);
  EXPECT_GE(renderer_->stats().drawCalls, 8);
}

TEST_F(GlScene, PerspectiveCameraAndEffectsDraw) {
  BuildStreet();
  Camera* cam = MakeCamera({0, 9, -26}, {0, 2, 4}, false, 5);
  cam->backgroundColor = {0.98f, 0.85f, 0.70f, 1};
  RenderSettings::Get().fog = true;
  // Fog in the background's own colour lets distant objects fade into it instead of standing out
  // against it.
  RenderSettings::Get().fogColor = glm::vec3(cam->backgroundColor);
  RenderSettings::Get().fogStart = 25;
  RenderSettings::Get().fogEnd = 90;
  GameObject* smoke = GameObject::Create("Smoke");
  smoke->transform().SetPosition({-2, 7, 8});
  smoke->transform().SetEulerAngles({-90, 0, 0});  // the cone emits along +z: turn it up
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ps->randomSeed = 3;
  ps->startSpeed = {1.5f, 2.5f};
  ps->startLifetime = {2, 3};
  ps->startSize = {0.8f, 1.6f};
  ps->startColor = {1, 1, 1, 0.8f};
  ps->useColorOverLifetime = true;
  ps->colorOverLifetime = Gradient({1, 1, 1, 1}, {0.8f, 0.8f, 0.9f, 0});
  ps->useSizeOverLifetime = true;
  ps->sizeOverLifetime = Curve(0.5f, 1.5f);
  ps->Emit(40);
  // Advances the burst without running frames. The shortest lifetime is 2 s, so at 1.5 s all 40
  // particles are still alive and have spread out.
  ps->Simulate(1.5f);
  GameObject* rider = GameObject::Create("Rider");
  auto* trail = rider->AddComponent<TrailRenderer>();
  trail->startWidth = 0.6f;
  trail->endWidth = 0.0f;
  trail->colorGradient = Gradient({1, 0.4f, 0.2f, 1}, {1, 0.9f, 0.2f, 0});
  trail->time = 0.4f;
  trail->minVertexDistance = 0.2f;
  // Ride along a wavy line for a third of a second so the trail has a head and a fading tail.
  for (int i = 0; i <= 20; ++i) {
    // Each step moves at least 0.6, more than minVertexDistance, so each frame adds a trail point.
    rider->transform().SetPosition({-8 + i * 0.6f, 1.5f + std::sin(i * 0.5f), -3});
    // The last position is set without a frame here, which leaves the rider at its end point, x =
    // 4, for the picture.
    if (i < 20) driver_->Frame();
  }
  auto tex = std::make_shared<Texture>(8, 8);
  for (int i = 0; i < 64; ++i) {
    // The sum of column and row alternates between even and odd, giving a checkerboard of single
    // texels.
    bool on = ((i % 8) + (i / 8)) % 2 == 0;
    tex->pixels()[i * 4 + 0] = on ? 255 : 40;
    tex->pixels()[i * 4 + 1] = on ? 210 : 90;
    tex->pixels()[i * 4 + 2] = on ? 60 : 160;
  }
  // Without filtering the squares keep hard edges when enlarged.
  tex->filterLinear = false;
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().SetPosition({6, 5, 3});
  auto* sr = sign->AddComponent<SpriteRenderer>();
  // Eight texels at 3 per unit make a sign about 2.7 units wide, centred on its position by the
  // pivot.
  sr->sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 3);
  Shoot("perspective_effects");
  Picture pic = LoadShot("perspective_effects");
  EXPECT_GE(pic.DistinctColours(), 16);
  glm::ivec3 signPx = pic.At(cam->WorldToScreenPoint({6, 5, 3}));
  // The triple is the background colour in bytes, and also the fog colour, so any other value
  // means that something was drawn.
  EXPECT_NE(signPx, glm::ivec3(250, 217, 178));  // the sprite covers the background there
}

TEST_F(GlScene, PostStageGradesTheSceneButNotTheOverlay) {
  BuildStreet();
  Camera* cam = MakeCamera(glm::vec3(-16, 19.4f, -28.6f) * 0.6f, {0, 1, 2}, true, 9.0f);
  cam->postProcessing.enabled = true;
  cam->postProcessing.saturation = -100;  // the crash look: grey and hard
  cam->postProcessing.contrast = 60;
  // The provider stays set for all three pictures below, so the roughness comparison has to avoid
  // the rectangle.
  renderer_->SetOverlayProvider([](DrawList2D& list) {
    DrawBatch2D b;
    glm::vec4 red{0.95f, 0.15f, 0.1f, 1};
    b.vertices = {{{20, 20}, {0, 0}, red}, {{20, 120}, {0, 1}, red}, {{220, 120}, {1, 1}, red}, {{220, 20}, {1, 0}, red}};
    b.indices = {0, 1, 2, 0, 2, 3};
    list.batches.push_back(b);
  });
  Shoot("post_grey");
  Picture pic = LoadShot("post_grey");
  // The roof spans y = 4 to 6.6 in the house, so this point falls on it.
  glm::ivec3 house = pic.At(cam->WorldToScreenPoint({-2, 6, 8}));  // the red roof, now grey
  // With saturation removed, the three channels may differ by rounding only.
  EXPECT_NEAR(house.r, house.g, 3);
  EXPECT_NEAR(house.g, house.b, 3);
  // Inside the rectangle from (20, 20) to (220, 120). The red of 0.95 is about 242 when left
  // alone, so grading would pull it out of the limits below.
  glm::ivec3 ui = pic.At(100, 70);
  EXPECT_GT(ui.r, 230);
  EXPECT_LT(ui.g, 50);

  // The grading is reset so that blur is the one effect left in this picture.
  cam->postProcessing.saturation = 0;
  cam->postProcessing.contrast = 0;
  cam->postProcessing.blur = 12;
  Shoot("post_blur");
  Picture blurred = LoadShot("post_blur");
  // Blur softens edges: the energy of neighbour differences drops (the total difference
  // across an edge stays, but it is spread over many small steps). Rows above the overlay.
  auto roughness = [](const Picture& p) {
    long sum = 0;
    for (int y = 200; y < 940; y += 3)
      for (int x = 1; x < 540; ++x) {
        long d = Luma(p.At(x, y)) - Luma(p.At(x - 1, y));
        // Squaring makes the spread visible: one step of 100 adds 10000, while ten steps of 10 add
        // just 1000. A plain sum would be 100 in both cases.
        sum += d * d;
      }
    return sum;
  };
  cam->postProcessing.enabled = false;
  Shoot("post_off");
  // The blurred picture must have less than half the roughness of the same view without the post
  // stage.
  EXPECT_LT(roughness(blurred) * 2, roughness(LoadShot("post_off")));
}

TEST_F(GlScene, RenderTextureFeedsMaterialsAndUiAndReadsBack) {
  // A portrait camera far away draws a red ball into a texture...
  GameObject* ball = Place(MeshBuilder::Sphere(1.0f, 1, {1, 0.1f, 0.1f, 1}), {100, 0, 0});
  (void)ball;
  GameObject* camGo = GameObject::Create("Portrait");
  camGo->transform().SetPosition({100, 0, -5});
  auto* portrait = camGo->AddComponent<Camera>();
  portrait->orthographic = true;
  // Half the view height is 1.5 and the ball's radius is 1, so a strip of blue background stays
  // visible around the ball.
  portrait->orthographicSize = 1.5f;
  portrait->backgroundColor = {0.2f, 0.3f, 0.9f, 1};
  portrait->targetTexture = std::make_shared<RenderTexture>(128, 128);
  // ...which the main camera shows on a quad, and the UI shows as a raw image.
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  cam->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  auto mat = std::make_shared<Material>("Unlit");
  // The material and the camera share the same texture object, so the quad shows what the portrait
  // camera draws without any copy.
  mat->mainTexture = portrait->targetTexture;
  // The quad covers x from -2 to 2 and y from 0 to 4.
  GameObject* quad = Place(MeshBuilder::Quad({4, 4}), {0, 2, 0});
  quad->GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
  // Captures by reference: the portrait camera is read when the overlay is requested, so it must
  // still exist then.
  renderer_->SetOverlayProvider([&](DrawList2D& list) {
    DrawBatch2D b;
    b.texture = portrait->targetTexture;
    glm::vec4 w{1};
    b.vertices = {{{300, 40}, {0, 0}, w}, {{300, 240}, {0, 1}, w}, {{500, 240}, {1, 1}, w}, {{500, 40}, {1, 0}, w}};
    b.indices = {0, 1, 2, 0, 2, 3};
    list.batches.push_back(b);
  });
  Shoot("render_texture");
  Picture pic = LoadShot("render_texture");
  glm::ivec3 onQuad = pic.At(cam->WorldToScreenPoint({0, 2, 0}));
  EXPECT_GT(onQuad.r, 150);
  EXPECT_LT(onQuad.b, 100);
  // Just inside the quad's lower left corner, where the texture shows background and not the ball.
  glm::ivec3 quadEdge = pic.At(cam->WorldToScreenPoint({-1.9f, 0.1f, 0}));
  EXPECT_GT(quadEdge.b, 180);  // the texture's background
  glm::ivec3 uiCentre = pic.At(400, 140);
  EXPECT_GT(uiCentre.r, 150);
  Texture copy(128, 128);
  ASSERT_TRUE(portrait->targetTexture->ReadPixels(copy));
  // Rows are 128 pixels of 4 bytes, so this is pixel (64, 64), with red at offset 0 and blue at
  // offset 2.
  const uint8_t* centre = &copy.pixels()[(64 * 128 + 64) * 4];
  EXPECT_GT(centre[0], 150);
  EXPECT_LT(centre[2], 100);
}

// The kind of file another engineer writes for scene transitions, registered in code here so
// the test does not depend on content.
const char* kTransitionShader = R"(// A wipe: pixels whose pattern value is under _Value take _Colour.
uniform sampler2D _TransitionTex;
uniform vec4 _TransitionTex_ST;
uniform vec4 _Colour;
uniform float _Value;
uniform float _Angle;
#blend alpha
#shader vertex
in vec3 a_position;
in vec2 a_uv;
uniform mat4 u_projection;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_projection * vec4(a_position, 1.0);
}
#shader fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
  vec2 uv = v_uv * _TransitionTex_ST.xy + _TransitionTex_ST.zw;
  float c = cos(radians(_Angle)), s = sin(radians(_Angle));
  float pattern = texture(_TransitionTex, uv).r * 0.5 + 0.5 * clamp(c * v_uv.x + s * v_uv.y, 0.0, 1.0);
  fragColor = vec4(_Colour.rgb, step(pattern, _Value));
}
)";

TEST_F(GlScene, CustomTransitionShaderOnAFullScreenRawImage) {
  ShaderSource src;
  std::string err;
  // Going through Parse and Register lets the name be found as if it came from a file. The source
  // has no version line, so one text can serve both dialects.
  ASSERT_TRUE(ShaderRegistry::Parse("TestTransition", kTransitionShader, src, &err)) << err;
  ShaderRegistry::Register(src);
  for (bool gles : {false, true}) EXPECT_TRUE(renderer_->CompileShader("TestTransition", gles, &err)) << err;
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  cam->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
  auto mat = std::make_shared<Material>("TestTransition");
  auto black = std::make_shared<Texture>(4, 4);
  // The shader reads just the red channel. With red at zero everywhere, the texture's tiling
  // cannot affect the result.
  for (size_t i = 0; i < black->pixels().size(); i += 4) black->pixels()[i] = 0;  // r = 0
  mat->SetTexture("_TransitionTex", black);
  mat->SetColor("_Colour", {0.1f, 0.2f, 0.6f, 1});
  mat->SetFloat("_Value", 0.25f);  // covers the left half (pattern = 0.5 * x)
  mat->SetFloat("_Angle", 0.0f);
  renderer_->SetOverlayProvider([&](DrawList2D& list) {
    DrawBatch2D b;
    b.material = mat;
    glm::vec4 w{1};
    // Overlay vertices are in pixels while the texture coordinates run from 0 to 1, so v_uv.x is
    // the fraction of the screen's width.
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    b.vertices = {{{0, 0}, {0, 0}, w}, {{0, H}, {0, 1}, w}, {{W, H}, {1, 1}, w}, {{W, 0}, {1, 0}, w}};
    b.indices = {0, 1, 2, 0, 2, 3};
    list.batches.push_back(b);
  });
  Shoot("transition_half");
  Picture pic = LoadShot("transition_half");
  // At x = 100 the pattern is 0.5 * 100 / 540 = 0.09, below 0.25, so alpha is 1 and the pixel
  // takes _Colour.
  EXPECT_EQ(pic.At(100, 480), glm::ivec3(26, 51, 153));
  // At x = 440 the pattern is 0.41, above 0.25, so alpha is 0 and the background shows through.
  EXPECT_EQ(pic.At(440, 480), glm::ivec3(230, 230, 230));
  ShaderRegistry::ResetLoaded();
}

TEST_F(GlScene, UiBlurSoftensWhatIsBehindIt) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  cam->backgroundColor = {1, 1, 1, 1};
  auto blur = std::make_shared<Material>("UIBlur");
  blur->SetFloat("_Size", 5);
  renderer_->SetOverlayProvider([&](DrawList2D& list) {
    // Black stripes, then a blurred panel over the upper half.
    for (int i = 0; i < 27; ++i) {
      DrawBatch2D b;
      // Stripes 10 wide repeat every 20 pixels, so 27 of them span the full 540.
      float x = i * 20.0f;
      glm::vec4 k{0, 0, 0, 1};
      b.vertices = {{{x, 0}, {0, 0}, k}, {{x, 960}, {0, 1}, k}, {{x + 10, 960}, {1, 1}, k}, {{x + 10, 0}, {1, 0}, k}};
      b.indices = {0, 1, 2, 0, 2, 3};
      list.batches.push_back(b);
    }
    DrawBatch2D p;
    p.material = blur;
    glm::vec4 tint{1, 0.95f, 0.9f, 1};
    p.vertices = {{{0, 480}, {0, 0}, tint}, {{0, 960}, {0, 1}, tint}, {{540, 960}, {1, 1}, tint}, {{540, 480}, {1, 0}, tint}};
    p.indices = {0, 1, 2, 0, 2, 3};
    // The panel has to come after the stripes in the list, because it blurs what has been drawn
    // before it.
    list.batches.push_back(p);
  });
  Shoot("ui_blur");
  Picture pic = LoadShot("ui_blur");
  // Brightest minus darkest along one row: near 255 across sharp stripes, small once they have
  // merged into grey. The range stays 100 pixels away from both screen edges and covers 17 stripe
  // periods.
  auto spread = [&](int y) {
    int lo = 255, hi = 0;
    for (int x = 100; x < 440; ++x) {
      lo = std::min(lo, Luma(pic.At(x, y)));
      hi = std::max(hi, Luma(pic.At(x, y)));
    }
    return hi - lo;
  };
  EXPECT_GT(spread(200), 200);  // sharp stripes below the panel
  EXPECT_LT(spread(700), 60);   // a soft grey behind it
}

}  // namespace render_test

namespace render_test {

TEST_F(GlScene, ResizingTheWindowResizesScreenAndTheFrame) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  cam->backgroundColor = {0.2f, 0.6f, 0.3f, 1};
  window_->SetSize(360, 640);
  // On a high density display the drawable has more pixels than the requested 360 by 640, so the
  // checks compare with the actual drawable size.
  glm::ivec2 d = window_->drawableSize();
  // Screen has to follow the resize at once; no frame is run in between.
  EXPECT_EQ(Screen::width(), d.x);
  EXPECT_EQ(Screen::height(), d.y);
  EXPECT_GE(window_->pixelScale(), 1.0f);
  Shoot("resized");
  Picture pic = LoadShot("resized");
  EXPECT_EQ(pic.width, d.x);
  EXPECT_EQ(pic.height, d.y);
  EXPECT_EQ(pic.At(10, 10), glm::ivec3(51, 153, 76));
  // The window is shared, and other tests expect pictures of 540 by 960.
  window_->SetSize(540, 960);
  EXPECT_EQ(Screen::width(), window_->drawableSize().x);
}

}  // namespace render_test

namespace render_test {

// Shader files are content: each must compile for both desktop GL and GLES.
TEST_F(GlScene, EveryContentShaderCompilesInBothDialects) {
  ShaderRegistry::ResetLoaded();
  auto files = Resources::List("shaders", ".glsl");
  // With no shader files the loop does nothing and the test passes, so the count goes into the
  // report to make that visible.
  RecordProperty("shaderFiles", static_cast<int>(files.size()));
  for (const std::string& path : files) {
    // The registry looks shaders up by file name without folder or extension: shaders/Wobble.glsl
    // is found as Wobble.
    std::string name = std::filesystem::path(path).stem().string();
    for (bool gles : {false, true}) {
      std::string err;
      EXPECT_TRUE(renderer_->CompileShader(name, gles, &err)) << path << (gles ? " (es): " : " (core): ") << err;
    }
  }
}

}  // namespace render_test
