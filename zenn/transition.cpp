/*
 * Covers the screen with one image on a canvas and animates it by writing values into a shared
 * material. ToScene turns a scene load into an action for ToAction, which queues it for the
 * midpoint, picks the type's settings, and then either runs it at once without a cover or builds
 * the cover and hands over to RunChain. The chain's steps work on the static fields and carry only
 * a serial number; a step whose serial is no longer current does nothing.
 */
#include "zenn/transition.h"

#include <array>
#include <exception>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "zenn/aspect.h"
#include "zenn/camera_finder.h"
#include "zenn/co.h"
#include "zenn/extension_methods_camera.h"
#include "zenn/transition_masks.h"

namespace Zenn {

using platform::Debug;
using platform::GameObject;
using platform::Ref;

float Transition::speed = 1.0f;
bool Transition::transitioning = false;
Transition::Type Transition::defaultType = Transition::Type::curtains;
std::vector<std::function<void()>> Transition::OnTransitionMidpoint;
std::function<void()> Transition::OnTransitionFinish;
std::function<void()> Transition::saveProfile;
std::vector<TransitionSettings> Transition::tSettings;
std::shared_ptr<platform::Material> Transition::material;
Ref<platform::Canvas> Transition::canvas;
Ref<platform::Image> Transition::image;
// Points into tSettings, so it has to be dropped whenever that vector is cleared or refilled.
const TransitionSettings* Transition::transitionSettings = nullptr;
glm::vec2 Transition::spotlightUvPosition{0.0f};
glm::vec2 Transition::offset{0.0f};
glm::vec4 Transition::colour_{0.0f};
// Raised when a covered transition starts and on Reset, which turns the remaining steps of an
// older chain into no-ops.
uint64_t Transition::serial_ = 0;

namespace {

// Indexed by the numeric value of Type, so the order must match the enum; TypeFromName turns the
// index back into a Type.
constexpr std::array<const char*, Transition::kTypeCount> kNames = {
    "cut",     "wipeLeft", "wipeRight",          "blink",            "smoke",     "curtains",
    "diamond", "hair",     "bigBlur",            "bricks",           "shuttersHorizontal",
    "shuttersVertical",    "spotlight",          "squaresLeft",      "squaresRight",
    "cogZoom", "cogRollRight",                   "cogRollLeft"};

// Kept apart from tSettings so that an empty settings list is not loaded again on each call.
bool loaded = false;

// A failing action must not leave the screen covered for good: it is logged, the rest run.
void RunSafely(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Error - Transition - ") + what + " failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Error - Transition - ") + what + " failed");
  }
}

// Seconds a phase takes at the current speed: a duration of 1 at speed 2 gives 0.5. RunChain reads
// this once per phase at the start, so changing speed midway does not affect a running transition.
float PhaseDuration(float duration) {
  float s = Transition::speed > 0.0f ? Transition::speed : 1.0f;
  return duration / s;
}

}  // namespace

const char* Transition::TypeName(Type type) {
  int i = static_cast<int>(type);
  // A Type cast from an arbitrary number can lie outside the table, so the index is checked first.
  return i >= 0 && i < kTypeCount ? kNames[static_cast<size_t>(i)] : "unknown";
}

std::optional<Transition::Type> Transition::TypeFromName(const std::string& name) {
  for (int i = 0; i < kTypeCount; ++i)
    if (name == kNames[static_cast<size_t>(i)]) return static_cast<Type>(i);
  return std::nullopt;
}

void Transition::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  tSettings = TransitionSettings::LoadAll();
  material = std::make_shared<platform::Material>("Transition");
  material->name = "Transition";
  material->renderQueue = 3000;
}

// Pending finish and midpoint actions are dropped without being run. defaultType and saveProfile
// keep their values.
void Transition::Reset() {
  ++serial_;
  if (canvas) GameObject::Destroy(canvas->gameObject());
  canvas.reset();
  image.reset();
  transitioning = false;
  OnTransitionMidpoint.clear();
  OnTransitionFinish = nullptr;
  transitionSettings = nullptr;
  tSettings.clear();
  material.reset();
  loaded = false;
  speed = 1.0f;
  colour_ = glm::vec4(0.0f);
  spotlightUvPosition = glm::vec2(0.0f);
  offset = glm::vec2(0.0f);
}

