#include "game/story/story_set.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/board/popup_footer.h"
#include "game/story/bruno_character.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"

namespace game {
namespace {

using glm::vec3;
using glm::vec4;
using platform::GameObject;
using platform::MeshBuilder;

// Bruno's size on the stage, the counter's top, and how much of the stage the camera shows.
constexpr float kBrunoScale = 4.2f;
constexpr float kCounterTop = 2.5f;
constexpr float kMinViewHeight = 9.2f, kMinViewWidth = 5.4f;
constexpr float kCounterAt = 0.35f;  // the counter's top, as a fraction of the screen from the bottom

vec4 Rgb(int hex) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}

void Box(MeshBuilder& b, const vec3& at, const vec3& size, const vec4& c, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddBox(size);
  b.Pop();
}
void Cyl(MeshBuilder& b, const vec3& at, float r, float h, const vec4& c, int seg = 10, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddCylinder(r, h, seg);
  b.Pop();
}
void Ball(MeshBuilder& b, const vec3& at, float r, const vec4& c, const vec3& scale = vec3(1.0f)) {
  b.SetColor(c).Push(at, vec3(0.0f), scale).AddSphere(r, 1);
  b.Pop();
}

// A part of the speech panel by its path; null (with the lookup's error line) when missing.
template <typename T>
T* Part(GameObject* panel, const char* path) {
  GameObject* g = FindPart(panel, path, "SpeechPanel");
  return g ? g->GetComponent<T>() : nullptr;
}

GameObject* Model(const std::string& name, MeshBuilder& b, int layer = 0, std::shared_ptr<platform::Material> m = nullptr) {
  GameObject* g = GameObject::Create(name);
  g->layer = layer;
  g->AddComponent<platform::MeshRenderer>(b.Build(name), std::move(m));
  return g;
}

// The kitchen behind Bruno: tiled wall, the brick oven with its fire, shelves of jars, the
// chalk menu, hanging lamps and pans. Only the backdrop camera draws it.
void BuildKitchen(int layer) {
  MeshBuilder b;
  const vec4 wall = Rgb(0xf3e2c4), tileA = Rgb(0xfbf5ea), tileB = Rgb(0xd9c8a8);
  Box(b, {0, 6, 9}, {40, 24, 0.4f}, wall);
  // Checked tiles up to the dado, with the green-white-red band above.
  for (int row = 0; row < 8; ++row)
    for (int col = -12; col <= 12; ++col)
      Box(b, {col * 0.62f, 0.31f + row * 0.62f, 8.75f}, {0.6f, 0.6f, 0.1f}, (row + col) % 2 ? tileA : tileB);
  const vec4 band[3] = {Rgb(0x2f9e4f), Rgb(0xffffff), Rgb(0xd8342a)};
  for (int i = 0; i < 3; ++i) Box(b, {0, 5.05f + i * 0.22f, 8.7f}, {40, 0.22f, 0.12f}, band[i]);
  Box(b, {0, -0.1f, 3}, {40, 0.2f, 16}, Rgb(0xb8674a));  // terracotta floor
  Model("Kitchen Wall", b, layer);

  // The wood-fired oven, left: brick base, dome, the glowing mouth and a chimney.
  const vec4 brick = Rgb(0xb5533c), brickDark = Rgb(0x8f3e2d), soot = Rgb(0x2a1b16);
  Box(b, {-2.9f, 1.3f, 6.4f}, {3.6f, 2.6f, 3.0f}, brick);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      Box(b, {-4.3f + c * 0.72f + (r % 2) * 0.36f, 0.3f + r * 0.62f, 4.88f}, {0.62f, 0.5f, 0.05f}, r % 2 ? brick : brickDark);
  Ball(b, {-2.9f, 2.6f, 6.4f}, 1.85f, brick, {1.0f, 0.72f, 0.9f});
  Cyl(b, {-2.9f, 3.6f, 6.8f}, 0.35f, 5.0f, brickDark, 8);
  Box(b, {-2.9f, 3.0f, 4.85f}, {1.7f, 1.2f, 0.2f}, soot);
  Model("Oven", b, layer);
  // The fire glows by itself.
  Box(b, {-2.9f, 2.85f, 4.8f}, {1.3f, 0.75f, 0.05f}, Rgb(0xffa033));
  Box(b, {-2.9f, 2.65f, 4.75f}, {0.9f, 0.35f, 0.05f}, Rgb(0xffe27a));
  Model("Oven Fire", b, layer, std::make_shared<platform::Material>("Unlit"));

  // Shelves, right, with jars of tomatoes, olives and flour, and bottles of oil.
  const vec4 wood = Rgb(0x8a5a36);
  const vec4 jars[5] = {Rgb(0xd8342a), Rgb(0x6d8f2e), Rgb(0xf3e7c9), Rgb(0xe7a52b), Rgb(0x5b8f3a)};
  for (int s = 0; s < 2; ++s) {
    float y = 3.0f + s * 1.5f;
    Box(b, {3.2f, y, 8.4f}, {3.6f, 0.12f, 0.7f}, wood);
    for (int j = 0; j < 5; ++j) {
      float x = 1.8f + j * 0.7f;
      float h = 0.55f + 0.18f * ((j + s) % 3);
      Cyl(b, {x, y + 0.06f, 8.35f}, 0.22f, h, jars[(j + s * 2) % 5], 8);
      Cyl(b, {x, y + 0.06f + h, 8.35f}, 0.24f, 0.08f, Rgb(0x6b4a30), 8);
    }
  }
  Model("Shelves", b, layer);

  // The chalk menu board in the middle, its lines of writing drawn as strokes.
  Box(b, {0.4f, 6.7f, 8.6f}, {3.4f, 2.2f, 0.12f}, wood);
  Box(b, {0.4f, 6.7f, 8.5f}, {3.1f, 1.9f, 0.1f}, Rgb(0x2d3a33));
  for (int i = 0; i < 5; ++i)
    Box(b, {0.4f - 0.3f * (i % 2), 7.35f - i * 0.32f, 8.42f}, {1.8f + 0.5f * (i % 3), 0.07f, 0.02f}, Rgb(0xeeeae0));
  Model("Menu Board", b, layer);

  // Lamps on long cords and copper pans on a rail.
  for (float x : {-1.4f, 2.6f}) {
    Cyl(b, {x, 8.0f, 6.5f}, 0.03f, 6.0f, Rgb(0x333333), 4);
    b.SetColor(Rgb(0x2f6e4a)).Push({x, 7.2f, 6.5f}).AddFrustum(0.8f, 0.2f, 0.8f, 10);
    b.Pop();
    Ball(b, {x, 7.2f, 6.5f}, 0.26f, Rgb(0xfff2b0));
  }
  Box(b, {-0.6f, 5.3f, 8.3f}, {2.6f, 0.08f, 0.08f}, Rgb(0x5c5c5c));
  for (int i = 0; i < 3; ++i) {
    float x = -1.5f + i * 0.9f;
    Cyl(b, {x, 4.2f - i * 0.12f, 8.25f}, 0.34f + 0.06f * i, 0.1f, Rgb(0xc8743c), 12, {90, 0, 0});
    Box(b, {x, 4.9f - i * 0.06f, 8.25f}, {0.08f, 0.7f, 0.06f}, Rgb(0xa85f30));
  }
  Model("Lamps", b, layer);
}

// The counter in front of Bruno: marble top, wooden front, a pizza on its board and a basil pot.
void BuildCounter() {
  MeshBuilder b;
  const vec4 wood = Rgb(0x9b6238), woodDark = Rgb(0x7c4c2b);
  Box(b, {0, kCounterTop * 0.5f - 0.1f, -1.4f}, {20, kCounterTop - 0.2f, 1.6f}, wood);
  for (int i = -10; i <= 10; ++i) Box(b, {i * 0.9f, kCounterTop * 0.5f - 0.1f, -2.22f}, {0.06f, kCounterTop - 0.4f, 0.04f}, woodDark);
  Box(b, {0, kCounterTop - 0.06f, -1.4f}, {20.2f, 0.16f, 1.8f}, Rgb(0xf1ede6));
  Model("Counter", b);

  // A Margherita fresh from the oven on its wooden board.
  Cyl(b, {-1.7f, kCounterTop + 0.02f, -1.5f}, 0.95f, 0.06f, woodDark, 14);
  Box(b, {-0.55f, kCounterTop + 0.05f, -1.5f}, {0.7f, 0.06f, 0.22f}, woodDark);
  Cyl(b, {-1.7f, kCounterTop + 0.08f, -1.5f}, 0.8f, 0.08f, Rgb(0xe9b873), 14);
  Cyl(b, {-1.7f, kCounterTop + 0.1f, -1.5f}, 0.68f, 0.08f, Rgb(0xd9442e), 14);
  for (int i = 0; i < 6; ++i) {
    float a = 6.2831853f * i / 6.0f;
    Cyl(b, {-1.7f + 0.38f * std::cos(a), kCounterTop + 0.15f, -1.5f + 0.38f * std::sin(a)}, 0.17f, 0.05f, Rgb(0xfff4d6), 8);
  }
  for (int i = 0; i < 4; ++i) {
    float a = 6.2831853f * i / 4.0f + 0.6f;
    Box(b, {-1.7f + 0.2f * std::cos(a), kCounterTop + 0.2f, -1.5f + 0.2f * std::sin(a)}, {0.16f, 0.03f, 0.09f},
        Rgb(0x3c9a3c), {0, glm::degrees(a), 0});
  }
  // Basil in a terracotta pot.
  b.SetColor(Rgb(0xc8653a)).Push({1.9f, kCounterTop, -1.6f}).AddFrustum(0.32f, 0.42f, 0.6f, 10);
  b.Pop();
  for (int i = 0; i < 7; ++i) {
    float a = 6.2831853f * i / 7.0f;
    Ball(b, {1.9f + 0.22f * std::cos(a), kCounterTop + 0.78f + 0.1f * (i % 2), -1.6f + 0.22f * std::sin(a)}, 0.2f,
         i % 2 ? Rgb(0x3f9b3f) : Rgb(0x2f8234));
  }
  Model("Counter Things", b);
}

// Lets the cameras of a still picture draw it in the first frames, then switches them off:
// their pictures keep what they drew.
class StillPicture : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Camera>> cameras;
  void Update() override {
    if (++frames_ < 3) return;
    for (auto& c : cameras)
      if (c) c->SetEnabled(false);
    SetEnabled(false);
  }

