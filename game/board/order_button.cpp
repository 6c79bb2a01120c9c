/*
 * Takes an order card through its life. The constructor finds the card's parts and paints it
 * blank, Init fills it with an order, and Refresh runs the countdown until the order expires.
 * Expiry goes through ChangeOrder, which shrinks the card, calls Init or Empty while it has no
 * size, and grows it back. Init also shows the portrait, from PortraitCache when the picture is
 * there and otherwise through an Avatar rig. Callbacks that touch the card hold weak pointers and
 * check them when they run, so a shared_ptr must own the card before Init or ChangeOrder is
 * called.
 */
#include "game/board/order_button.h"

#include <cmath>
#include <exception>

#include "game/board/portrait_cache.h"
#include "game/data/save_data_order.h"
#include "game/ride/people/avatar.h"
#include "game/ride/people/characters.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "zenn/cached_sound_effects.h"
#include "zenn/co.h"
#include "zenn/extension_methods_numbers.h"
#include "zenn/extension_methods_text.h"
#include "zenn/sfx.h"

namespace game {

using platform::Debug;
using platform::GameObject;
using platform::Ref;
using Zenn::Co;

namespace {

// The hue is a turn of the colour wheel, cut into six sectors. With h 0.5 and s and v 0.7, c is
// 0.49, h * 6 is 3, x is 0.49 and m is 0.21, so sector 3 gives (0.21, 0.7, 0.7).
glm::vec4 Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
  glm::vec3 rgb;
  switch (static_cast<int>(h * 6.0f) % 6) {
    case 0: rgb = {c, x, 0}; break;
    case 1: rgb = {x, c, 0}; break;
    case 2: rgb = {0, c, x}; break;
    case 3: rgb = {0, x, c}; break;
    case 4: rgb = {x, 0, c}; break;
    default: rgb = {c, 0, x}; break;
  }
  return {rgb + m, 1.0f};
}

void SetAlpha(platform::Graphic* g, float a) {
  if (g) g->color.a = a;
}

std::string PriceText(const SaveData::Order& order) {
  try {
    return Zenn::ExtensionMethods::ToLocalCurrencyString(static_cast<int>(std::floor(order.GetValue())));
  } catch (const std::exception& e) {
    // An order whose road cannot be measured (a section that no longer exists) has no fee.
    return "?";
  }
}

}  // namespace

Orders::OrderButton::OrderButton(GameObject* card, int id_, bool vip_, std::weak_ptr<Orders> board)
    : id(id_), gameObject(card), vip(vip_), board_(std::move(board)) {
  if (!card) return;
  for (auto* img : platform::UiTemplate::Images(card)) images_.emplace_back(img);
  auto part = [card](const char* path) -> GameObject* {
    platform::Transform* t = card->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  };
  if (GameObject* t = part(vip_ ? "Label" : "Clock/Time")) time = Ref<platform::Text>(t->GetComponent<platform::Text>());
  if (GameObject* p = part("Band/Price")) price = Ref<platform::Text>(p->GetComponent<platform::Text>());
  if (GameObject* r = part("Frame/Portrait")) avatarIcon = Ref<platform::RawImage>(r->GetComponent<platform::RawImage>());
  if (GameObject* s = part("Selected")) selected = Ref<platform::Image>(s->GetComponent<platform::Image>());
  if (GameObject* w = part("Warning")) warning = Ref<platform::Image>(w->GetComponent<platform::Image>());
  // The indices follow the order of images in the template, so an image inserted before the frame
  // or the pill would shift which one gets coloured.
  if (images_.size() > 2) frame_ = images_[2];
  if (images_.size() > 3) clockPill_ = images_[3];
  button = Ref<platform::Button>(card->GetComponent<platform::Button>());
  // A missing part is reported but construction goes on, which is why later code tests a part
  // before using it.
  if (images_.size() < 4 || !time || !price || !avatarIcon || !selected || !warning || !button)
    Debug::LogError("Error - Orders - card slot \"" + card->name +
                    "\" lacks parts (a button with 4 images, its Band/Price, Frame/Portrait, Clock/Time, Selected and Warning)");
  if (selected) selected->gameObject()->SetActive(false);
  if (warning && !vip) warning->gameObject()->SetActive(false);
  LoadColourPalette(blank);
}

