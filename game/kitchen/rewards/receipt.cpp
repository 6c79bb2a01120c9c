/*
 * Settles a finished order and shows it as a till receipt. Show builds the window, reads the fee
 * and the VIP state, has Work calculate the sums, fills in the paper and calls Pay only if the
 * sums are valid. The order of steps matters: the VIP state must be read before Pay counts the
 * order, because the count moves the profile on to the next one. Both buttons pass through
 * Answering, which lets one tap through, and then lead to the story, the shop or the order list.
 */
#include "game/kitchen/rewards/receipt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/autoplay/auto_finger.h"
#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/kitchen/rewards/pictures/reward_pictures.h"
#include "game/kitchen/rewards/progress_bubbles.h"
#include "game/shop/shop.h"
#include "game/story/bruno.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/core.h"
#include "platform/services/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_template.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/extension_methods_text.h"
#include "zenn/haptics.h"
#include "zenn/popup_manager.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {
namespace {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using Zenn::ExtensionMethods::ToLocalCurrencyString;

constexpr const char* kItemTemplate = "Pizza Receipt Item";
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Prices in a mono-spaced column, as a till prints them.
std::string Till(const std::string& amount) { return "<mspace=0.6em>" + amount + "</mspace>"; }
std::string Money(float amount) { return Till(ToLocalCurrencyString(amount)); }

const char* Flag(bool b) { return b ? "true" : "false"; }

void PlayClick() {
  Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("Click"));
  Zenn::Haptics::Light();
}

void HideBar() {
  // The bar may never have been made, or may be gone with its ride; then there is nothing to hide.
  if (ProgressBubbles* bar = ProgressBubbles::instance.get()) bar->HideBar();
}

}  // namespace

// --- rules ---------------------------------------------------------------------------------

Receipt::Sums Receipt::Work(const std::vector<Pizza::Type>& types, const std::vector<bool>& delivered, Temperature t,
                            float score, bool vipOrder, float fee) {
  // valid becomes true only at the very end, so each early return hands back a problem text and
  // sums that must not be paid.
  Sums s;
  // An empty order would also divide by zero in the rating below.
  if (types.empty()) {
    s.problem = "an order with no pizzas";
    return s;
  }
  // The loop reads both lists with one index, so their lengths must agree.
  if (delivered.size() != types.size()) {
    s.problem = std::to_string(delivered.size()) + " delivery marks for " + std::to_string(types.size()) + " pizzas";
    return s;
  }
  try {
    for (size_t i = 0; i < types.size(); ++i) {
      // The price is looked up before the delivery mark is tested, so an unknown pizza spoils the
      // sums even if it was lost.
      float price = Pizza::GetInfo(types[i]).price();
      if (delivered[i]) {
        s.pizzaSum += price;
        ++s.delivered;
      }
    }
  } catch (const std::exception& e) {
    s.problem = std::string("a pizza that is not on the menu (") + e.what() + ")";
    return s;
  }
  // Temperature gives up to two fifths of the quality and the score three fifths. A temperature
  // value of 0 with score 1 gives 1.0; a value of 1 with score 0.5 gives (1 + 1.5) / 5 = 0.5.
  s.quality = (2.0f - static_cast<float>(static_cast<int>(t)) + 3.0f * score) / 5.0f;
  // Lost pizzas lower the rating in proportion: quality 0.8 with three of four delivered gives
  // 0.6, which earns two stars.
  s.rating = s.quality * static_cast<float>(s.delivered) / static_cast<float>(types.size());
  s.stars = {s.rating > 0.25f, s.rating > 0.5f, s.rating > 0.75f};
  // The tip uses quality limited to 0..1. A NaN is passed on so that the total becomes NaN too and
  // is refused below.
  float q = std::isnan(s.quality) ? s.quality : std::clamp(s.quality, 0.0f, 1.0f);
  // The tip is at most 75% of the delivered pizzas' price, before the VIP bonus. Pizzas for 40 at
  // quality 0.5 tip 15, or 22.5 on a VIP order; with a fee of 5 that VIP total is 67.5.
  s.tip = q * (0.75f * s.pizzaSum);
  if (vipOrder) s.tip *= 1.5f;
  s.fee = fee;
  s.total = s.pizzaSum + s.tip + s.fee;
  // Checked before the sound is chosen, since converting NaN or infinity to int is undefined.
  if (!std::isfinite(s.total) || s.total < 0.0f) {
    std::ostringstream m;
    m << "a total that is no amount of money (" << s.total << ": pizzas " << s.pizzaSum << ", tip " << s.tip
      << ", fee " << s.fee << ")";
    s.problem = m.str();
    return s;
  }
  // Picks one of three sounds by the total: 0 below 50, 1 from 50 to just under 100, and 2 from
  // 100 up.
  s.kerching = std::min(static_cast<int>(std::floor(s.total / 50.0f)), 2);
  s.valid = true;
  return s;
}

