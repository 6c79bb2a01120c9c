/*
 * Builds the splash logo and runs its timed show. Build assembles everything but the background
 * under one hinge object, which it leaves inactive; Start then resets the parts, launches the
 * coroutines and picks the colours. One coroutine per drop grows its radius while Animate moves
 * the tag line and the mark, fires the flash and finally hands the hinge to physics. They meet in
 * the drops array and the shared material: the coroutines change the radii, and LateUpdate passes
 * them to the shader.
 */
#include "game/menus/zenn_logo.h"

#include <algorithm>
#include <cmath>

#include "game/menus/sign_text.h"
#include "game/menus/text_sprite.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/sprite_painter.h"
#include "platform/ui/ui_sprites.h"
#include "zenn/edge_helpers_lists.h"
#include "zenn/edge_helpers_timed.h"

namespace game {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using platform::GameObject;

// The mark: a wide pill with the studio's name, in world units and in texture pixels.
constexpr float kMarkWidth = 8.0f, kMarkHeight = 3.2f;
// Both axes must give the same pixels per world unit, here 1000 / 8 = 400 / 3.2 = 125, because
// Build passes the sprite only the horizontal ratio.
constexpr int kMarkPixelsX = 1000, kMarkPixelsY = 400;
constexpr float kMarkY = 0.5f;  // where the rise leaves it, in the hinge's space

vec4 Rgb(int hex) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}

float Seconds() { return platform::Time::deltaTime(); }

}  // namespace

std::shared_ptr<platform::Texture> ZennLogo::MarkTexture() {
  static std::shared_ptr<platform::Texture> cached;
  if (cached) return cached;
  using platform::SpritePainter;
  SpritePainter p(kMarkPixelsX, kMarkPixelsY);
  const vec2 c(kMarkPixelsX * 0.5f, kMarkPixelsY * 0.5f);
  // A 14 pixel border stays clear round the pill. The half size is 486 by 186, and using 186 as
  // the corner radius too makes the ends full half circles.
  const vec2 half(kMarkPixelsX * 0.5f - 14.0f, kMarkPixelsY * 0.5f - 14.0f);
  // The pill in colour 1, its rim a shade darker.
  p.Fill([&](vec2 q) { return SpritePainter::RoundedBox(q, c, half, half.y); }, {1, 0.78f, 0, 1});
  p.Fill([&](vec2 q) { return SpritePainter::RoundedBox(q, c, half - vec2(22.0f), half.y - 22.0f); }, {1, 1, 0, 1});
  auto tex = p.ToTexture("Zenn Mark");
  // The name in colour 2 with a soft shadow on the pill.
  TextSprite::Style style;
  style.pixelSize = 250;
  style.characterSpacing = 2;
  auto word = TextSprite::Render("zenn", style, 0);
  auto& px = tex->pixels();
  // The shadow goes first, shifted right and down, so that the letters can paint over the part of
  // it that lies beneath them.
  for (int pass = 0; pass < 2; ++pass) {
    const glm::ivec2 at(static_cast<int>(c.x - word->width() * 0.5f) + (pass == 0 ? 10 : 0),
                        static_cast<int>(c.y - word->height() * 0.52f) - (pass == 0 ? 12 : 0));
    for (int y = 0; y < word->height(); ++y)
      for (int x = 0; x < word->width(); ++x) {
        int tx = at.x + x, ty = at.y + y;
        if (tx < 0 || ty < 0 || tx >= kMarkPixelsX || ty >= kMarkPixelsY) continue;
        float a = word->pixels()[(static_cast<size_t>(y) * word->width() + x) * 4 + 3] / 255.0f;
        uint8_t* d = &px[(static_cast<size_t>(ty) * kMarkPixelsX + tx) * 4];
        // Pixels outside the pill stay untouched, so neither word nor shadow can change the mark's
        // outline; alpha is never written here.
        if (d[3] == 0) continue;
        if (pass == 0) {
          d[1] = static_cast<uint8_t>(d[1] * (1.0f - 0.4f * a));  // shadow: darker colour 1
        } else {
          // Red moves towards 0 and green towards full by the letter's coverage. A shadowed pixel
          // with red 255 and green 153 becomes 127 and 204 at coverage 0.5, and 0 and 255 at full
          // coverage, which removes the shadow.
          d[0] = static_cast<uint8_t>(d[0] * (1.0f - a));  // the letters: colour 2
          d[1] = static_cast<uint8_t>(d[1] + (255 - d[1]) * a);
        }
      }
  }
  tex->MarkDirty();
  cached = tex;
  return cached;
}

