// The sandbox: a small runnable example of the toolkit's timing pieces. Three balls move
// on routine chains and the delayer ticks beside them; every step writes a log line, so a
// headless run shows exactly what ran when.
#include <cstdio>
#include <string>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/co.h"
#include "zenn/delayer.h"

namespace game {
namespace {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using Zenn::Co;

std::string At() {
  // Game time (stands still while the time scale is 0) and real time.
  char buf[48];
  std::snprintf(buf, sizeof buf, "[game %5.2fs | real %5.2fs] ", platform::Time::timeSinceLevelLoad(),
                platform::Time::unscaledTime());
  return buf;
}

// The caption's bottom line shows the newest entry, so a screenshot tells the story too.
Ref<platform::Text> g_lastLine;

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

void Say(const std::string& what) {
  Debug::Log(At() + "Sandbox - " + what);
  if (g_lastLine) g_lastLine->SetText(what);
}

GameObject* Ball(const std::string& name, glm::vec4 colour) {
  GameObject* g = GameObject::Create(name);
  g->AddComponent<platform::MeshRenderer>(platform::MeshBuilder::Sphere(0.6f, 1, colour));
  return g;
}

// The ride's three-quarter view from above and in front, looking at the balls.
void BuildStage() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  glm::vec3 target(0, 0.5f, 0), eye = target + glm::vec3(-16, 19.4f, -28.6f) * 0.5f;
  cam->transform().SetPosition(eye);
  cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
  auto* c = cam->AddComponent<platform::Camera>();
  c->orthographic = true;
  c->orthographicSize = 6;
  c->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -1.1f, 0});
  ground->AddComponent<platform::MeshRenderer>(platform::MeshBuilder::Box({14, 1, 8}, {0.50f, 0.78f, 0.36f, 1}));
  GameObject* caption = platform::UiTemplate::Instantiate("SandboxCaption");
  if (caption) {
    auto texts = platform::UiTemplate::Texts(caption);
    if (!texts.empty()) g_lastLine = texts.back();
  }
}

class SandboxDirector : public platform::Component {
 public:
  void Start() override {
    BuildStage();
    Ref<GameObject> a(Ball("Ball A", {0.93f, 0.33f, 0.25f, 1}));
    Ref<GameObject> b(Ball("Ball B", {0.98f, 0.78f, 0.22f, 1}));
    Ref<GameObject> c(Ball("Ball C", {0.30f, 0.55f, 0.90f, 1}));
    a->transform().SetPosition({-2, 0, -2});
    b->transform().SetPosition({0, 0, 1});
    c->transform().SetPosition({3, 0, 2});
    auto arrived = std::make_shared<bool>(false);

    // A slides across with an ease-out, then squashes and springs back.
    Co::Wait(0.5f)
        ->Then([] { Say("Ball A starts sliding"); })
        ->Animate(1.0f, [a](float t) { a->transform().SetPosition({-2 + 4 * t, 0, -2}); }, Co::Ease::Out)
        ->Then([a, arrived] {
          *arrived = true;
          Say("Ball A arrived at x=" + Num(a->transform().position().x));
        })
        ->Wait(0.25f)
        ->Animate(0.6f, [a](float t) { a->transform().SetLocalScale({1 + 0.5f * t, 1 - 0.3f * t, 1}); },
                  Co::Ease::Squash)
        ->Then([] { Say("Ball A squashed and back to its shape"); });

    // B waits for A, then jumps with an elastic overshoot.
    Co::WaitUntil([arrived] { return *arrived; })
        ->Then([] { Say("Ball B saw A arrive and jumps"); })
        ->Animate(1.2f, [b](float t) { b->transform().SetPosition({0, 2 * t, 1}); }, Co::Ease::OutElastic)
        ->Then([b] { Say("Ball B landed at y=" + Num(b->transform().position().y)); });

    // C's gate is closed: the chain stops there and its last step never runs.
    Co::Wait(1.0f)
        ->Then([] { Say("Ball C reaches its gate"); })
        ->If([] { return false; })
        ->Then([] { Say("this line is never written"); });

    // The delayer: a one-off after two seconds and a steady tick every second.
    Zenn::Delayer::DoAfterDelay(2.0f, [] { Say("the delayer fires once after 2 s"); });
    // It never ends by itself, so it goes quiet once the sandbox is gone.
    auto ticks = std::make_shared<int>(0);
    Ref<GameObject> self(gameObject());
    Zenn::Delayer::DoRepeatingInterval(1.0f, [ticks, self] {
      if (self) Say("delayer tick " + std::to_string(++*ticks));
    });

    // A hump that survives a pause: at 3 s time stands still for a moment, the unscaled
    // chain keeps going while the scaled one waits.
    Co::Wait(3.0f)->Then([] {
      Say("time scale 0 for one real second");
      platform::Time::SetTimeScale(0);
      Co::Wait(1.0f)->Unscaled()->Then([] {
        platform::Time::SetTimeScale(1);
        Say("time runs again");
      });
    });
  }
};

}  // namespace

void RegisterSandboxPresentationScenes();  // sandbox_presentation_scene.cpp

void RegisterSandboxScenes() {
  RegisterSandboxPresentationScenes();
  platform::SceneManager::Register("Sandbox", [] {
    GameObject::Create("Sandbox")->AddComponent<SandboxDirector>();
  });
}

}  // namespace game
