/*
 * Generates the orders on the board and the roads they are ridden on. GenerateNewOrders fills
 * empty profile slots through RandomOrder, which gets its inputs from PlanRandomOrder and passes
 * them to GetOrder; that picks pizzas, expiry and customer and asks GetLevelLayout for a road. The
 * road is the tutorial's, a preset, or one from BuildRoad that is not in playedLayouts. The steps
 * share the saved profile, so an order depends on those already placed.
 */
#include "game/data/orders.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "zenn/drop_table.h"
#include "zenn/edge_helpers_numbers.h"

namespace game {
namespace {

using platform::Random;
using Zenn::EdgeHelpers::RoundToInt;  // halves to even
using Difficulty = LevelInfo::Difficulty;

bool InTutorial() { return platform::SceneManager::activeSceneName() == "Tutorial"; }

// Harder sections come in as the owner's price increases pile up.
Zenn::DropTable<Difficulty> DifficultyTable(int priceIncreaseCount) {
  // A count of 0 takes the default row, where hard sections have weight 0.
  switch (priceIncreaseCount) {
    case 1: return {{Difficulty::easy, 75}, {Difficulty::medium, 20}, {Difficulty::hard, 0}};
    case 2: return {{Difficulty::easy, 50}, {Difficulty::medium, 30}, {Difficulty::hard, 10}};
    case 3: return {{Difficulty::easy, 30}, {Difficulty::medium, 40}, {Difficulty::hard, 20}};
    case 4: return {{Difficulty::easy, 10}, {Difficulty::medium, 50}, {Difficulty::hard, 50}};
    default: return {{Difficulty::easy, 100}, {Difficulty::medium, 10}, {Difficulty::hard, 0}};
  }
}

}  // namespace

double Orders::Now() { return clock ? clock() : platform::Time::realtimeSinceStartup(); }

const std::array<Orders::Layout, 12>& Orders::presetLayouts() {
  static const std::array<Layout, 12> presets = {{
      {"g10", "ge"},
      {"w9", "we"},
      {"c7", "ce"},
      {"g15", "ge"},
      {"w13", "we"},
      {"g16", "ge"},
      {"w14", "we"},
      {"c16", "ce"},
      {"g17", "ge"},
      {"w15", "we"},
      {"c17", "ce"},
      {"g18", "ge"},
  }};
  return presets;
}

void Orders::GenerateNewOrders(bool regenerate, std::span<OrderSlot* const> buttons) {
  auto& slots = SaveData::profile().orders;
  // On opening, orders already in the profile are shown first; the loop below then initialises
  // only the cards it fills.
  if (!regenerate) {
    for (size_t i = 0; i < buttons.size() && i < slots.size(); ++i)
      if (slots[i] && buttons[i]) buttons[i]->Init(slots[i]);
  }
  int count = 0;
  for (auto& o : slots)
    if (o) ++count;
  const bool tutorial = InTutorial();
  const int target = (SaveData::profile().vipOrder() || tutorial) ? 1 : 4;
  while (count < target) {
    // Gaps are filled in random order: with slots 0 and 2 empty, a draw of 1 is dropped and drawn
    // again.
    int index = Random::Range(0, target);
    if (tutorial) index = 0;
    // Slots at or above the target never count towards it here, so an empty one below it
    // exists whenever count < target.
    if (slots[index]) continue;
    // Stored before the next order is made, so that the limit on impossible orders and the
    // customer check in GetOrder take this one into account. The slot is filled even when there is
    // no card for it.
    slots[index] = RandomOrder();
    if (static_cast<size_t>(index) < buttons.size() && buttons[index]) {
      if (regenerate) buttons[index]->ChangeOrder(slots[index]);
      else buttons[index]->Init(slots[index]);
    }
    ++count;
  }
}

Orders::Request Orders::PlanRandomOrder() {
  Request req;
  // The random value is drawn first, whatever the board holds, so seeded runs stay in step.
  const float roll = Random::value();
  int impossible = 0;
  for (auto& o : SaveData::profile().orders)
    if (o && !o->IsPossible()) ++impossible;
  // With two impossible orders on the board, even a roll of 0.1 gives an ordinary one.
  req.challenge = roll <= 0.33f && impossible < 2 && !(currentOrder && currentOrder->isTutorial);

  const int capacity = SaveData::GetCapacity();
  // The integer upper bound is exclusive, hence the + 1: a capacity of 6 gives 3 to 6 pizzas.
  req.pizzaCount = Random::Range(capacity / 2, capacity + 1);
  req.pizzaTypeOptions = SaveData::GetAvailablePizzaTypes();
  const float range = SaveData::GetDistanceUnlocked();
  // With 400 unlocked this gives 200 to 400; the floor of 100 applies when little is unlocked.
  req.maxDistance = std::max(RoundToInt(Random::Range(0.5f * range, range)), 100);
  req.expiryTimeExtra = -100.0f;
  if (!req.challenge) return req;

  static constexpr Reason kReasons[] = {Reason::capacity, Reason::distance, Reason::ingredients};
  req.reason = kReasons[Random::Range(0, 3)];
  switch (req.reason) {
    case Reason::distance:
      // With 400 unlocked this asks for 450 to 499, never more than 1000.
      req.maxDistance = std::min(RoundToInt(range) + Random::Range(50, 100), 1000);
      break;
    case Reason::ingredients:
      // One more option among the others, so the order may still turn out possible.
      if (!SaveData::IngredientUnlocked(Pizza::Ingredient::pepper))
        if (auto next = SaveData::GetNextPizzaTypeToUnlock()) req.pizzaTypeOptions.push_back(*next);
      break;
    case Reason::capacity:
      // One or two pizzas over capacity: 6 gives 7 or 8, with 15 as the ceiling.
      req.pizzaCount = std::min(capacity + Random::Range(1, 3), 15);
      break;
  }
  req.expiryTimeExtra = 300.0f;
  return req;
}

Orders::OrderPtr Orders::RandomOrder() {
  Request r = PlanRandomOrder();
  return GetOrder(r.pizzaCount, r.pizzaTypeOptions, static_cast<float>(r.maxDistance),
                  r.expiryTimeExtra);
}

// Only returns the order; putting it in a slot is left to the caller.
Orders::OrderPtr Orders::RandomVipOrder() {
  // A full load, as far as the player may ride, and in practice no expiry.
  return GetOrder(SaveData::GetCapacity(), SaveData::GetAvailablePizzaTypes(),
                  static_cast<float>(RoundToInt(SaveData::GetDistanceUnlocked())), 9999.0f);
}

Orders::OrderPtr Orders::GetOrder(int pizzaCount, const std::vector<Pizza::Type>& pizzaTypeOptions,
                                  float maxDistance, float expiryTimeExtra) {
  if (pizzaTypeOptions.empty()) throw std::invalid_argument("GetOrder: no pizza types to choose from");
  // A negative count becomes an empty order instead of wrapping to a huge size.
  std::vector<Pizza::Type> types(static_cast<size_t>(std::max(pizzaCount, 0)));
  for (auto& t : types)
    t = pizzaTypeOptions[Random::Range(0, static_cast<int>(pizzaTypeOptions.size()))];
  platform::Debug::Log("GetOrder - making new order with count " + std::to_string(pizzaCount) +
                       " pizzaTypes length " + std::to_string(types.size()));

  // The log line above reads types.size(), so it has to stay before this move.
  auto order = std::make_shared<SaveData::Order>(std::move(types));
  // The random part is 180 to 299 seconds. An ordinary order (-100) therefore lasts 80 to 199
  // seconds and a challenge (+300) 480 to 599.
  order->expiryTime = static_cast<float>(Now() + Random::Range(180, 300) + expiryTimeExtra);

  auto& slots = SaveData::profile().orders;
  auto taken = [&](int id) {
    return std::any_of(slots.begin(), slots.end(), [&](auto& o) { return o && o->customerId == id; });
  };
  // Customer ids run from 0 to 18. One already on the board is drawn again, so the loop needs at
  // least one free id to end.
  int customer;
  do customer = Random::Range(0, 19);
  while (taken(customer));
  order->customerId = customer;

  auto& profile = SaveData::profile();
  order->orderId = profile.TakeNextOrderId();
  // This may use up a preset road, even if the caller then drops the order.
  order->levelPieceIds = GetLevelLayout(maxDistance);
  return order;
}

Orders::Layout Orders::GetPresetLayout() {
  auto& profile = SaveData::profile();
  // A damaged counter must not index outside the list.
  int index = std::clamp(profile.presetOrdersCreated, 0, 11);
  // Also repairs the counter: -3 gives index 0 and is stored as 1. After the last preset it holds
  // 12, which stops GetLevelLayout from coming here.
  profile.presetOrdersCreated = index + 1;
  const Layout& layout = presetLayouts()[index];
  platform::Debug::Log("Creating preset: " + layout.front());
  return layout;
}

Orders::Layout Orders::GetLevelLayout(float maxDistance) {
  if (InTutorial()) return TutorialLayout();
  const auto& profile = SaveData::profile();
  // The 50 is a tolerance: with 200 unlocked, a request for 250 can still get a preset, while 251
  // gets a built road.
  if (maxDistance - 50.0f <= SaveData::GetDistanceUnlocked() && profile.distanceItemsPurchased == 0 &&
      profile.presetOrdersCreated < 12)
    return GetPresetLayout();

  // Ten played roads in a row count as having run out. Once the list is cleared the next road
  // cannot match, so at most eleven are built.
  for (;;) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      Layout layout = BuildRoad(maxDistance);
      if (std::find(playedLayouts.begin(), playedLayouts.end(), layout) == playedLayouts.end())
        return layout;
    }
    // Every road this range allows has been ridden: start remembering afresh.
    playedLayouts.clear();
  }
}