Zenn::AnimationCurve ZennLogo::DefaultWebsiteAnimation() {
  // Springs up past its place and settles.
  return Zenn::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.42f, 1.08f, 0.0f, 0.0f}, {0.7f, 0.98f, 0.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f, 0.0f}});
}

ZennLogo* ZennLogo::Build() {
  // The hinge: the logo hangs from its top left corner on a body that is not simulated yet.
  GameObject* hinge = GameObject::Create("Zenn Logo Hinge");
  auto* body = hinge->AddComponent<platform::Rigidbody2D>();
  body->SetBodyType(platform::RigidbodyType2D::Kinematic);
  auto* box = hinge->AddComponent<platform::BoxCollider2D>();
  box->size = {kMarkWidth, kMarkHeight};
  // The hinge object stays at its origin while only the mark rises, so the box is placed where the
  // mark will come to rest.
  box->offset = {0.0f, kMarkY};
  auto* joint = hinge->AddComponent<platform::HingeJoint2D>();
  joint->anchor = {-kMarkWidth * 0.5f + 0.4f, kMarkY + kMarkHeight * 0.5f - 0.2f};

  GameObject* mark = GameObject::Create("Zenn Logo", &hinge->transform());
  auto* sprite = mark->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = platform::Sprite::Create(MarkTexture(), {}, {0.5f, 0.5f}, kMarkPixelsX / kMarkWidth);
  auto mat = std::make_shared<platform::Material>("ZennLogo");
  mat->SetFloat("_LogoWidth", kMarkWidth);
  mat->SetFloat("_LogoHeight", kMarkHeight);
  mat->SetFloat("_Exposure", 0.0f);
  // The renderer and the logo share this one material, so later writes to the flash, colours and
  // drops show on the sprite.
  sprite->SetSharedMaterial(mat);
  sprite->sortingOrder = 1;
  auto* logo = mark->AddComponent<ZennLogo>();
  logo->material = mat;
  logo->colourOptions = {{Rgb(0xff7a3d), Rgb(0xfff3de)}, {Rgb(0xe0392b), Rgb(0xffd23f)}, {Rgb(0x2f9e4f), Rgb(0xfff8ec)}};
  // The drops spread along the pill; drop 0 in the middle is the one that floods it.
  const vec2 at[kDropCount] = {{0.0f, 0.0f},   {-3.0f, 0.25f}, {-1.9f, -0.55f}, {-0.8f, 0.6f},
                               {0.8f, -0.6f},  {1.9f, 0.5f},   {3.0f, -0.3f},   {0.1f, 0.95f}};
  for (const vec2& p : at) logo->drops.push_back({p, 0.0f});
  logo->websiteAnimation = DefaultWebsiteAnimation();

  // The tag line under the mark.
  GameObject* tag = GameObject::Create("Tag Line", &hinge->transform());
  auto* line = tag->AddComponent<SignText>();
  line->style.pixelSize = 96;
  line->style.characterSpacing = 4;
  line->height = 0.52f;
  line->SetText("small games, big smiles");
  if (auto* r = tag->GetComponent<platform::SpriteRenderer>()) r->sortingOrder = 2;
  logo->website = tag;

  // Confetti at the flash, in the logo's colours (set when the colours are chosen).
  GameObject* burst = GameObject::Create("Confetti", &mark->transform());
  auto* ps = burst->AddComponent<platform::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 2.0f;
  ps->rateOverTime = 0.0f;
  ps->bursts = {{0.0f, 70}};
  ps->shape = platform::ParticleSystem::Shape::Circle;
  ps->shapeRadius = kMarkHeight * 0.5f;
  ps->startSpeed = {4.0f, 10.0f};
  ps->startLifetime = {0.7f, 1.5f};
  ps->startSize = {0.14f, 0.34f};
  ps->startRotation = {0.0f, 360.0f};
  ps->rotationSpeed = {-400.0f, 400.0f};
  ps->gravityModifier = 0.5f;
  ps->drag = 1.6f;
  ps->simulationSpace = platform::ParticleSystem::SimulationSpace::World;
  ps->useSizeOverLifetime = true;
  ps->sizeOverLifetime = platform::Curve(1.0f, 0.2f);
  ps->randomSeed = 5;
  ps->sortingOrder = 3;
  ps->Stop(true);  // it waits for the flash
  logo->particleSystem = ps;

  // The full-screen background behind it all.
  GameObject* bgGo = GameObject::Create("Splash Background");
  bgGo->transform().SetPosition({0.0f, 0.0f, 5.0f});
  auto* bg = bgGo->AddComponent<platform::SpriteRenderer>();
  bg->sprite = platform::UiSprites::Get("White");
  bg->drawMode = platform::SpriteRenderer::DrawMode::Sliced;
  bg->size = {200.0f, 200.0f};
  bg->color = {0.0f, 0.0f, 0.0f, 1.0f};
  bg->sortingOrder = -10;
  logo->bg = bg;

  // Activating this object is what starts the show. The returned component sits on the mark, so a
  // caller reaches the hinge through the mark's parent.
  hinge->SetActive(false);
  return logo;
}

