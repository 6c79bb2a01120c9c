/*
 * Runs the quick oven scene from the order's ticket to the prize spinner. Start hides the cooking
 * overlay, fills the ticket and slides it in, then springs up the cook button. Update waits for
 * one tap and hands over to Cook, which sets the Oven on the same object wobbling, queues the
 * Spinner popup and swaps the ticket and button for the overlay. The overlay stays until the popup
 * manager reports that it is closing. Two flags order this: started_ lets taps count, and
 * cookStarted_ stops a second start.
 */
#include "game/kitchen/oven/oven_quick.h"

#include <algorithm>
#include <memory>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/kitchen_report.h"
#include "game/kitchen/kitchen_scenes.h"
#include "game/kitchen/oven/oven.h"
#include "game/kitchen/oven/spinner.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "platform/core/core.h"
#include "platform/ui/ui_template.h"
#include "zenn/co.h"
#include "zenn/controls.h"
#include "zenn/edge_helpers_numbers.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using platform::Ref;
using Zenn::Co;

platform::Ref<OvenQuick> OvenQuick::instance;

namespace {

// The receipt's pizza line: first text the name, second the amount (here the count), first
// image the lost-pizza mark. The ticket sets it a little larger, in its own colours.
constexpr const char* kRowTemplate = "Pizza Receipt Item";
const glm::vec4 kCountColour{0.91f, 0.33f, 0.25f, 1.0f};

}  // namespace

// Counts equal pizzas into one row, keeping the order in which types first appear: types A, B, A
// give (A, 2), (B, 1). An empty order gives no rows.
std::vector<std::pair<Pizza::Type, int>> OvenQuick::TicketRows(const SaveData::Order& order) {
  std::vector<std::pair<Pizza::Type, int>> rows;
  for (Pizza::Type t : order.pizzaTypes) {
    auto it = std::find_if(rows.begin(), rows.end(), [t](const auto& r) { return r.first == t; });
    if (it == rows.end()) rows.emplace_back(t, 1);
    else ++it->second;
  }
  return rows;
}

void OvenQuick::Awake() { instance = Ref<OvenQuick>(this); }

void OvenQuick::OnDestroy() {
  // Clears the pointer only if it still names this object, so a newer instance that has already
  // registered is kept.
  if (instance.get() == this) instance.reset();
}

// Takes 0 for hidden to 1 for fully shown. The background stops at half opacity, so the scene
// stays visible behind the text.
void OvenQuick::SetOverlay(float shown) {
  if (cookingBg) cookingBg->color.a = 0.5f * shown;
  if (cookingText) cookingText->color.a = shown;
  if (cookingSpinner) cookingSpinner->color.a = shown;
}

void OvenQuick::Start() {
  SetOverlay(0.0f);
  // Leaving here keeps started_ false, so Update ignores taps and Cook is not reached without an
  // order.
  if (!KitchenScenes::HaveOrderOrLeave()) return;
  started_ = true;
  KitchenReport::SceneReached(kOvenQuickScene);
  KitchenReport::StepReached("quickOven");
  const SaveData::Order& order = *Orders::currentOrder;
  if (orderNumber) orderNumber->text = "Order #" + std::to_string(order.orderId);
  FillTicket(order);

  if (cookButtonContainer) cookButtonContainer->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  Ref<platform::RectTransform> ticket = receiptContainer, cook = cookButtonContainer;
  if (!ticket) return;
  // Must come after FillTicket, which sets the ticket's final height. A ticket 400 high parks at
  // 450.
  const float parked = ticket->sizeDelta().y + 50.0f;
  ticket->SetAnchoredPosition({ticket->anchoredPosition().x, parked});
  Co::Wait(0.5f)
      ->Animate(0.3f, [ticket, parked](float f) {
        // The elastic ease overshoots 1 before settling; a clamped lerp would cut off the bounce.
        if (ticket)
          ticket->SetAnchoredPosition(
              {ticket->anchoredPosition().x, Zenn::EdgeHelpers::LerpUnclamped(f, parked, kTicketShownY)});
      }, Co::Ease::OutElastic)
      ->Animate(0.3f, [cook](float f) {
        if (cook) cook->transform().SetLocalScale({f, f, 1.0f});
      }, Co::Ease::OutElastic);
}