glm::vec4 Transition::colour() { return colour_; }

void Transition::SetColour(const glm::vec4& c) {
  glm::vec4 d = c - colour_;
  // Compares the squared distance, so changes smaller than about 0.00001 are ignored.
  if (glm::dot(d, d) < 1e-10f) return;
  colour_ = c;
  // Without a live cover the colour is only remembered; SetTransitionType writes it to the
  // material for the next one.
  if (canvas && material) material->SetColor("_Colour", colour_);
}

void Transition::SetSpotlightWorldPosition(const glm::vec3& p) {
  platform::Camera* cam = CameraFinder::GetCamera();
  if (!cam) {
    Debug::LogError("Error - Transition - no main camera to place the spotlight with");
    return;
  }
  // Halving the distance puts a point at the camera's centre at 0.25, and one half a view width to
  // the right at 0: with a width of 10 and a point 5 to the right, 0.25 - 2.5 / 10 = 0. Both axes
  // divide by the width, so equal world distances give equal offsets.
  glm::vec3 d = (p - cam->transform().position()) * 0.5f;
  float w = ExtensionMethods::Right(*cam) - ExtensionMethods::Left(*cam);
  if (w == 0.0f) return;
  spotlightUvPosition = {0.25f - d.x / w, 0.25f - d.y / w};
}

// The first entry with the type wins if there are several. On failure transitionSettings is left
// null and the material keeps its earlier values.
bool Transition::SetTransitionType(Type type) {
  EnsureLoaded();
  transitionSettings = nullptr;
  for (const auto& s : tSettings)
    if (s.type == static_cast<int>(type)) {
      transitionSettings = &s;
      break;
    }
  if (!transitionSettings) return false;
  material->SetTexture("_TransitionTex", transitionSettings->texture);
  material->SetFloat("_Radial", TransitionMasks::RadialFalloff(transitionSettings->textureName));
  material->SetTextureScale("_TransitionTex", transitionSettings->animationIn.scale);
  material->SetColor("_Colour", colour_);
  ApplyOffset(transitionSettings->animationIn);
  return true;
}

void Transition::ApplyOffset(const TransitionSettings::Animation& a) {
  // Starts again from the animation's own offset each time, so repeated calls pick up a moved
  // spotlight without adding it twice.
  offset = a.offset;
  if (transitionSettings && transitionSettings->type == static_cast<int>(Type::spotlight)) offset += spotlightUvPosition;
  if (material) material->SetTextureOffset("_TransitionTex", offset);
}

void Transition::ApplyPhase(const TransitionSettings::Animation& a, float f) {
  if (!material) return;
  // The curve's result is clamped, so an overshooting curve cannot push the values past their
  // ends. With startValue 1, endValue 0 and v at 0.25, _Value becomes 0.75.
  float v = std::clamp(a.curve.Evaluate(f), 0.0f, 1.0f);
  material->SetFloat("_Value", a.startValue + v * (a.endValue - a.startValue));
  material->SetFloat("_Blur", a.startBlur + v * (a.endBlur - a.startBlur));
}

void Transition::ToScene(const std::string& sceneName) { ToScene(sceneName, defaultType); }

void Transition::ToScene(const std::string& sceneName, Type type) {
  ToAction(
      [sceneName] {
        // If this throws, the profile save is skipped and RunMidpoint's RunSafely logs the error.
        platform::SceneManager::LoadScene(sceneName);
        RunSafely(saveProfile, "saving the profile");
      },
      type);
}

void Transition::ToAction(std::function<void()> action) { ToAction(std::move(action), defaultType); }

void Transition::RunMidpoint() {
  // The list is moved out first, so an action that queues another midpoint action does not change
  // the vector being looped over; the new one waits for the next midpoint.
  auto actions = std::move(OnTransitionMidpoint);
  OnTransitionMidpoint.clear();
  for (auto& a : actions) RunSafely(a, "the midpoint action");
}

