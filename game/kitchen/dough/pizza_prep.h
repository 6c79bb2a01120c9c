#pragma once
// The hand-made pizza of a VIP order (scene "PizzaPrep"), in two steps. The player flicks
// the dough to set it spinning and taps to stop it when it has grown to the guide ring: the
// closer, the higher the accuracy, which sets the pizza score and the praise; a miss by more
// than a third fails and offers a retry. Then the ingredient plates fly in around the dough
// and the player taps the ones this pizza needs: right taps put the topping on and raise the
// score, wrong ones lower it. With every ingredient on, a spotlight leads to the oven.
//
// Sizes are world units of the kitchen camera, which looks straight down at the counter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/pizza.h"
#include "game/data/save_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zenn/co.h"
#include "zenn/sfx.h"

namespace game {

class PizzaPrep : public platform::Component {
 public:
  enum class State : int32_t { start = 0, spinningDough = 1, stoppingDough = 2, initIngredients = 3, failed = 4 };

  // One ingredient plate. Its badge says what it holds (and turns into addedIcon once used);
  // its contents lie on it until they go on the pizza, leaving the empty-plate crumbs.
  struct Plate {
    Pizza::Ingredient ingredient = Pizza::Ingredient::cheese;
    platform::Ref<platform::GameObject> gameObject;
    platform::Ref<platform::SpriteRenderer> badge;
    platform::Ref<platform::MeshRenderer> contents;
    std::shared_ptr<platform::Sprite> addedIcon;
    Zenn::SFX::Clip soundEffect;  // played when the ingredient goes on
    bool empty() const { return empty_; }
    // Each frame while shown and not empty: a press within 2 units (in x and in y) of the
    // plate adds its ingredient, or punishes a wrong one.
    void TapTest(PizzaPrep& prep);
    // What a tap on the plate does (a touch or its number key).
    void Tap(PizzaPrep& prep);

   private:
    friend class PizzaPrep;
    bool empty_ = false;
  };

  // One topping layer on the pizza, shown once its ingredient has been added.
  struct Topping {
    platform::Ref<platform::GameObject> gameObject;
    Pizza::Ingredient ingredient = Pizza::Ingredient::cheese;
  };

  static platform::Ref<PizzaPrep> instance;
  // The pizza being made; the oven reads it too.
  inline static Pizza::PizzaInfo pizzaInfo;
  // Set when the scene restarts after a failure, so the music already playing carries on.
  inline static bool dontPlayMusic = false;

  static constexpr float kStartCamSize = 12.6f;
  static constexpr float kPlateStartRadius = 25.0f;
  static constexpr float kPlateRadius = 7.5f;
  static constexpr float kPlateReach = 2.0f;
  static constexpr float kMusicVolume = 0.6f;
  // The flick an arrow key (or the D-pad, or the stick) gives, in screen widths per second:
  // a brisk swipe, two thirds of the fastest spin.
  static constexpr float kKeyFlickSpeed = 2.0f;

  bool angry = false;
  State state = State::start;
  float doughFlatness = 0.0f;  // the target is exactly 1
  float spinSpeed = 0.0f;      // growth of doughFlatness per second
  float spinAmount = 0.0f;     // accumulator for the spinning vibration ticks
  bool swiping = false;
  float swipeStartTime = 0.0f;  // time since the scene loaded
  float swipeStartX = 0.0f;     // viewport x
  platform::Ref<platform::GameObject> dough;
  platform::Ref<platform::GameObject> doughLook;  // the dough's mesh (child of dough)
  platform::Ref<platform::GameObject> pizzaTop;   // holds the topping layers, sized with the dough
  platform::Ref<platform::SpriteRenderer> guideline;
  platform::Ref<platform::GameObject> hand, handTap;
  Zenn::Co::RoutinePtr handAnimation;
  platform::Ref<platform::Text> instructions;
  platform::Ref<platform::Image> instructionsBg, blur;
  std::vector<Plate> plates;  // in unlock order: cheese, tomato, pepperoni, mushroom, ham, pepper
  std::vector<Topping> toppings;
  std::vector<Pizza::Ingredient> addedIngredients;
  std::shared_ptr<platform::Mesh> emptyPlate;
  std::shared_ptr<platform::AudioClip> wrongIngredient;
  platform::Ref<platform::AudioSource> music;
  float targetCamSize = kStartCamSize;
  float sizeVelocity = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // True if the ingredient belongs to this pizza (and it was added).
  bool AddIngredient(Pizza::Ingredient ingredient);
  // The pizza to make for Orders::currentOrder (margherita when there is none).
  static Pizza::PizzaInfo GetPizzaInfo();
  // Margherita when every pizza of the order is one; otherwise one of the order's other
  // pizzas, drawn uniformly from its list.
  static Pizza::PizzaInfo GetPizzaInfo(const SaveData::Order& order);
  // The ingredient line: an inline picture per ingredient, ticked once added, joined by " + ".
  std::string GetIngredientInstructions() const;
  void ChangeInstructions(const std::string& newText);
  void AnimateHand();
  void AnimateHandTap();

  // The rules with numbers.
  // (1 - |1 - flatness|) * 100 to the nearest 0.1.
  static float Accuracy(float doughFlatness);
  // How many of 75, 80, 85, 90, 92.5 and 95 the accuracy reaches, one more from 97.5.
  static int Intensity(float accuracy);
  // Degrees (0 right, counter-clockwise) of plate `index` when `count` plates are out.
  static float PlateAngle(int index, int count);
  // The instruction font's picture of an ingredient, plain or ticked.
  static int IngredientSpriteIndex(Pizza::Ingredient ingredient, bool added);
  // Taps count only while no popup or transition holds the screen.
  static bool InputOpen();
  // The plates out on the counter, in their order (the number keys' order: 1 is the first).
  std::vector<Plate*> shownPlates();
  // The plate the arrows, D-pad or stick have chosen (an index into shownPlates(), -1 for
  // none): Space or A taps it, as its number key does.
  int chosenPlate = -1;

 private:
  void UpdateFlick();
  // A swipe (or a key) at `speed` screen widths per second: over 1 it sets the dough spinning.
  void Flick(float speed);
  void UpdatePlateKeys();
  void UpdateSpinning(float dt);
  void UpdateStopping(float dt, float speedAtFrameStart);
  void FinishDough();
  void BringInPlates();
  void PoseDough();
  bool started_ = false;
  float shapedFlatness_ = -1.0f;
};

}  // namespace game
