/*
 * Shows the result of a baked pizza by turning the current order's score into a picture and a
 * grade badge. Each Show has the pictures ready, lets the popup base build the window, and hands
 * the chosen child indices to FillCard, which switches the children and starts the badge's
 * animation. The static functions hold the score limits and need no window. The result goes to
 * analytics even if FillCard finds the window incomplete.
 */
#include "game/kitchen/rewards/pizza_complete.h"

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "game/kitchen/rewards/shine_wipe.h"
#include "platform/core/core.h"
#include "platform/services/analytics.h"
#include "platform/ui/image.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/sfx.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using Zenn::Co;

// Without a current order the score is 0, which shows the pale picture and the lowest grade.
float CurrentScore() { return Orders::currentOrder ? Orders::currentOrder->pizzaScore : 0.0f; }

// Shows child `index` of `group` and hides the others.
void ShowOnly(platform::Transform* group, int index) {
  // An index outside the group hides every child.
  for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject()->SetActive(i == index);
}

// What both cards do once their window exists.
void FillCard(Zenn::PopupManager::Popup& card, int picture, int grade, float sweepTo) {
  GameObject* w = card.window.get();
  if (!w || w->transform().childCount() < 5) {
    platform::Debug::LogError("Error - " + card.prefabName + " - the window lacks its pizza pictures or grades");
    return;
  }
  ShowOnly(w->transform().GetChild(2), picture);
  platform::Transform* grades = w->transform().GetChild(4);
  ShowOnly(grades, grade);

  // The glint runs over the first badge's material, which every badge of the card shares, so
  // whichever badge shows catches it.
  auto* first = grades->gameObject()->GetComponentInChildren<platform::Image>(true);
  std::shared_ptr<platform::Material> shine;
  if (first) {
    if (!first->material) first->material = std::make_shared<platform::Material>(ShineWipe::kShader);
    shine = first->material;
    // Only direct children of the grades are badges; images deeper inside them keep their own
    // material. The search includes inactive objects because ShowOnly has just switched off all
    // badges but one.
    for (auto* img : grades->gameObject()->GetComponentsInChildren<platform::Image>(true))
      if (img->transform().parent() == grades) img->material = shine;
    // The glint waits off the badge's left edge until it sweeps.
    shine->SetTextureOffset(ShineWipe::kProperty, {-0.5f, 0.0f});
  }

  Ref<GameObject> container(grades->gameObject());
  // The badge starts at zero size so that it stays unseen through the half-second wait before it
  // springs up.
  container->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  Co::Wait(0.5f)
      ->Then([] { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("PizzaComplete")); })
      ->Animate(0.3f, [container](float f) {
        // The card can be destroyed while the animation still runs, so the reference is tested at
        // each step.
        if (container) container->transform().SetLocalScale({f, f, f});
      }, Co::Ease::OutElastic)
      ->Wait(0.2f)
      ->Animate(0.5f, [container, shine, sweepTo](float f) {
        // Moves the glint in a straight line from -0.5 to sweepTo: with 0.8, the halfway offset is
        // 0.15.
        if (container && shine) shine->SetTextureOffset(ShineWipe::kProperty, {-0.5f + (sweepTo + 0.5f) * f, 0.0f});
      });
}

}  // namespace

int PizzaComplete::PictureFor(float s, bool burnt) {
  if (burnt) return 0;
  if (s > 0.92f) return 2;
  if (s > 0.545f) return 1;
  return 0;
}

// The limits are strict, so exactly 0.92 gives grade 1. Two of them, 0.92 and 0.545, are shared
// with PictureFor and must move together: a score of 0.6 gives grade 2 with picture 1.
int PizzaComplete::GradeFor(float s) {
  if (s > 0.92f) return 0;
  if (s > 0.755f) return 1;
  if (s > 0.545f) return 2;
  if (s > 0.25f) return 3;
  return 4;
}

// Uses the picture's two limits alone, so here the grade is 2 minus the picture.
int PizzaCompleteQuick::GradeFor(float s) {
  if (s > 0.92f) return 0;
  if (s > 0.545f) return 1;
  return 2;
}

void PizzaComplete::Show() {
  // The pictures come first because the window looks them up by name while Popup::Show builds it
  // from prefabName.
  RewardPictures::EnsureReady();
  prefabName = "PizzaComplete";
  Popup::Show();
  float s = CurrentScore();
  FillCard(*this, PictureFor(s, burnt), GradeFor(s), 0.8f);
  platform::Analytics::GameFinished(true, s);
}

void PizzaCompleteQuick::Show() {
  RewardPictures::EnsureReady();
  prefabName = "PizzaCompleteQuick";
  Popup::Show();
  float s = CurrentScore();
  FillCard(*this, PictureFor(s), GradeFor(s), 1.0f);
  platform::Analytics::GameFinished(true, s);
}

}  // namespace game