 private:
  int frames_ = 0;
};

}  // namespace

StorySet StorySet::Build() {
  StorySet set;
  auto& look = platform::RenderSettings::Get();
  look = platform::RenderSettings{};
  look.lightDirection = glm::normalize(vec3(0.5f, -0.7f, 0.55f));
  look.lightColor = {1.0f, 0.92f, 0.8f};
  look.lightIntensity = 0.6f;
  look.ambientSky = {0.66f, 0.6f, 0.56f};
  look.ambientGround = {0.46f, 0.38f, 0.34f};

  // The camera frames Bruno from the counter up, wide enough for his open arms.
  const float aspect = std::max(0.3f, Zenn::Aspect::aspect());
  const float size = std::max(kMinViewHeight * 0.5f, kMinViewWidth / (2.0f * aspect));
  const float centreY = kCounterTop + size * (1.0f - 2.0f * kCounterAt);
  const vec3 eye(0.0f, centreY, -20.0f);

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform().SetPosition(eye);
  auto* cam = camGo->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 60.0f;
  cam->backgroundColor = Rgb(0xf3e2c4);
  cam->cullingMask = ~(1u << kBackdropLayer);
  set.camera = cam;

  // The kitchen's own camera, into a small picture that the backdrop screen shows blurred.
  const int rtWidth = 170;
  const int rtHeight = std::clamp(static_cast<int>(std::lround(rtWidth / aspect)), 64, 1200);
  auto picture = std::make_shared<platform::RenderTexture>(rtWidth, rtHeight);
  picture->filterLinear = true;
  GameObject* kitchenCam = GameObject::Create("Kitchen Camera");
  kitchenCam->transform().SetPosition(eye);
  auto* kc = kitchenCam->AddComponent<platform::Camera>();
  kc->orthographic = true;
  kc->orthographicSize = size;
  kc->nearClipPlane = 0.1f;
  kc->farClipPlane = 60.0f;
  kc->backgroundColor = Rgb(0xf3e2c4);
  kc->cullingMask = 1u << kBackdropLayer;
  kc->targetTexture = picture;
  BuildKitchen(kBackdropLayer);

  // The blurring pass: a quad showing the kitchen's picture through the blur, seen by a
  // camera that draws into a second small picture.
  auto blurred = std::make_shared<platform::RenderTexture>(rtWidth, rtHeight);
  blurred->filterLinear = true;
  auto blurMat = std::make_shared<platform::Material>("Backdrop");
  blurMat->mainTexture = picture;
  blurMat->SetFloat("_Blur", kBackdropBlur);
  const vec3 blurAt(200.0f, 0.0f, 0.0f);  // far from everything else
  GameObject* blurQuad = GameObject::Create("Kitchen Blur");
  blurQuad->layer = kBlurLayer;
  blurQuad->transform().SetPosition(blurAt);
  blurQuad->AddComponent<platform::MeshRenderer>(MeshBuilder::Quad({2.0f * aspect, 2.0f}), blurMat);
  GameObject* blurCamGo = GameObject::Create("Kitchen Blur Camera");
  blurCamGo->transform().SetPosition(blurAt + vec3(0.0f, 0.0f, -5.0f));
  auto* bc = blurCamGo->AddComponent<platform::Camera>();
  bc->orthographic = true;
  bc->orthographicSize = 1.0f;
  bc->nearClipPlane = 0.1f;
  bc->farClipPlane = 10.0f;
  bc->depth = 1.0f;  // after the kitchen's camera
  bc->cullingMask = 1u << kBlurLayer;
  bc->targetTexture = blurred;
  cam->cullingMask &= ~(1u << kBlurLayer);
  kc->depth = 0.0f;
  auto* rest = kitchenCam->AddComponent<StillPicture>();
  rest->cameras = {platform::Ref<platform::Camera>(kc), platform::Ref<platform::Camera>(bc)};

  auto screenMat = std::make_shared<platform::Material>("Unlit");
  screenMat->mainTexture = blurred;
  GameObject* screen = GameObject::Create("Kitchen Backdrop");
  screen->transform().SetPosition({0.0f, centreY, 20.0f});
  screen->AddComponent<platform::MeshRenderer>(MeshBuilder::Quad({2.0f * size * aspect, 2.0f * size}), screenMat);

  BuildCounter();
  GameObject* stage = GameObject::Create("Stage");
  stage->transform().SetLocalScale(vec3(kBrunoScale));
  set.bruno = BrunoCharacter::Build(&stage->transform());

  // The panel's parts by name: their order in the template follows its nesting (the line and
  // the hint sit inside the backing, the name tag after it), which a layout change may reorder.
  if (GameObject* panel = platform::UiTemplate::Instantiate("SpeechPanel")) {
    set.blur = Part<platform::Image>(panel, "Blur");
    set.background = Part<platform::Image>(panel, "Background");
    set.line = Part<platform::Text>(panel, "Background/Line");
    set.hint = Part<platform::Text>(panel, "Background/Hint");
  }
  return set;
}

}  // namespace game
