// The order board popup: opening, selecting, accepting, and the two buttons below it.
#include <cmath>
#include <exception>

#include "game/autoplay/auto_answer.h"
#include "game/board/board_autoplay.h"
#include "game/board/money_pill.h"
#include "game/board/order_button.h"
#include "game/board/popup_footer.h"
#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/menus/hand_holding_phone.h"
#include "game/ride/road/level_builder.h"
#include "game/shop/shop.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/aspect.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/extension_methods_text.h"
#include "zenn/extension_methods_timed.h"
#include "zenn/haptics.h"
#include "zenn/popups.h"
#include "zenn/sfx.h"
#include "zenn/transition.h"

namespace game {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using Zenn::PopupManager;

namespace {

constexpr int kOrdinaryCards = 4;

bool InScene(const char* name) { return platform::SceneManager::activeSceneName() == name; }

void Click() { Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("Click")); }

GameObject* Find(GameObject* root, const std::string& path) { return FindPart(root, path.c_str(), "Orders"); }

// An unknown path and a missing component both give an empty Ref, so FindParts catches either with
// a single test.
template <typename T>
Ref<T> Part(GameObject* root, const std::string& path) {
  GameObject* go = Find(root, path);
  return Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

// The menu's hand-held phone goes away as the board comes up.
void PhoneAnimateOut() {
  if (HandHoldingPhone* phone = HandHoldingPhone::instance.get()) phone->AnimateOut();
}

// Where an accepted order goes: the hand-made pizza for a VIP order, else the quick oven.
const char* KitchenScene(bool vip) { return vip ? "PizzaPrep" : "OvenQuick"; }

}  // namespace

Orders::Orders() = default;
Orders::~Orders() = default;

// Comparing with instance rules out a board that a newer Show has replaced, and during a close no
// board counts as open.
bool Orders::open() const { return window && instance.lock().get() == this && !PopupManager::IsClosing(); }

// Looks up the whole window before judging it, and Show gives up on false. Show and
// ShowOrderDetails use many of these parts without a test of their own, so a part used that way
// has to be in the returned condition.
bool Orders::FindParts() {
  GameObject* w = window.get();
  content_ = Ref<GameObject>(Find(w, "Content"));
  title = Ref<GameObject>(Find(w, "Content/Header/Title"));
  itemDetails = Ref<GameObject>(Find(w, "Content/Header/Details"));
  moneyText_ = Part<platform::Text>(w, "Content/Money/Amount");
  orderNumberText_ = Part<platform::Text>(w, "Content/Header/Details/Number");
  pizzaCountText_ = Part<platform::Text>(w, "Content/Header/Details/Pizzas/Count");
  distanceText_ = Part<platform::Text>(w, "Content/Header/Details/Distance/Metres");
  pizzaWarning = Part<platform::Image>(w, "Content/Header/Details/Pizzas/Warning");
  distanceWarning = Part<platform::Image>(w, "Content/Header/Details/Distance/Warning");
  detailsPicture_ = Part<platform::RawImage>(w, "Content/Header/Details/Frame/Picture");
  acceptButton = Part<platform::Button>(w, "Content/Header/Details/Accept");
  warning = Part<platform::Image>(w, "Content/Header/Details/Accept/Warning");
  shopContainer_ = Ref<GameObject>(Find(w, "Content/Footer/ShopContainer"));
  acceptContainer_ = Ref<GameObject>(Find(w, "Content/Footer/AcceptContainer"));
  shopButton_ = Part<platform::Button>(w, "Content/Footer/ShopContainer/Shop");
  lowerAcceptButton = Part<platform::Button>(w, "Content/Footer/AcceptContainer/Accept");
  lowerAcceptWarning_ = Part<platform::Image>(w, "Content/Footer/AcceptContainer/Accept/Warning");
  return content_ && title && itemDetails && moneyText_ && orderNumberText_ && pizzaCountText_ && distanceText_ &&
         pizzaWarning && distanceWarning && detailsPicture_ && acceptButton && warning && shopContainer_ &&
         acceptContainer_ && shopButton_ && lowerAcceptButton && lowerAcceptWarning_;
}

// The order of steps matters: Popup::Show has to provide the window, then the parts are found, the
// cards made, the orders generated, and after that the per-frame updates and the autopilot are
// attached. An early return for a missing window or part leaves the board without cards and
// listeners.
void Orders::Show() {
  instance = weak_from_this();
  darkBackground = true;
  prefabName = "Orders";
  Popup::Show();
  if (!window) return;
  GameObject* cards = Find(window.get(), "Content/Cards");
  // The last child is the VIP card, so at least five are needed: with four, the fourth ordinary
  // card and the VIP card would be the same object.
  if (!FindParts() || !cards || cards->transform().childCount() < kOrdinaryCards + 1) {
    Debug::LogError("Error - Orders - the window \"Orders\" lacks parts; the board cannot be used");
    return;
  }
  const bool tutorial = InScene("Tutorial");
  if (InScene("Menu")) PhoneAnimateOut();
  std::weak_ptr<Orders> weak = weak_from_this();

  if (auto* rt = content_ ? content_->GetComponent<platform::RectTransform>() : nullptr) {
    float y = rt->anchoredPosition().y;
    if (Zenn::Aspect::isPhonePortrait()) y = Zenn::Aspect::LerpPortraitPhone(120.0f, 25.0f, false);
    if (tutorial) y = -120.0f;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
  }

  // The card slots: four ordinary ones, the last for the VIP card.
  const int slotCount = cards->transform().childCount();
  for (int i = 0; i < slotCount; ++i) cards->transform().GetChild(i)->gameObject()->SetActive(false);
  auto& slots = SaveData::profile().orders;
  // A VIP order is shown alone. It is written to profile slot 0, while the card's id is its
  // position in the window, 4 when there are five children.
  if (SaveData::profile().vipOrder()) {
    slots[0] = RandomVipOrder();
    GameObject* card = cards->transform().GetChild(slotCount - 1)->gameObject();
    card->SetActive(true);
    orderButtons.push_back(std::make_shared<OrderButton>(card, slotCount - 1, true, weak));
  } else {
    const int used = tutorial ? 1 : kOrdinaryCards;
    for (int i = 0; i < used; ++i) {
      GameObject* card = cards->transform().GetChild(i)->gameObject();
      card->SetActive(true);
      orderButtons.push_back(std::make_shared<OrderButton>(card, i, false, weak));
    }
    // The tutorial's single card stands where the VIP card would, in the middle.
    if (tutorial)
      if (auto* rt = cards->transform().GetChild(0)->gameObject()->GetComponent<platform::RectTransform>())
        if (auto* vipRt = cards->transform().GetChild(slotCount - 1)->gameObject()->GetComponent<platform::RectTransform>())
          rt->SetAnchoredPosition(vipRt->anchoredPosition());
  }

  MoneyPill::Show(moneyText_.get(), SaveData::profile().money);

  acceptButton->onClick.AddListener([weak] {
    if (auto self = weak.lock()) {
      self->Accept();
      Click();
    }
  });

  // Runs after the cards exist, because the overload hands the cards in orderButtons over as the
  // slots to fill.
  GenerateNewOrders(false);

  Zenn::ExtensionMethods::Update(window.get(), [weak] {
    if (auto self = weak.lock()) self->Refresh();
  });

  // The tutorial hides the footer, so its listeners and its sliding are skipped; an order can
  // still be accepted with the button in the details, connected above.
  if (tutorial) {
    shopContainer_->SetActive(false);
    acceptContainer_->SetActive(false);
    BoardAutoplay::Attach(*this);
    return;
  }

  shopButton_->onClick.AddListener([] {
    // Without this test, a second tap while the board is closing would queue a second shop.
    if (PopupManager::IsClosing()) return;
    PopupManager::Close();
    PopupManager::AddToQueue(std::make_shared<Shop>());
    Zenn::Haptics::Light();
    Click();
  });
  lowerAcceptButton->onClick.AddListener([weak] {
    if (auto self = weak.lock()) {
      self->Accept();
      Click();
    }
  });
  PopupFooter::Place(shopContainer_.get(), acceptContainer_.get());
  Zenn::ExtensionMethods::Update(window.get(), [weak] {
    if (auto self = weak.lock()) self->MoveButtons();
  });
  BoardAutoplay::Attach(*this);
}

void Orders::GenerateNewOrders(bool regenerate) {
  std::vector<OrderSlot*> slots;
  for (auto& b : orderButtons) slots.push_back(b.get());
  GenerateNewOrders(regenerate, slots);
}

void Orders::Refresh() {
  for (auto& b : orderButtons) b->Refresh();
  // The details show the selected card's portrait, which arrives a frame after the card.
  if (selectedOrder && selectedIcon_ && detailsPicture_) detailsPicture_->texture = selectedIcon_->texture;
}

// Nothing chosen also counts as not possible, so the lower button is red then, but its warning
// stays off because that needs a chosen order.
void Orders::MoveButtons() {
  const bool chosen = selectedOrder != nullptr;
  PopupFooter::Slide(shopContainer_.get(), shopVelocity, acceptContainer_.get(), acceptVelocity, chosen);
  const bool possible = chosen && selectedPossible_;
  if (auto* img = lowerAcceptButton ? lowerAcceptButton->gameObject()->GetComponent<platform::Image>() : nullptr)
    img->color = possible ? green : red;
  if (lowerAcceptWarning_) lowerAcceptWarning_->gameObject()->SetActive(chosen && !possible);
}

// Called by a tap on a card. A first tap fills the details and stores the selection; a tap on the
// order already selected goes to Accept.
void Orders::ShowOrderDetails(const OrderPtr& order, platform::RawImage* customerIcon) {
  if (!order || !itemDetails || PopupManager::IsClosing()) return;
  if (order == selectedOrder) {
    Accept();
    return;
  }
  Zenn::Haptics::Light();
  title->SetActive(false);
  itemDetails->SetActive(true);
  orderNumberText_->SetText("<b><cspace=-5>ORDER #" + std::to_string(order->orderId));
  pizzaCountText_->SetText(std::to_string(order->pizzaCount()));
  // Starts as true so that a road whose measuring throws counts as too far.
  bool tooFar = true;
  try {
    const float distance = order->distance();
    // The text shows two metres for a level unit, rounded down: 60.3 gives 120.6 and then "120m".
    // The limit below is compared in level units, without the doubling.
    distanceText_->SetText(std::to_string(static_cast<int>(std::floor(distance * 2.0f))) + "m");
    tooFar = distance > SaveData::GetDistanceUnlocked();
  } catch (const std::exception& e) {
    // A road with a section that no longer exists cannot be measured (nor ridden).
    distanceText_->SetText("?");
  }
  // Refresh copies from this icon on later frames; the texture taken below is what the icon has
  // now, which may be out of date while a portrait is still being drawn.
  selectedIcon_ = Ref<platform::RawImage>(customerIcon);
  if (detailsPicture_) {
    detailsPicture_->texture = customerIcon ? customerIcon->texture : nullptr;
    // The portrait's frame takes the card's colour too.
    platform::Transform* cardFrame = customerIcon ? customerIcon->transform().parent() : nullptr;
    platform::Transform* ownFrame = detailsPicture_->transform().parent();
    auto* from = cardFrame ? cardFrame->gameObject()->GetComponent<platform::Image>() : nullptr;
    auto* to = ownFrame ? ownFrame->gameObject()->GetComponent<platform::Image>() : nullptr;
    if (from && to) to->color = from->color;
  }
  selectedOrder = order;
  // The answer is kept for Accept and MoveButtons, which don't ask the order again, so it stays as
  // it was at the tap until another order is selected.
  selectedPossible_ = order->IsPossible();
  const bool pizzaProblem = !order->AllIngredientsUnlocked() || SaveData::GetCapacity() < order->pizzaCount();
  pizzaWarning->gameObject()->SetActive(pizzaProblem);
  distanceWarning->gameObject()->SetActive(tooFar);
  warning->gameObject()->SetActive(pizzaProblem || tooFar);
  if (auto* img = acceptButton->gameObject()->GetComponent<platform::Image>())
    img->color = selectedPossible_ ? green : red;
}

// selectedPossible_ keeps its old value here, which has no effect because MoveButtons and Accept
// look at selectedOrder first.
void Orders::ClearSelection() {
  selectedOrder.reset();
  selectedIcon_.reset();
  if (title) title->SetActive(true);
  if (itemDetails) itemDetails->SetActive(false);
}

// Reached from a second tap on a card and from both accept buttons, so calls can follow closely on
// one another. The first test turns away those that come during a close, during a scene change or
// after an order was taken.
void Orders::Accept() {
  if (accepted_ || PopupManager::IsClosing() || Zenn::Transition::transitioning) return;
  Zenn::Haptics::Light();
  if (!selectedOrder) return;
  OrderPtr order = selectedOrder;
  // An impossible order closes the board and asks a question instead. Cancel queues a new Orders
  // object, so the player returns to a board, and accepted_ stays false on this path.
  if (!selectedPossible_) {
    auto popup = std::make_shared<Answered<Zenn::Popups::TwoButtonNoTitle>>();
    popup->message = order->GetImpossibleMessage();
    popup->leftButtonLabel = "Cancel";
    popup->rightButtonLabel = "Shop";
    popup->leftButtonAction = [] { PopupManager::AddToQueue(std::make_shared<Orders>()); };
    popup->rightButtonAction = [] { PopupManager::AddToQueue(std::make_shared<Shop>()); };
    // The autopilot's answer is a button index: 0 presses Cancel on the left, 1 presses Shop on
    // the right.
    popup->autoButton = [] { return BoardAutoplay::AnswerImpossibleOrder(); };
    PopupManager::AddToQueue(popup);
    PopupManager::Close();
    return;
  }
  // Set before the loading starts, so that later calls return at the top and the autopilot's
  // Decide stops tapping.
  accepted_ = true;
  currentOrder = order;
  // Compares numbers, not pointers, so a slot that holds another object with the same orderId is
  // emptied too.
  for (auto& slot : SaveData::profile().orders)
    if (slot && slot->orderId == order->orderId) slot.reset();
  playedLayouts.push_back(order->levelPieceIds);
  // Section s0 goes in front of the order's own: pieces a and b load as s0, a, b.
  std::vector<std::string> sections{"s0"};
  sections.insert(sections.end(), order->levelPieceIds.begin(), order->levelPieceIds.end());
  std::string line = "Loading sections:";
  for (const auto& id : sections) line += "\n" + id;
  Debug::Log(line);
  LevelBuilder::LoadSectionPrefabs(sections);
  Zenn::Transition::ToScene(KitchenScene(SaveData::profile().vipOrder()));
}

}  // namespace game
