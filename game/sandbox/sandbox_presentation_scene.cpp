/*
 * Builds small demo scenes from generated meshes and lets them play by themselves. Registration
 * stores a builder for each scene; when a scene loads, its builder sets up the backdrop and
 * caption and adds a director whose Start queues popups or schedules a scene change. In the popup
 * scene a second component watches the popup manager every frame and presses a button when nobody
 * does. Waiting runs on unscaled time, so a stopped game clock does not hold the demo up.
 */
#include "game/sandbox/sandbox_presentation_scene.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "game/menus/settings_menu.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "zenn/co.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {
namespace {

using platform::Debug;
using platform::GameObject;
using Zenn::PopupManager;
using Zenn::Popups;
using Zenn::Transition;

std::string At() {
  char buf[48];
  std::snprintf(buf, sizeof buf, "[game %5.2fs | real %5.2fs] ", platform::Time::timeSinceLevelLoad(),
                platform::Time::unscaledTime());
  return buf;
}

void Say(const std::string& what) { Debug::Log(At() + "Sandbox - " + what); }

// The object takes its name from the mesh, which must be read before the pointer is moved into the
// renderer. `yaw` is in degrees about the vertical axis.
GameObject* Prop(std::shared_ptr<platform::Mesh> mesh, glm::vec3 at, float yaw = 0.0f) {
  GameObject* go = GameObject::Create(mesh->name);
  go->transform().SetPosition(at);
  go->transform().SetEulerAngles({0, yaw, 0});
  go->AddComponent<platform::MeshRenderer>(std::move(mesh));
  return go;
}

// Presses a popup's button for the player once it has waited long enough untouched.
class AutoPresser : public platform::Component {
 public:
  // Seconds of unscaled time a popup may stay open before it is pressed.
  float patience = 2.5f;
  // Times one window at a time. A window first seen at 10.0 s is pressed on the first frame at or
  // after 12.5 s.
  void Update() override {
    PopupManager* m = PopupManager::instance();
    // A closing window counts as no window, so it is not pressed a second time on its way out.
    if (!m || !m->window || m->closing) {
      openedAt_ = -1.0f;
      return;
    }
    float now = platform::Time::unscaledTime();
    // Comparing windows restarts the wait when one popup replaces another with no empty frame
    // between them.
    if (openedAt_ < 0.0f || seen_ != m->window.get()) {
      openedAt_ = now;
      seen_ = m->window.get();
      return;
    }
    if (now - openedAt_ < patience) return;
    // Cleared before pressing, so a popup that stays open gets a whole new wait instead of a press
    // on every frame.
    openedAt_ = -1.0f;
    // Settings are closed directly; the general path below would press whichever button the menu
    // lists last.
    if (dynamic_cast<SettingsMenu*>(m->currentPopup.get())) {
      // to_string gives "2.500000", and the first three characters leave "2.5".
      Say("nobody touched the settings for " + std::to_string(patience).substr(0, 3) + " s; closing them");
      PopupManager::Close(false);
      return;
    }
    auto buttons = m->currentPopup ? m->currentPopup->Buttons() : std::vector<platform::Button*>{};
    if (buttons.empty()) return;
    // The order of Buttons() decides where an unattended run goes: in the closing popup one button
    // reloads this scene and the other moves on to the transitions.
    platform::Button* b = buttons.back();
    Say("nobody tapped; pressing \"" + b->gameObject()->name + "\" for you");
    b->onClick.Invoke();
  }