void ZennLogo::Reset() {
  for (Drop& d : drops) d.radius = 0.0f;
  if (bg) bg->color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Parks the tag line far below the view until Animate takes over its height.
  if (website) {
    glm::vec3 p = website->transform().position();
    p.y = -20.0f;
    website->transform().SetPosition(p);
  }
}

void ZennLogo::Start() {
  Reset();
  // Every coroutine begins with a wait of at least 0.1 seconds, so the colours chosen below are in
  // place before a drop grows or the confetti bursts.
  Play();
  if (!colourOptions.empty()) {
    colourIndex_ = platform::Random::Range(0, static_cast<int>(colourOptions.size()));
    const ColourOption& c = colourOptions[static_cast<size_t>(colourIndex_)];
    if (material) {
      material->SetColor("_Colour1", c.colour1);
      material->SetColor("_Colour2", c.colour2);
    }
    if (particleSystem) {
      particleSystem->startColor = c.colour1;
      particleSystem->startColor2 = c.colour2;
    }
  }
}

void ZennLogo::Play() {
  Reset();
  flashed_ = false;
  // Each drop index appears once. The position in this list sets the delay: drop 7 starts after
  // 0.1 seconds, drop 0 after 0.6 and drop 1 last, after 0.8.
  static const int order[kDropCount] = {7, 5, 2, 3, 4, 0, 6, 1};
  for (int k = 0; k < kDropCount; ++k)
    if (order[k] < static_cast<int>(drops.size())) StartCoroutine(AnimateDrop(order[k], 0.1f * (k + 1)));
  StartCoroutine(Animate());
}

