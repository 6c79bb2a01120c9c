#pragma once
// The ride scene's director ("Game"). Its object is the camera rig: each physics step it moves
// itself (and so the main camera under it) after the bike and zooms with the rider's progress
// and speed. Each frame it runs the heads-up display (distance left, pizza temperature,
// pizzas on board), fades the start and brake hints, and on arrival hands the ride's outcome
// on (ShowReceipt). It also serves the display's settings and restart buttons.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/data/pizza.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class AudioClip;
class Camera;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform

namespace game {

class CameraArea;
class Receipt;
struct RideCameraTuning;

class GameController : public platform::Component {
 public:
  enum class Temperature : int { hot = 0, warm = 1, cold = 2 };

  // The heads-up display.
  class UI {
   public:
    platform::Ref<platform::Text> distanceRemaining, heat, pizzas;
    platform::Ref<platform::Image> pizzaIcon;
    std::array<std::shared_ptr<platform::Sprite>, 3> pizzaSprites;  // by temperature value
    platform::Ref<platform::RectTransform> bar, sideBar;

    static constexpr float kBarShownY = -160.0f, kBarHiddenY = 150.0f;
    static constexpr float kSideBarShownX = 0.0f, kSideBarHiddenX = -110.0f;

    // One frame of the display (real time, so it slides also while the game is paused).
    void Update(const GameController& controller);

   private:
    float barVelocity = 0.0f, sideBarVelocity = 0.0f;
    glm::vec4 red{1.0f, 0.2f, 0.2f, 1.0f};
    glm::vec4 orange{1.0f, 0.6f, 0.2f, 1.0f};
    glm::vec4 blue{0.2f, 0.6f, 1.0f, 1.0f};
  };

  // The controller of the current ride (empty outside a ride).
  inline static platform::Ref<GameController> instance;
  // The camera area the rider is in; an area whose object is gone reads as none.
  inline static platform::Ref<CameraArea> currentCameraArea;
  // Where the tutorial learns which instruction follows its test ride (pizzas on board + 2).
  // The tutorial sets it; until it does, the value is only logged.
  inline static std::function<void(int instructionId)> setTutorialInstruction;

  platform::Ref<platform::GameObject> instructions;  // the start hint
  platform::Ref<platform::GameObject> progressCanvas;  // activated by the receipt
  platform::Ref<platform::Text> brakeInstructions;
  platform::Ref<platform::Image> brakeInstructionsBg;
  platform::Ref<platform::Camera> cam;  // the main camera under the rig
  bool gameOver = false;
  UI ui;
  // The receipt's cash-register sounds, from a small payment to a big one.
  std::vector<std::shared_ptr<platform::AudioClip>> kerchings;
  // The receipt queued on arrival (empty before, and for the tutorial's ride).
  std::shared_ptr<Receipt> receipt;

  // The rules, as plain functions of their inputs.
  static Temperature TemperatureAt(float secondsSinceStart, float orderDistance);
  static const char* TemperatureName(Temperature t);  // "HOT", "WARM", "COLD"
  static std::string PizzasText(int alive, int ordered);
  static std::string DistanceText(float totalLevelLength, float riderX);
  static float TargetZoom(const RideCameraTuning& tuning, float riderX, float frameSpeed);
  // Critically damped approach with a speed limit (the camera's and the bars' smoothing).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
  static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float maxSpeed, float dt);

  // Temperature of the current ride's pizzas now (hot outside a ride).
  static Temperature temperature();
  int alivePizzas() const { return GetAlivePizzaCount(); }
  int GetAlivePizzaCount() const;
  bool receiptShown() const { return shownReceipt; }
  float orderDistance() const { return orderDistance_; }

  void ShowReceipt();
  void IntroAnimation();
  void SettingsButton();
  // The ride pauses under the in-ride settings popup until it (and what follows) closes.
  void OpenSettings();
  void RestartButton();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  // Where the rig wants to be and how wide the camera wants to look this step.
  glm::vec3 TargetPosition() const;
  float TargetSize() const;
  // Puts rig and zoom at their targets at once (the scene's first frame).
  void SnapCamera();

 private:
  void StartHints();
  void FinishReceipt();

  bool shownReceipt = false;
  glm::vec3 velocity{0.0f};
  float sizeVelocity = 0.0f;
  float orderDistance_ = 0.0f;
};

}  // namespace game