Orders::OrderButton::~OrderButton() { DestroyPortrait(); }

glm::vec4 Orders::OrderButton::FrameColour(int customerId, int pizzaCount) {
  float seed = 53.456f * static_cast<float>(customerId) + 35.543f * static_cast<float>(pizzaCount);
  return Hsv(Zenn::ExtensionMethods::SeededRandomRange(seed, 0.0f, 1.0f), 0.7f, 0.7f);
}

// Assigning a tone overwrites alpha as well, since the palettes carry 1, so the alphas have to be
// set after the colours. The blank set then replaces them with fainter ones.
void Orders::OrderButton::LoadColourPalette(const Palette& palette) {
  current_ = palette;
  if (images_.size() > 0 && images_[0]) images_[0]->color = palette.medium;
  if (images_.size() > 1 && images_[1]) images_[1]->color = palette.dark;
  if (time && !vip) time->color = palette.light;
  if (price) price->color = palette.light;
  if (time && !vip) SetAlpha(time.get(), 0.75f);
  SetAlpha(clockPill_.get(), 0.5f);
  if (palette == blank) {
    if (time && !vip) SetAlpha(time.get(), 0.3f);
    SetAlpha(price.get(), 0.3f);
    SetAlpha(clockPill_.get(), 0.085f);
  }
}

void Orders::OrderButton::Init(const OrderPtr& newOrder) {
  if (!gameObject) return;
  if (time && !vip) SetAlpha(time.get(), 1.0f);
  SetAlpha(price.get(), 1.0f);
  if (avatarIcon) avatarIcon->gameObject()->SetActive(true);
  if (frame_) frame_->color = kFrameColour;
  order = newOrder;
  if (!order) return;
  const bool possible = order->IsPossible();
  LoadColourPalette(possible ? green : red);
  // The countdown is held at zero or above, so an order that expired before the board opened shows
  // no negative time; Refresh then retires it.
  if (!vip) {
    if (time) time->SetText(Zenn::ExtensionMethods::ToTimeStringMinutesSeconds(
                  static_cast<float>(std::max(0.0, order->expiryTime - Orders::Now()))));
    if (warning) warning->gameObject()->SetActive(!possible);
  }
  if (price) price->SetText(PriceText(*order));
  ShowPortrait();

  if (!button) return;
  button->onClick.RemoveAllListeners();
  std::weak_ptr<OrderButton> self = weak_from_this();
  std::weak_ptr<Orders> board = board_;
  OrderPtr shown = order;
  button->onClick.AddListener([self, board, shown] {
    auto b = board.lock();
    auto me = self.lock();
    // A tap counts if the card still shows the order it had when the listener was added and isn't
    // in the middle of a change.
    if (!b || !me || me->changingOrder || me->order != shown) return;
    b->ShowOrderDetails(shown, me->avatarIcon.get());
    Zenn::SFX::PlayClip(Zenn::CachedSoundEffects::Get("Click"));
  });
}

void Orders::OrderButton::ShowPortrait() {
  DestroyPortrait();
  if (!order || !avatarIcon) return;
  const int customer = order->customerId;
  std::shared_ptr<platform::Prefab> character;
  if (customer >= 0 && customer < Characters::kSlots) character = Characters::characters[static_cast<size_t>(customer)];
  if (!Characters::allLoaded() || !character) {
    Debug::LogError(Characters::allLoaded() ? "Error - no character for customer " + std::to_string(customer)
                                            : std::string("Error - characters aren't loaded yet!"));
    avatarIcon->gameObject()->SetActive(false);
    return;
  }
  if (frame_) frame_->color = FrameColour(customer, order->pizzaCount());
  const int pose = PortraitCache::PoseFor(order->orderId);
  if (auto kept = PortraitCache::Find(customer, pose)) {
    avatarIcon->texture = kept;
    return;
  }
  // Rigs are spaced by customer id: customer 0 stands at x 100, customer 3 at x 400.
  Avatar* rig = Avatar::Create({100.0f * static_cast<float>(customer) + 100.0f, kPortraitDepth, 0.0f});
  if (!rig) {
    avatarIcon->gameObject()->SetActive(false);
    return;
  }
  avatar = Ref<GameObject>(rig->gameObject());
  rig->onBaked = [customer, pose](const std::shared_ptr<platform::Texture>& picture) {
    PortraitCache::Keep(customer, pose, picture);
  };
  rig->Load(character, pose, avatarIcon.get());
}