void Transition::ToAction(std::function<void()> action, Type type) {
  if (transitioning && !canvas) {
    // The cover went away without finishing (the engine was reset under it): start afresh.
    Debug::LogWarning("Transition - the previous transition lost its cover; starting over");
    ++serial_;
    transitioning = false;
  }
  // Returns before queueing, so the action of a dropped request cannot slip into the running
  // transition's midpoint.
  if (transitioning) return;
  if (action) OnTransitionMidpoint.push_back(std::move(action));

  bool cut = type == Type::cut;
  if (!cut && !SetTransitionType(type)) {
    Debug::LogError(std::string("Error - Transition - no settings for \"") + TypeName(type) +
                    "\"; changing without a cover");
    cut = true;
  }
  if (cut) {
    // transitioning stays false on this path, so another request is accepted straight away.
    RunMidpoint();
    // Tested after the midpoint has run, so a finish action set by a midpoint action counts too.
    if (OnTransitionFinish)
      Co::WaitOneFrame()
          ->Then([] {
            auto finish = std::move(OnTransitionFinish);
            // Cleared before the call, so the action can set a new finish action without losing
            // it; a moved-from std::function is not guaranteed to be empty.
            OnTransitionFinish = nullptr;
            RunSafely(finish, "the finish action");
          })
          ->Unscaled();
    return;
  }

  transitioning = true;
  const uint64_t serial = ++serial_;

  GameObject* go = GameObject::Create("Transition");
  auto* c = go->AddComponent<platform::Canvas>();
  c->sortingOrder = kSortingOrder;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920.0f, 1080.0f};
  scaler->matchWidthOrHeight = Aspect::isLandscape() ? 0.0f : 1.0f;
  go->AddComponent<platform::GraphicRaycaster>();
  // The midpoint usually loads another scene, and the cover has to outlive the one it was created
  // in.
  GameObject::DontDestroyOnLoad(go);
  canvas = Ref<platform::Canvas>(c);

  GameObject* imageGo = GameObject::Create("Image", &go->transform());
  auto* rt = platform::GetRectTransform(imageGo);
  rt->SetSizeDelta({1920.0f, 1920.0f});
  rt->SetAnchoredPosition({0.0f, 0.0f});
  auto* img = imageGo->AddComponent<platform::Image>();
  img->material = material;
  img->raycastTarget = true;  // nothing below can be touched while it is up
  image = Ref<platform::Image>(img);
  // The material is shared between transitions and may still hold the last one's end values; the
  // chain waits a frame before animating, so the start values are written now.
  ApplyPhase(transitionSettings->animationIn, 0.0f);

  RunChain(serial);
}

void Transition::RunChain(uint64_t serial) {
  const bool spotlight = transitionSettings->type == static_cast<int>(Type::spotlight);
  const float inDuration = PhaseDuration(transitionSettings->animationIn.duration);
  const float outDuration = PhaseDuration(transitionSettings->animationOut.duration);
  // Checked on each step because Reset can clear the settings and the material while the chain is
  // still queued.
  auto live = [serial] { return serial == serial_ && transitionSettings; };

  auto chain = Co::WaitOneFrame();
  chain->Animate(inDuration, [live](float f) {
         if (live()) ApplyPhase(transitionSettings->animationIn, f);
       })
      ->Then([live] {
        if (live()) RunMidpoint();
      })
      ->WaitForFrames(kSettleFrames)
      ->Then([live] {
        if (!live()) return;
        // The switch to the second animation's offset and scale waits until the settling frames
        // are over, just before that animation begins.
        ApplyOffset(transitionSettings->animationOut);
        material->SetTextureScale("_TransitionTex", transitionSettings->animationOut.scale);
      });
  if (spotlight) {
    // Once more a frame later: the new scene's set-up may have moved the spotlight.
    chain->WaitForFrames(1)->Then([live] {
      if (live()) ApplyOffset(transitionSettings->animationOut);
    });
  }
  chain
      ->Animate(outDuration,
                [live](float f) {
                  if (live()) ApplyPhase(transitionSettings->animationOut, f);
                })
      ->Then([serial] { Finish(serial); })
      ->Unscaled();
}

void Transition::Finish(uint64_t serial) {
  // A chain left over from before a Reset or a restart stops here, so it cannot remove a newer
  // transition's cover or use up its finish action.
  if (serial != serial_) return;
  transitioning = false;
  auto finish = std::move(OnTransitionFinish);
  OnTransitionFinish = nullptr;
  RunSafely(finish, "the finish action");
  if (canvas) GameObject::Destroy(canvas->gameObject());
  canvas.reset();
  image.reset();
}

}  // namespace Zenn