bool Receipt::StoryDue(int priceIncrease, int distanceItemsPurchased, bool vipDialogue) {
  if (vipDialogue) return true;
  // Only the listed price increases can bring a story, and each needs one more distance item than
  // the one before. An increase of 1 with two items is due; an increase of 2 never is, unless the
  // VIP dialogue is set.
  switch (priceIncrease) {
    case 0: return distanceItemsPurchased > 0;
    case 1: return distanceItemsPurchased > 1;
    case 3: return distanceItemsPurchased > 2;
    case 6: return distanceItemsPurchased > 3;
    default: return false;
  }
}

// --- showing and paying --------------------------------------------------------------------

void Receipt::Show() {
  RewardPictures::EnsureReady();
  prefabName = "Receipt";
  Popup::Show();
  // Without a window the order is neither paid nor counted, since Pay comes further down.
  if (!window) return;
  // Collected before FillRows adds the rows, so the indices refer to the window's own images: the
  // paper, three stars and the VIP mark.
  auto images = Images();
  auto buttons = Buttons();
  if (images.size() < 5 || buttons.size() < 2) {
    Debug::LogError("Error - Receipt - its window needs the paper, three stars, the VIP mark and two buttons");
    // Whatever buttons the incomplete window has all lead on, so the player is not stuck. Nothing
    // is paid on this path.
    for (auto* b : buttons) b->onClick.AddListener([this] { ContinueButton(); });
    return;
  }
  GameObject* panel = images[0]->gameObject();
  // Taken before the rows are added to the panel, because their texts would otherwise be mixed in
  // with the fee, tip and total.
  auto texts = platform::UiTemplate::Texts(panel);

  SaveData::Profile& p = SaveData::profile();
  // Read before the order is counted: it describes the order just finished.
  const bool vip = p.vipOrder();
  float fee = 0.0f;
  std::string feeProblem;
  if (!Orders::currentOrder) {
    feeProblem = "no current order to charge a delivery fee for";
  } else {
    // A fee that throws is kept as a problem text, so the receipt still opens and shows its rows.
    try {
      fee = Orders::currentOrder->GetDeliveryFee();
    } catch (const std::exception& e) {
      feeProblem = std::string("the order's delivery fee cannot be worked out (") + e.what() + ")";
    }
  }
  sums = Work(pizzaTypes, pizzasDelivered, temperature, pizzaScore, vip, fee);
  // A problem found by Work takes precedence. Otherwise the fee problem replaces the sums
  // completely, as they were worked out with a fee of zero.
  if (!feeProblem.empty() && sums.problem.empty()) sums = Sums{false, feeProblem};

  FillRows(panel);
  for (int i = 0; i < 3; ++i) images[1 + i]->gameObject()->SetActive(sums.valid && sums.stars[i]);
  if (auto slot = platform::UiSprites::Get("ReceiptStarSlot"))
    for (auto* raw : platform::UiTemplate::RawImages(panel)) raw->texture = slot->texture;
  if (texts.size() >= 3) {
    texts[0]->SetText(sums.valid ? Money(sums.fee) : Till("-"));
    texts[1]->SetText(sums.valid ? Money(sums.tip) : Till("-"));
    texts[2]->SetText(sums.valid ? Money(sums.total) : Till("-"));
  }
  FitPaper(panel);
  images[4]->gameObject()->SetActive(sums.valid && vip);

  // Payment happens as the receipt opens, not when a button is tapped, so it does not depend on
  // how the player leaves.
  if (sums.valid) {
    Pay();
  } else {
    Debug::LogError("Error - Receipt - " + sums.problem + "; nothing is paid and the order is not counted");
  }

  buttons[0]->onClick.AddListener([this] { ContinueButton(); });
  buttons[1]->onClick.AddListener([this] { OrdersButton(); });

  if (AutoFinger::active()) {
    // The autopilot reads the receipt for a moment, then taps continue like a player.
    Ref<GameObject> own = window;
    Ref<GameObject> cont(buttons[0]->gameObject());
    Zenn::Co::Wait(kAutoplayLook)
        ->Then([own, cont] {
          if (own && cont && !Zenn::PopupManager::IsClosing()) AutoFinger::Tap(cont.get(), 0.0f);
        })
        ->Unscaled();
  }
}