 private:
  // Negative means no wait is running.
  float openedAt_ = -1.0f;
  // Kept for comparison only and not dereferenced, as the window may be gone by then.
  GameObject* seen_ = nullptr;
};

class PopupsDirector : public platform::Component {
 public:
  void Start() override {
    Say("popups: five queued at once (the fifth is dropped: four wait at most), one low-priority");
    for (int i = 1; i <= 5; ++i) {
      auto p = std::make_shared<Popups::SingleButtonNoTitle>();
      p->message = "Popup " + std::to_string(i) + " of the queue.\nTap OK for the next one.";
      // `i` is copied because the action runs long after the loop has ended.
      p->clickAction = [i] { Say("popup " + std::to_string(i) + ": OK"); };
      PopupManager::AddToQueue(p);
    }
    Say("queued: " + std::to_string(PopupManager::HighPriorityQueueCount()) + " in the main queue");

    auto low = std::make_shared<Popups::TwoButtonNoTitle>();
    low->message = "Low priority: I waited for the whole queue.\nOpen the settings?";
    low->leftButtonAction = [] { Say("no settings then; the transitions are next"); };
    low->rightButtonAction = [] {
      Say("opening the settings");
      PopupManager::AddToQueue(std::make_shared<SettingsMenu>());
    };
    PopupManager::AddToLowPriorityQueue(low);

    // Queued last on purpose, to show it overtaking the popups already waiting.
    auto front = std::make_shared<Popups::SingleButtonNoTitle>();
    front->message = "I jumped the queue!";
    front->buttonLabel = "Nice";
    front->clickAction = [] { Say("front-of-queue popup: Nice"); };
    PopupManager::AddToFrontOfQueue(front);

    // Once everything has been seen, on to the transitions.
    Zenn::Co::WaitUntil([] { return !PopupManager::PopupShowing(); })
        ->Then([] {
          auto last = std::make_shared<Popups::TwoButtonNoTitle>();
          last->message = "That was every popup. See the scene transitions?";
          last->leftButtonLabel = "Again";
          last->rightButtonLabel = "Go";
          // Loading the same scene again creates a new director, which replays the whole sequence.
          last->leftButtonAction = [] { Transition::ToScene("SandboxPopups"); };
          last->rightButtonAction = [] {
            Say("to the transitions with curtains");
            Transition::ToScene("SandboxTransitions");
          };
          PopupManager::AddToQueue(last);
        })
        ->Unscaled();
  }
};

class TransitionsDirector : public platform::Component {
 public:
  // Set by the registration code after AddComponent returns, so it is read in Start and not in a
  // constructor.
  bool second = false;
  void Start() override {
    // The two scenes name each other, which makes an endless loop: curtains lead to B, the
    // spotlight leads back.
    const std::string next = second ? "SandboxTransitions" : "SandboxTransitionsB";
    const bool spotlight = second;
    Zenn::Co::Wait(1.5f)
        ->Then([next, spotlight] {
          if (spotlight) {
            // Straight ahead of the camera, a little to the right: the spot closes there.
            if (auto* cam = platform::Camera::main())
              Transition::SetSpotlightWorldPosition(cam->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
            Say("spotlight to " + next + " (uv centre " +
                std::to_string(Transition::spotlightUvPosition.x).substr(0, 5) + ", " +
                std::to_string(Transition::spotlightUvPosition.y).substr(0, 5) + ")");
            Transition::ToScene(next, Transition::Type::spotlight);
          } else {
            Say("curtains to " + next);
            Transition::ToScene(next, Transition::Type::curtains);
          }
          Transition::OnTransitionFinish = [] { Say("the cover is gone"); };
        })
        ->Unscaled();
  }
};

}  // namespace

void BuildPresentationBackdrop(bool warm) {
  using platform::MeshBuilder;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  glm::vec3 eye(-6.0f, 8.0f, -12.0f), target(0.0f, 2.5f, 3.0f);
  camGo->transform().SetPosition(eye);
  // Turns the camera's forward axis (+z, left-handed) towards the target. The direction is
  // normalized first, as quatLookAtLH expects.
  camGo->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
  auto* cam = camGo->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 8.0f;
  cam->farClipPlane = 200.0f;
  cam->backgroundColor = warm ? glm::vec4(0.99f, 0.66f, 0.42f, 1) : glm::vec4(0.55f, 0.8f, 0.96f, 1);

  Prop(MeshBuilder::Box({40, 1, 30}, warm ? glm::vec4(0.62f, 0.7f, 0.36f, 1) : glm::vec4(0.5f, 0.8f, 0.38f, 1)),
       {0, -0.5f, 6});
  // At 0.05 thick and centred on 0.03, the road spans 0.005 to 0.055, just above the ground's top
  // at 0, so the two surfaces do not coincide.
  Prop(MeshBuilder::Box({40, 0.05f, 3.2f}, {0.35f, 0.35f, 0.38f, 1}), {0, 0.03f, 0});
  const glm::vec4 walls[] = {{0.98f, 0.86f, 0.62f, 1}, {0.92f, 0.55f, 0.45f, 1}, {0.7f, 0.82f, 0.95f, 1}};
  // Houses stand at x -6, -1 and 4, turned by 0, 8 and 16 degrees. The count must match the number
  // of entries in `walls`.
  for (int i = 0; i < 3; ++i) {
    MeshBuilder b;
    b.SetColor(walls[i]).Push({0, 1.5f, 0}).AddBox({3, 3, 3});
    b.Pop();
    // The roof starts at the walls' top, y 3, and is 3.6 wide over 3 wide walls, an overhang of
    // 0.3 on each side.
    b.SetColor({0.82f, 0.28f, 0.24f, 1}).Push({0, 3, 0}).AddExtrusion({{-1.8f, 0}, {1.8f, 0}, {0, 1.6f}}, 3.2f);
    b.Pop();
    Prop(b.Build("House"), {-6.0f + i * 5.0f, 0, 6}, i * 8.0f);
  }
  // Trees stand at x -7.5, -2.5, 2.5 and 7.5, at a depth between the road and the houses.
  for (int i = 0; i < 4; ++i) {
    MeshBuilder b;
    b.SetColor({0.55f, 0.36f, 0.22f, 1}).AddCylinder(0.22f, 1.2f, 6);
    b.SetColor({0.24f, 0.62f, 0.3f, 1}).Push({0, 1.0f, 0}).AddCone(1.0f, 2.4f, 7);
    b.Pop();
    Prop(b.Build("Tree"), {-7.5f + i * 5.0f, 0, 3.2f});
  }
  // The delivery bike's wheels and its pizza box.
  // Cylinders stand along y; the wheels are turned onto their sides.
  for (float x : {-0.6f, 2.0f})
    Prop(MeshBuilder::Cylinder(0.6f, 0.2f, 14, {0.15f, 0.15f, 0.17f, 1}), {x, 0.6f, 0})
        ->transform()
        .SetEulerAngles({90, 0, 0});
  // Spans y 1.25 to 2.15, just clear of the wheels, whose tops are at 1.2.
  Prop(MeshBuilder::Box({1.2f, 0.9f, 1.0f}, {0.96f, 0.45f, 0.2f, 1}), {-0.6f, 1.7f, 0});
}

void AddSandboxCaption(const std::string& text) {
  GameObject* go = GameObject::Create("Caption Canvas");
  go->AddComponent<platform::Canvas>();
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {800, 1750};
  GameObject* t = GameObject::Create("Caption", &go->transform());
  auto* rt = platform::GetRectTransform(t);
  // The anchors stretch the caption along the top edge, so the width in the size below is
  // relative: -60 on an 800 wide canvas gives 740, a margin of 30 on each side.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-60, 160});
  rt->SetAnchoredPosition({0, -60});
  auto* label = t->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = 64;
  label->color = {1, 1, 1, 1};
  label->alignment = platform::TextAlignment::Center;
  // Keeps the caption from catching taps meant for what lies beneath it.
  label->raycastTarget = false;
}

void RegisterSandboxPresentationScenes() {
  platform::SceneManager::Register("SandboxPopups", [] {
    BuildPresentationBackdrop(false);
    AddSandboxCaption("Popups");
    GameObject* g = GameObject::Create("Sandbox Popups");
    g->AddComponent<PopupsDirector>();
    // Shares the director's object, so both are created and go away together.
    g->AddComponent<AutoPresser>();
  });
  platform::SceneManager::Register("SandboxTransitions", [] {
    BuildPresentationBackdrop(false);
    AddSandboxCaption("Curtains next");
    GameObject::Create("Sandbox Transitions")->AddComponent<TransitionsDirector>();
  });
  platform::SceneManager::Register("SandboxTransitionsB", [] {
    // The evening colours make it visible which of the two scenes is showing.
    BuildPresentationBackdrop(true);
    AddSandboxCaption("Spotlight next");
    GameObject::Create("Sandbox Transitions")->AddComponent<TransitionsDirector>()->second = true;
  });
}

}  // namespace game
