/*
 * Keeps a numbered disc next to each plate that a key can tap. Build makes the canvas and its
 * hidden discs once, and has to run after prep.plates is filled. From then on LateUpdate pairs
 * disc i with entry i of PizzaPrep::shownPlates() each frame, and shows, moves, sizes and colours
 * it to match. The state, the plates and the choice belong to PizzaPrep and are only read here.
 */
#include "game/kitchen/dough/plate_key_labels.h"

#include <algorithm>
#include <string>

#include "game/kitchen/dough/pizza_prep.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "zenn/controls.h"

namespace game {

using platform::GameObject;

namespace {

// Below the popups (the praise banner passes over the labels), above the kitchen's own HUD.
constexpr int kSortingOrder = 20;
// Beside the plate, opposite its ingredient badge, in world units of the counter.
constexpr glm::vec3 kOffset{-1.7f, -1.7f, -1.2f};
constexpr float kDiscSize = 44.0f;  // pixels at 540 wide
constexpr glm::vec4 kDiscColour{0.16f, 0.1f, 0.07f, 0.82f};
constexpr glm::vec4 kDigitColour{1.0f, 0.93f, 0.75f, 1.0f};
constexpr glm::vec4 kChosenColour{1.0f, 0.8f, 0.22f, 1.0f};

}  // namespace

PlateKeyLabels* PlateKeyLabels::Build(PizzaPrep& prep) {
  GameObject* go = GameObject::Create("Plate Keys");
  auto* canvas = go->AddComponent<platform::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* labels = go->AddComponent<PlateKeyLabels>();
  labels->prep = platform::Ref<PizzaPrep>(&prep);
  static auto discSprite = platform::UiSprites::MakeCircle(64.0f);
  // Capped at nine so that a label stays a single digit.
  const int count = std::min(9, static_cast<int>(prep.plates.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* disc = GameObject::Create("Key " + std::to_string(i + 1), &go->transform());
    auto* rt = platform::GetRectTransform(disc);
    // With both anchors in the lower left corner, the anchored position is an offset from that
    // corner, which lets LateUpdate pass on the point from WorldToScreenPoint unchanged.
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    auto* img = disc->AddComponent<platform::Image>();
    img->sprite = discSprite;
    img->color = kDiscColour;
    img->raycastTarget = false;
    GameObject* text = GameObject::Create("Digit", &disc->transform());
    auto* trt = platform::GetRectTransform(text);
    // Stretched over the disc with no extra size, so the digit stays centred as LateUpdate resizes
    // the disc.
    trt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    trt->SetSizeDelta({0.0f, 0.0f});
    auto* digit = text->AddComponent<platform::Text>();
    digit->text = std::to_string(i + 1);
    digit->alignment = platform::TextAlignment::Center;
    digit->heavy = true;
    digit->color = kDigitColour;
    digit->raycastTarget = false;
    disc->SetActive(false);
    labels->labels.push_back({platform::Ref<platform::Image>(img), platform::Ref<platform::Text>(digit)});
  }
  return labels;
}

void PlateKeyLabels::LateUpdate() {
  PizzaPrep* p = prep.get();
  platform::Camera* cam = platform::Camera::main();
  // The tests of p and cam come first because the later terms and the loop dereference them. If
  // one condition fails, shown stays empty and every label is switched off.
  const bool wanted = p && cam && Zenn::Controls::keysInUse() && p->state == PizzaPrep::State::initIngredients &&
                      PizzaPrep::InputOpen();
  std::vector<PizzaPrep::Plate*> shown;
  if (wanted) shown = p->shownPlates();
  const float unit = static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height())) / 540.0f;
  for (size_t i = 0; i < labels.size(); ++i) {
    platform::Image* disc = labels[i].disc.get();
    if (!disc) continue;
    // With three plates shown, labels 0 to 2 get a plate and the rest get null and hide. Emptiness
    // is tested after the pairing, so hiding one label does not renumber the others.
    PizzaPrep::Plate* plate = i < shown.size() ? shown[i] : nullptr;
    const bool on = plate && !plate->empty() && plate->gameObject;
    if (disc->gameObject()->activeSelf() != on) disc->gameObject()->SetActive(on);
    if (!on) continue;
    // Plates fly in and grow: the label rides along at the plate's size.
    const glm::vec3 scale = plate->gameObject->transform().localScale();
    const glm::vec3 at = cam->WorldToScreenPoint(plate->gameObject->transform().position() + kOffset * scale.x);
    auto* rt = disc->rectTransform();
    rt->SetAnchoredPosition({at.x, at.y});
    // On a 1080 by 1920 screen unit is 2, so the disc is 88 pixels wide at full plate scale and 44
    // at half. The clamp keeps a scale above 1 from enlarging it.
    rt->SetSizeDelta(glm::vec2(kDiscSize * unit * std::clamp(scale.x, 0.0f, 1.0f)));
    // The plate the arrows chose wears the focus ring's yellow.
    const bool chosen = static_cast<int>(i) == p->chosenPlate;
    disc->color = chosen ? kChosenColour : kDiscColour;
    if (platform::Text* t = labels[i].digit.get()) {
      t->fontSize = 30.0f * unit;
      t->color = chosen ? kDiscColour : kDigitColour;
    }
  }
}

}  // namespace game