Orders::Layout Orders::BuildRoad(float maxDistance) {
  static constexpr char kThemes[] = {'c', 'g', 'w'};
  // s0 counts towards the length but is not put in the layout.
  float length = LevelInfo::GetLevelInfo("s0").distance + 30.0f;
  char theme = 'c';
  bool noFailsAllowed = false;
  Layout layout;
  auto table = DifficultyTable(SaveData::profile().priceIncreaseCount);
  for (;;) {
    // The random value is tested first so that it is drawn even for an empty layout, which always
    // picks a theme. The pick may repeat the current theme.
    if (Random::value() < 0.33f || layout.empty()) {
      char next = kThemes[Random::Range(0, 3)];
      // City and green sections join directly; only a change to or from 'w' needs a link, so 'c'
      // to 'w' adds "c2w".
      if (next != theme && (next == 'w' || theme == 'w')) {
        std::string transition = {theme, '2', next};
        layout.push_back(transition);
        length += LevelInfo::GetLevelInfo(transition).distance;
      }
      theme = next;
    }
    // Rolled once for all five tries below, which vary only the section.
    const Difficulty difficulty = table.Roll();
    bool placed = false;
    for (int i = 0; i < 5 && !placed; ++i) {
      const LevelInfo& piece = LevelInfo::GetRandomPiece(difficulty, theme, noFailsAllowed);
      // With length 180 and a limit of 250, a section of 60 fits and brings it to 240; the next of
      // 20 does not. A section already on this road is refused too.
      if (length + piece.distance <= maxDistance &&
          std::find(layout.begin(), layout.end(), piece.id) == layout.end()) {
        layout.push_back(piece.id);
        length += piece.distance;
        noFailsAllowed = true;
        placed = true;
      }
    }
    // Five misses end the road with the theme's closing section, whose distance is not counted.
    if (!placed) {
      layout.push_back(std::string{theme, 'e'});
      return layout;
    }
  }
}

}  // namespace game