void OvenQuick::FillTicket(const SaveData::Order& order) {
  if (!receiptContainer) return;
  RewardPictures::EnsureReady();  // the receipt's line draws its own pictures
  auto rows = TicketRows(order);
  for (size_t k = 0; k < rows.size(); ++k) {
    platform::GameObject* row = platform::UiTemplate::Instantiate(kRowTemplate, &receiptContainer->transform());
    if (!row) return;  // the template loader said why
    rows_.push_back(row);
    auto* rect = platform::GetRectTransform(row);
    rect->SetSizeDelta({660.0f, rect->sizeDelta().y});
    rect->SetAnchoredPosition({0.0f, RowY(static_cast<int>(k))});
    auto texts = platform::UiTemplate::Texts(row);
    auto images = platform::UiTemplate::Images(row);
    if (texts.size() >= 2) {
      texts[0]->text = Pizza::GetInfo(rows[k].first).name;
      texts[0]->fontSize = texts[0]->fontSizeMax = 52.0f;
      texts[1]->text = "x" + std::to_string(rows[k].second);
      texts[1]->fontSize = 58.0f;
      texts[1]->color = kCountColour;
    } else {
      Debug::LogError("Error - OvenQuick - a ticket row needs two texts (name and count)");
    }
    // Hides the lost-pizza mark, since nothing has been lost at this point.
    if (!images.empty()) images[0]->gameObject()->SetActive(false);
  }
  receiptContainer->SetSizeDelta({receiptContainer->sizeDelta().x, TicketHeight(static_cast<int>(rows.size()))});
}

void OvenQuick::Update() {
  if (cookingSpinner)
    cookingSpinner->transform().SetLocalEulerAngles({0.0f, 0.0f, platform::Time::timeSinceLevelLoad() * -360.0f});
  // The spinner above turns regardless of these flags; only the tap handling below is held back.
  if (!started_ || cookStarted_) return;
  // A tap, Space or the controller's A starts it.
  const bool tapped = platform::Input::GetMouseButtonDown() || Zenn::Controls::ActionDown();
  if (tapped && !Zenn::Transition::transitioning && !Zenn::PopupManager::popupShowing()) Cook();
}

void OvenQuick::Cook() {
  // Set before anything else so that later frames cannot queue a second Spinner.
  cookStarted_ = true;
  Zenn::Popups::TapFeedback();
  if (auto* oven = GetComponent<Oven>()) oven->state = Oven::State::quickOven;
  Zenn::PopupManager::AddToQueue(std::make_shared<Spinner>());
  Ref<platform::RectTransform> ticket = receiptContainer, cook = cookButtonContainer;
  // The animation can outlive this component, so each step checks its references before touching
  // them.
  Ref<OvenQuick> self(this);
  const float parked = ticket ? ticket->sizeDelta().y + 50.0f : 0.0f;
  Co::Animate(0.3f, [ticket, cook, self, parked](float f) {
    // Moves linearly between the two heights as f goes from 0 to 1, while the same f fades the
    // overlay in.
    if (cook) cook->SetAnchoredPosition({cook->anchoredPosition().x, kCookShownY + (kCookHiddenY - kCookShownY) * f});
    if (ticket) ticket->SetAnchoredPosition({ticket->anchoredPosition().x, kTicketShownY + (parked - kTicketShownY) * f});
    if (self) self->SetOverlay(f);
  }, Co::Ease::In)
      ->WaitUntil([] { return Zenn::PopupManager::IsClosing(); })
      ->Animate(0.2f, [self](float f) {
        if (self) self->SetOverlay(1.0f - f);
      });
}

}  // namespace game