void Orders::OrderButton::DestroyPortrait() {
  if (GameObject* rig = avatar.get()) {
    rig->SetActive(false);
    GameObject::Destroy(rig);
  }
  avatar.reset();
}

void Orders::OrderButton::Refresh() {
  if (!gameObject) return;
  auto board = board_.lock();
  // The test of order keeps an empty card's ring dark: with nothing selected both pointers are
  // null and would compare equal.
  if (selected) selected->gameObject()->SetActive(order && board && board->selectedOrder == order);
  // While changingOrder is set, the expiry below can't start a second time on the following
  // frames.
  if (changingOrder || !order || vip) return;
  const double remaining = order->expiryTime - Orders::Now();
  if (remaining >= 0.0) {
    if (time) time->SetText(Zenn::ExtensionMethods::ToTimeStringMinutesSeconds(static_cast<float>(remaining)));
    return;
  }
  changingOrder = true;
  if (time) time->SetText(Zenn::ExtensionMethods::ToTimeStringMinutesSeconds(0.0f));
  ChangeOrder(nullptr);
  // The shortest wait, 2 seconds, is longer than the 0.3 second shrink, so Empty normally clears
  // the slot before new orders are asked for. The step captures neither card nor board, so it also
  // serves a board opened in the meantime.
  const float wait = platform::Random::Range(kRefillMin, kRefillMax);
  Co::Wait(wait)
      ->Then([] {
        // The board open by then, if any, fills its empty slots.
        auto current = Orders::instance.lock();
        if (current && current->open()) current->GenerateNewOrders(true);
      })
      ->Unscaled();
}

void Orders::OrderButton::ChangeOrder(const OrderPtr& newOrder) {
  if (!gameObject) return;
  changingOrder = true;
  if (button) button->onClick.RemoveAllListeners();
  // The steps below compare this number with changeSerial_. If change 1 is still running when
  // change 2 starts, the steps of change 1 find 2 there, get null from current and leave the card
  // to change 2.
  const uint64_t serial = ++changeSerial_;
  std::weak_ptr<OrderButton> self = weak_from_this();
  auto current = [self, serial]() -> std::shared_ptr<OrderButton> {
    auto me = self.lock();
    return me && me->gameObject && me->changeSerial_ == serial ? me : nullptr;
  };
  Co::Animate(
      kShrinkTime,
      [current](float f) {
        if (auto me = current()) me->gameObject->transform().SetLocalScale({1.0f - f, 1.0f - f, 1.0f});
      },
      Co::Ease::In)
      ->Then([current, newOrder] {
        auto me = current();
        if (!me) return;
        // The card has no size at this point, so the swap isn't seen. Init puts back the tap
        // listener removed above; Empty leaves the card without one.
        me->DestroyPortrait();
        if (newOrder) me->Init(newOrder);
        else me->Empty();
      })
      ->Animate(
          kGrowTime,
          [current](float f) {
            if (auto me = current()) me->gameObject->transform().SetLocalScale({f, f, 1.0f});
          },
          Co::Ease::OutElastic)
      ->Then([current] {
        if (auto me = current()) me->changingOrder = false;
      })
      ->Unscaled();
}

void Orders::OrderButton::Empty() {
  auto board = board_.lock();
  // The selection has to go before order is reset below, as the comparison needs it; otherwise the
  // board would keep an order selected that this card no longer shows.
  if (board && order && board->selectedOrder == order) board->ClearSelection();
  if (time) time->SetText("");
  if (price) price->SetText(kEmptyText);
  if (avatarIcon) avatarIcon->gameObject()->SetActive(false);
  if (frame_) frame_->color = kFrameColour;  // no customer, no customer's colour
  SetAlpha(time.get(), 0.3f);
  SetAlpha(price.get(), 0.3f);
  auto& slots = SaveData::profile().orders;
  // Only the order this card showed leaves its slot: one put there meanwhile stays.
  if (id >= 0 && id < static_cast<int>(slots.size()) && slots[static_cast<size_t>(id)] == order)
    slots[static_cast<size_t>(id)].reset();
  order.reset();
  if (warning && !vip) warning->gameObject()->SetActive(false);
  LoadColourPalette(blank);
}

}  // namespace game