// Play checks the index before starting this; the list must not shrink while it runs, as the index
// is used unchecked after each pause.
platform::Routine ZennLogo::AnimateDrop(int index, float delay) {
  for (float waited = 0.0f; waited < delay; waited += Seconds()) co_await platform::NextFrame{};
  const Zenn::AnimationCurve ease = Zenn::EdgeHelpers::EaseOut();
  // The swell lasts a quarter of a second: at 60 frames a second i grows by 1/15 a frame.
  for (float i = 0.0f; i < 1.0f; i += 4.0f * Seconds()) {
    drops[static_cast<size_t>(index)].radius = kDropRadius * ease.Evaluate(i);
    co_await platform::NextFrame{};
  }
}

platform::Routine ZennLogo::Animate() {
  for (float waited = 0.0f; waited < 0.6f; waited += Seconds()) co_await platform::NextFrame{};
  // The tag line always starts just below the screen.
  float logoY = -6.0f;
  if (platform::Camera* cam = platform::Camera::main()) {
    // A view reaching down to -9 starts the line at -10, while one ending at -6 or higher uses -6.
    float bottom = cam->ViewportToWorldPoint({0.5f, 0.0f, 1.0f}).y;
    if (bottom < -6.0f) logoY = bottom - 1.0f;
  }
  platform::Debug::Log("logoY " + std::to_string(logoY));
  for (float i = 0.0f; i < 1.0f;) {
    i += Seconds() / 0.8f;
    const float k = websiteAnimation.Evaluate(i);
    if (website) {
      glm::vec3 p = website->transform().position();
      // The curve's value runs from the start height to -2.5. From -6, the peak of 1.08 lifts the
      // line to -2.22 before it settles.
      p.y = logoY + (-2.5f - logoY) * k;
      website->transform().SetPosition(p);
    }
    if (i > 0.5f) {
      // The flag makes the burst happen once, and testing for past the halfway point still catches
      // it when a slow frame jumps well beyond 0.5.
      if (!flashed_) {
        flashed_ = true;
        if (particleSystem) particleSystem->Play();
        if (bg) bg->color = {0.3f, 0.3f, 0.3f, 1.0f};
      }
      // The flash fades as i goes from 0.5 to 0.7: at 0.6 it is half strength, and the clamp holds
      // it at 0 afterwards.
      if (material) material->SetFloat("_Exposure", std::clamp((0.7f - i) / 0.2f, 0.0f, 1.0f));
      // Drop 0 has finished its own swell by about 0.85 seconds and the flash comes at about 1.0,
      // so the two coroutines do not compete for this radius.
      if (!drops.empty()) drops[0].radius = 100.0f;
      glm::vec3 p = transform().position();
      // At a curve value of 1 this gives 0.5, the height kMarkY that the collider and joint were
      // built for; changing one means changing the other.
      p.y = 3.5f * k - 3.0f;
      transform().SetPosition(p);
    }
    co_await platform::NextFrame{};
  }
  for (float waited = 0.0f; waited < 0.5f; waited += Seconds()) co_await platform::NextFrame{};
  platform::Transform* hinge = transform().parent();
  // Physics now moves the hinge, and the mark and tag line swing with it as children. A second
  // later the joint goes and the body falls freely. The whole show takes about 2.9 seconds, just
  // inside the splash's kLogoTime of 3.
  if (auto* body = hinge ? hinge->gameObject()->GetComponent<platform::Rigidbody2D>() : nullptr)
    body->SetBodyType(platform::RigidbodyType2D::Dynamic);
  for (float waited = 0.0f; waited < 1.0f; waited += Seconds()) co_await platform::NextFrame{};
  if (auto* joint = hinge ? hinge->gameObject()->GetComponent<platform::HingeJoint2D>() : nullptr)
    platform::GameObject::Destroy(joint);
}

void ZennLogo::LateUpdate() {
  if (!material) return;
  std::vector<glm::vec4> v;
  v.reserve(drops.size());
  // Drops of radius 0 are sent too, so the shader's array keeps the same length from frame to
  // frame.
  for (const Drop& d : drops) v.push_back(d.GetVector4());
  material->SetVectorArray(Drops, std::move(v));
}

}  // namespace game