void Receipt::FillRows(GameObject* panel) {
  for (size_t i = 0; i < pizzaTypes.size(); ++i) {
    GameObject* row = platform::UiTemplate::Instantiate(kItemTemplate, &panel->transform());
    if (!row) return;  // the template loader said why
    // Rows hang from the top of the paper, 100 units apart: the first at -270, the third at -470.
    platform::GetRectTransform(row)->SetAnchoredPosition({0.0f, -(270.0f + 100.0f * static_cast<float>(i))});
    auto texts = platform::UiTemplate::Texts(row);
    auto images = platform::UiTemplate::Images(row);
    // Rows are drawn even when Work has refused the order, so the marks may be fewer than the
    // pizzas; a pizza without a mark counts as lost.
    bool delivered = i < pizzasDelivered.size() && pizzasDelivered[i];
    std::string name = "?", price = "-";
    try {
      const Pizza::PizzaInfo& info = Pizza::GetInfo(pizzaTypes[i]);
      name = info.name;
      price = ToLocalCurrencyString(info.price());
    } catch (const std::exception&) {
      // Already reported with the sums; the row shows what it can.
    }
    if (texts.size() >= 2) {
      texts[0]->SetText(name);
      texts[1]->SetText(Till(price));
      if (!delivered) texts[0]->color = texts[1]->color = kGrey;
    }
    // The row's first image is the mark for a lost pizza, so it shows only when the pizza was not
    // delivered.
    if (!images.empty()) images[0]->gameObject()->SetActive(!delivered);
  }
}

void Receipt::FitPaper(GameObject* panel) {
  auto* rect = platform::GetRectTransform(panel);
  // Each pizza adds one row of 100 to the 700 taken by the rest of the paper. Three pizzas make
  // 1000, so an area 800 high limits the scale to 0.8.
  const float height = 100.0f * static_cast<float>(pizzaTypes.size()) + 700.0f;
  rect->SetSizeDelta({800.0f, height});
  // Long orders make long receipts: the paper is shown smaller so it always fits between the
  // progress bar and the buttons.
  platform::Rect area = rect->parentRect();
  float scale = kMaxPaperScale;
  // An area without a size is ignored, as it would shrink the paper to nothing.
  if (area.height > 0) scale = std::min(scale, area.height / height);
  if (area.width > 0) scale = std::min(scale, area.width / 800.0f);
  panel->transform().SetLocalScale({scale, scale, 1.0f});
}

void Receipt::Pay() {
  SaveData::Profile& p = SaveData::profile();
  // Read before CountCompletedOrder below, as the log further down reports the order just
  // finished.
  const bool vip = p.vipOrder();
  // Saved at the next change of scene, not here.
  p.money += sums.total;
  paid = true;
  // Without a ride the money is still paid and the order counted; only the sound and the progress
  // bar are left out.
  if (GameController* ride = GameController::instance.get()) {
    if (sums.kerching < static_cast<int>(ride->kerchings.size()))
      Zenn::SFX::PlayClip(ride->kerchings[static_cast<size_t>(sums.kerching)]);
    // Switching the canvas on creates the bar, but the bar reads the number of orders only in its
    // Start, after the count below.
    if (ride->progressCanvas) ride->progressCanvas->SetActive(true);
  }
  p.CountCompletedOrder();
  // The order is counted by now, so vipOrder speaks of the next one. ContinueButton reads this
  // flag to choose between the story and the shop.
  Bruno::showVipDialogue = p.vipOrder() && p.ordersCompleted < 8;
  Debug::Log(std::string("VIP dialogue: ") + Flag(Bruno::showVipDialogue));
  Debug::Log(std::string("VIP order: ") + Flag(vip));
  Debug::Log("Orders completed: " + std::to_string(p.ordersCompleted));
  Debug::Log("Orders completed % 5: " + std::to_string(p.ordersCompleted % 5));
  if (p.ordersCompleted > 10 && !p.requestedReview) p.requestedReview = true;
  platform::Analytics::GameFinished(true, sums.total);
}

// --- buttons -------------------------------------------------------------------------------

bool Receipt::Answering() {
  // One answer per receipt: a second tap while the first is leading on does nothing.
  if (Zenn::PopupManager::IsClosing() || answered_) return false;
  // Nothing here resets this, so both buttons stay dead after the first accepted tap, even before
  // the popup manager reports that it is closing.
  answered_ = true;
  return true;
}

void Receipt::ContinueButton() {
  if (!Answering()) return;
  const SaveData::Profile& p = SaveData::profile();
  if (StoryDue(p.priceIncrease(), p.distanceItemsPurchased, Bruno::showVipDialogue)) {
    Zenn::Transition::ToScene("Bruno");
  } else {
    // The shop is queued before the receipt closes, so it is already waiting when the receipt
    // goes.
    Zenn::PopupManager::AddToQueue(std::make_shared<Shop>());
    Zenn::PopupManager::Close(false);
  }
  // Comes after Answering, so an ignored tap gives neither sound nor vibration.
  PlayClick();
  HideBar();
}

void Receipt::OrdersButton() {
  if (!Answering()) return;
  // Goes to the order list without asking StoryDue, so a story that is due does not play on this
  // path.
  Zenn::PopupManager::AddToQueue(std::make_shared<Orders>());
  Zenn::PopupManager::Close(false);
  PlayClick();
  HideBar();
}

}  // namespace game
