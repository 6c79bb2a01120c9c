// The order board pressed the way a player does: selecting and accepting, the VIP and the
// tutorial boards, expiry and refill, the impossible order's popup, the warnings, the buttons
// below the board, and a slot whose road no longer exists.
#include <gtest/gtest.h>

#include "board_test_env.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace board_test;
using game::Pizza;
using T = game::Pizza::Type;

namespace {

// The helpers look their widget up afresh on every call, so they follow whichever window manager()
// holds at that moment. Paths are relative to that window's transform.
class BoardTest : public BoardEnv {
 protected:
  // at() throws when the board shows fewer cards than the index asks for, which matters on the
  // one-card VIP and tutorial boards. The reference is to a card of the current board, so fetch it
  // again after another board opens.
  Orders::OrderButton& Card(size_t i) { return *Board()->orderButtons.at(i); }
  std::string Text(const char* path) {
    auto* t = manager()->window->transform().Find(path);
    return t ? t->gameObject()->GetComponent<platform::Text>()->text : "<none>";
  }
  // A missing path reads the same as a hidden object, and an object that is itself switched on
  // still counts as inactive when a parent is off.
  bool Active(const char* path) {
    auto* t = manager()->window->transform().Find(path);
    return t && t->gameObject()->activeInHierarchy();
  }
  glm::vec2 Anchored(platform::GameObject* go) { return platform::GetRectTransform(go)->anchoredPosition(); }
};

}  // namespace

TEST_F(BoardTest, AFirstTapSelectsASecondAcceptsAndOnlyThatSlotEmpties) {
  auto chosen = Put(1, 2);
  auto kept = Put(3, 3);
  platform::LogCapture log;
  OpenBoard();
  auto board = Board();
  ASSERT_TRUE(board);
  ASSERT_EQ(board->orderButtons.size(), 4u);
  // Put filled only slots 1 and 3, so orders in slots 0 and 2 show that opening the board fills
  // the gaps.
  for (int i = 0; i < 4; ++i) ASSERT_NE(P().orders[static_cast<size_t>(i)], nullptr) << "slot " << i;
  EXPECT_EQ(Card(1).order, chosen);
  // An order from Put without a time runs for 100 seconds, shown as 1:40.
  EXPECT_EQ(Card(1).time->text, "1:40");
  EXPECT_EQ(Card(1).palette(), Card(1).green);
  EXPECT_FALSE(Active("Content/Header/Details"));

  TapCard(1);
  EXPECT_EQ(board->selectedOrder, chosen);
  EXPECT_TRUE(Active("Content/Header/Details"));
  EXPECT_FALSE(Active("Content/Header/Title"));
  EXPECT_EQ(Text("Content/Header/Details/Number"), "<b><cspace=-5>ORDER #101");
  EXPECT_EQ(Text("Content/Header/Details/Pizzas/Count"), "2");
  // The label shows twice the distance, rounded down: a distance of 37.3 gives 74.6 and reads
  // "74m".
  const int metres = static_cast<int>(std::floor(chosen->distance() * 2.0f));
  EXPECT_EQ(Text("Content/Header/Details/Distance/Metres"), std::to_string(metres) + "m");
  EXPECT_FALSE(Active("Content/Header/Details/Accept/Warning"));
  driver->RunSeconds(0.1f);
  EXPECT_TRUE(Card(1).selected->gameObject()->activeSelf());
  EXPECT_FALSE(Card(0).selected->gameObject()->activeSelf());

  // Copied before the accepting tap, so that the other three slots can be compared by identity
  // afterwards and not merely for being filled.
  auto others = P().orders;
  TapCard(1);
  EXPECT_EQ(Orders::currentOrder, chosen);
  EXPECT_EQ(P().orders[1], nullptr);
  for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(P().orders[i], others[i]) << "slot " << i;
  ASSERT_FALSE(Orders::playedLayouts.empty());
  EXPECT_EQ(Orders::playedLayouts.back(), chosen->levelPieceIds);
  // Sections load in riding order: s0 first, then the order's own road, which is c7 and ce when
  // Put is given none.
  EXPECT_EQ(loads, (std::vector<std::string>{"s0", "c7", "ce"}));
  EXPECT_TRUE(log.Contains("Loading sections:\ns0\nc7\nce"));
  // A third tap while the kitchen loads changes nothing.
  TapCard(1);
  // Accepting again would append another s0, c7 and ce and make six entries.
  EXPECT_EQ(loads.size(), 3u);
  driver->RunSeconds(2.0f);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "OvenQuick") << "an ordinary order is baked in the quick oven";

  // The orders left behind kept counting and come back on the next board.
  now += 30.0;
  // Accepting moved the game to the oven scene, so the starting scene is put back before a board
  // opens again.
  platform::SceneManager::LoadSceneNow("Test");
  OpenBoard();
  board = Board();
  EXPECT_EQ(Card(3).order, kept);
  // 100 seconds less the 30 added to now leaves 70, or 1:10. The seconds run by the driver do not
  // count here: the countdown follows now, while animations follow frames.
  EXPECT_EQ(Card(3).time->text, "1:10");
  // The accepted order's slot was empty, and reopening the board gave it a different order.
  EXPECT_NE(Card(1).order, nullptr);
  EXPECT_NE(Card(1).order, chosen);
}

TEST_F(BoardTest, AVipBoardShowsOneCardWithNoCountdownAndGoesToTheHandMadePizza) {
  P().ordersCompleted = 4;  // the second order of a new player
  Put(1, 2);                // an ordinary order waits in its slot meanwhile
  OpenBoard();
  auto board = Board();
  ASSERT_EQ(board->orderButtons.size(), 1u);
  auto& vip = Card(0);
  EXPECT_TRUE(vip.vip);
  EXPECT_EQ(vip.gameObject->name, "VipCard");
  ASSERT_NE(vip.order, nullptr);
  // The VIP order sits in slot 0, so the ordinary order put in slot 1 is not displaced by it.
  EXPECT_EQ(vip.order, P().orders[0]);
  EXPECT_EQ(vip.order->pizzaCount(), SaveData::GetCapacity());
  for (const char* card : {"Content/Cards/Card0", "Content/Cards/Card1", "Content/Cards/Card2", "Content/Cards/Card3"})
    EXPECT_FALSE(Active(card)) << card;
  // The label is compared with itself later, so the test does not depend on its wording.
  const std::string label = vip.time->text;
  now += 5000.0;  // long past any ordinary order's time
  driver->RunSeconds(0.5f);
  EXPECT_EQ(vip.time->text, label);
  EXPECT_EQ(vip.order, P().orders[0]);
  EXPECT_FALSE(vip.changingOrder);

  auto order = vip.order;
  TapCard(0);
  TapCard(0);
  EXPECT_EQ(Orders::currentOrder, order);
  // Slot 1 still holds an order, although now has moved far beyond the 100 seconds its order was
  // given.
  EXPECT_NE(P().orders[1], nullptr);
  driver->RunSeconds(2.0f);
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "PizzaPrep");
}

TEST_F(BoardTest, AnExpiredCardEmptiesClosesItsDetailsAndIsRefilledTwoToFiveSecondsLater) {
  auto leaving = Put(2, 2, T::margherita, {"c7", "ce"}, 10.0);
  OpenBoard();
  auto board = Board();
  // The same card object is used through shrink, empty time and refill, so one reference serves
  // the whole test.
  auto& card = Card(2);
  TapCard(2);
  ASSERT_EQ(board->selectedOrder, leaving);

  // One second past the order's ten. A single frame is enough for the card to notice.
  now += 11.0;
  driver->Frame();
  EXPECT_TRUE(card.changingOrder);
  // The time left would be 10 - 11 = -1, but the label stops at zero.
  EXPECT_EQ(card.time->text, "0:00");
  // The shrink takes 0.35 seconds, so 0.15 lands in the middle of it and the 0.2 run below
  // completes it.
  driver->RunSeconds(0.15f);
  const float midShrink = card.gameObject->transform().localScale().x;
  EXPECT_GT(midShrink, 0.0f);
  EXPECT_LT(midShrink, 1.0f);
  driver->RunSeconds(0.2f);
  EXPECT_EQ(card.price->text, Orders::OrderButton::kEmptyText);
  EXPECT_EQ(card.time->text, "");
  // Card, slot and selection must all let go of the expired order; a selection left behind would
  // keep its details open.
  EXPECT_EQ(card.order, nullptr);
  EXPECT_EQ(P().orders[2], nullptr);
  EXPECT_EQ(board->selectedOrder, nullptr);
  EXPECT_TRUE(Active("Content/Header/Title"));
  EXPECT_FALSE(Active("Content/Header/Details"));
  EXPECT_FALSE(card.avatarIcon->gameObject()->activeSelf());
  EXPECT_EQ(card.palette(), card.blank);
  EXPECT_FLOAT_EQ(card.price->color.a, 0.3f);

  // Empty for at least two seconds (counted from the expiry), back within five, growing in.
  driver->RunSeconds(1.5f);
  // About 1.87 seconds since the expiry: one frame, then 0.15, 0.2 and 1.5 seconds. That is still
  // short of the earliest refill at two.
  EXPECT_EQ(P().orders[2], nullptr);
  float grown = -1.0f;
  // Stops at the first frame with a new order, so the waits below are measured from the refill
  // itself. The cap of 240 frames, four seconds, reaches past the latest refill and keeps a
  // failure from looping forever.
  for (int i = 0; i < 60 * 4 && !P().orders[2]; ++i) driver->Frame();
  ASSERT_NE(P().orders[2], nullptr);
  driver->RunSeconds(0.35f + 0.1f);  // the shrink, then part of the elastic grow
  grown = card.gameObject->transform().localScale().x;
  // No upper bound is checked, since an elastic ease can overshoot 1 before it settles there.
  EXPECT_GT(grown, 0.0f);
  driver->RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(card.gameObject->transform().localScale().x, 1.0f);
  EXPECT_FALSE(card.changingOrder);
  EXPECT_EQ(card.order, P().orders[2]);
  EXPECT_NE(card.price->text, Orders::OrderButton::kEmptyText);
}

TEST_F(BoardTest, RefillsOfTwoExpiriesNeverLoseAnOrder) {
  // Two cards run out a moment apart: the first refill may fill both slots while the second
  // card is still shrinking or growing; the card must end up showing its slot's order.
  Put(0, 1, T::margherita, {"c7", "ce"}, 10.0);
  Put(1, 1, T::margherita, {"g10", "ge"}, 10.4);
  OpenBoard();
  // The first order is 0.2 seconds over its 10.0, while the second still has 0.2 of its 10.4 left.
  now += 10.2;
  driver->RunSeconds(0.3f);
  // Brings the total to 10.6, past the second order's 10.4, while the first card is only 0.3
  // seconds into its 0.35 second shrink.
  now += 0.4;
  // Long enough for the latest refill at five seconds and for the shrink and grow of both cards.
  driver->RunSeconds(8.0f);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(P().orders[i], nullptr) << "slot " << i;
    EXPECT_EQ(Card(i).order, P().orders[i]) << "card " << i;
    EXPECT_FALSE(Card(i).changingOrder);
  }
}

TEST_F(BoardTest, TheTutorialBoardHasOneCardAndNoShopOrLowerAccept) {
  platform::SceneManager::Register("Tutorial", [] {});
  platform::SceneManager::LoadSceneNow("Tutorial");
  // The tutorial's test ride came first, so its board offers no challenge order.
  Orders::currentOrder = MakeOrder({T::margherita, T::margherita, T::margherita}, {"c3", "ce"});
  Orders::currentOrder->isTutorial = true;
  OpenBoard();
  auto board = Board();
  ASSERT_EQ(board->orderButtons.size(), 1u);
  EXPECT_EQ(Card(0).gameObject->name, "Card0");
  EXPECT_EQ(P().orders[0]->levelPieceIds, Orders::TutorialLayout());
  // An ordinary board fills slots 0 to 3; here everything after the first must stay empty.
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(P().orders[i], nullptr);
  EXPECT_FALSE(Active("Content/Footer/ShopContainer"));
  EXPECT_FALSE(Active("Content/Footer/AcceptContainer"));
  EXPECT_FLOAT_EQ(Anchored(manager()->window->transform().Find("Content")->gameObject()).y, -120.0f);
  TapCard(0);
  driver->RunSeconds(0.5f);
  EXPECT_FALSE(Active("Content/Footer/AcceptContainer"));  // not even once an order is chosen
  // Read before the second tap, because that tap accepts the order.
  auto order = board->selectedOrder;
  TapCard(0);
  EXPECT_EQ(Orders::currentOrder, order);
}

TEST_F(BoardTest, TheImpossibleOrdersPopupExplainsAndLeadsToANewBoardOrTheShop) {
  Put(0, 9);  // more than the three a new player carries
  OpenBoard();
  TapCard(0);
  EXPECT_TRUE(Card(0).warning->gameObject()->activeSelf());
  EXPECT_EQ(Card(0).palette(), Card(0).red);
  TapCard(0);
  driver->RunSeconds(1.2f);
  EXPECT_EQ(Message(), SaveData::Order::kCapacityMessage);
  EXPECT_EQ(Orders::currentOrder, nullptr);
  // The two button labels follow the message, so labels 1 and 2 belong to buttons 0 and 1 as
  // TapButton counts them.
  auto labels = Current()->Texts();
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[1]->text, "Cancel");
  EXPECT_EQ(labels[2]->text, "Shop");

  TapButton(0);  // Cancel: a new board
  Settle();
  ASSERT_TRUE(dynamic_cast<Orders*>(Current()));
  EXPECT_EQ(Board()->selectedOrder, nullptr);
  // The refused order was never taken out of slot 0, so the same two taps on the new board bring
  // the popup back.
  TapCard(0);
  TapCard(0);
  driver->RunSeconds(1.2f);
  ASSERT_EQ(Message(), SaveData::Order::kCapacityMessage);
  TapButton(1);  // Shop
  Settle();
  EXPECT_TRUE(dynamic_cast<Shop*>(Current()));
  // The shop opens as a window over the same scene; no scene is loaded for it.
  EXPECT_EQ(platform::SceneManager::activeSceneName(), "Test");
}

TEST_F(BoardTest, TheDetailsWarnOfWhatStandsInTheWay) {
  struct Case {
    const char* what;
    int pizzas;
    T type;
    std::vector<std::string> road;
    bool pizzaWarning, distanceWarning;
  };
  // A new player: capacity 3, Margherita only, range 90.
  const std::vector<Case> cases = {
      {"possible", 3, T::margherita, {"c7", "ce"}, false, false},
      {"capacity", 4, T::margherita, {"c7", "ce"}, true, false},
      {"ingredients", 1, T::pepperoni, {"c7", "ce"}, true, false},
      {"range", 1, T::margherita, {"c4", "c5", "c6", "c8", "ce"}, false, true},
      {"capacity and range", 5, T::margherita, {"c4", "c5", "c6", "c8", "ce"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto order = Put(0, c.pizzas, c.type, c.road);
    // Checks the table against the real road lengths first, so a changed section or range fails
    // here as a wrong setup and not later as a wrong warning.
    ASSERT_EQ(order->distance() > SaveData::GetDistanceUnlocked(), c.distanceWarning) << order->distance();
    OpenBoard();
    auto board = Board();
    TapCard(0);
    driver->RunSeconds(0.5f);
    const bool possible = !c.pizzaWarning && !c.distanceWarning;
    EXPECT_EQ(board->pizzaWarning->gameObject()->activeSelf(), c.pizzaWarning);
    EXPECT_EQ(board->distanceWarning->gameObject()->activeSelf(), c.distanceWarning);
    // The general warning shows when either cause applies: four pizzas against a capacity of three
    // light it together with the pizza warning, while the distance warning stays off.
    EXPECT_EQ(board->warning->gameObject()->activeSelf(), !possible);
    EXPECT_EQ(board->acceptButton->gameObject()->GetComponent<platform::Image>()->color,
              possible ? board->green : board->red);
    // The buttons below: the shop steps aside, the large accept rises, coloured alike.
    EXPECT_NEAR(Anchored(board->shopContainer()).x, -150.0f, 2.0f);
    EXPECT_TRUE(board->acceptContainer()->activeSelf());
    EXPECT_NEAR(Anchored(board->acceptContainer()).y, 130.0f, 2.0f);
    EXPECT_EQ(board->lowerAcceptButton->gameObject()->GetComponent<platform::Image>()->color,
              possible ? board->green : board->red);
    PopupManager::Close();
    // Closing takes some frames. The next case must open its own board, so wait until the
    // container is gone, for at most 120 frames.
    for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  }
}

TEST_F(BoardTest, TheButtonsBelowStayPutUntilAnOrderIsChosen) {
  OpenBoard();
  auto board = Board();
  EXPECT_FALSE(board->acceptContainer()->activeSelf());
  EXPECT_FLOAT_EQ(Anchored(board->acceptContainer()).y, -130.0f);
  EXPECT_FLOAT_EQ(Anchored(board->shopContainer()).x, 0.0f);
  // A second without any selection shows that time alone does not start the slide.
  driver->RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(Anchored(board->shopContainer()).x, 0.0f);
  TapCard(2);
  driver->RunSeconds(0.05f);
  float x = Anchored(board->shopContainer()).x;
  EXPECT_LT(x, 0.0f);
  EXPECT_GT(x, -150.0f);  // sliding, not jumping
  // The lower accept button takes the order too.
  driver->RunSeconds(0.6f);
  auto order = board->selectedOrder;
  // One tap is enough here, because the card was already selected; on a card it is the second tap
  // that accepts.
  Tap(board->lowerAcceptButton->gameObject());
  EXPECT_EQ(Orders::currentOrder, order);
}

TEST_F(BoardTest, AnOrderWhoseRoadNoLongerExistsIsImpossibleAndNeverAccepted) {
  auto broken = Put(0, 1, T::margherita, {"c7", "zz404", "ce"});
  OpenBoard();
  EXPECT_EQ(Card(0).palette(), Card(0).red);
  EXPECT_TRUE(Card(0).warning->gameObject()->activeSelf());
  TapCard(0);
  // With an unknown section in the road there is no length to show, so a question mark replaces
  // the metres.
  EXPECT_EQ(Text("Content/Header/Details/Distance/Metres"), "?");
  TapCard(0);
  driver->RunSeconds(1.2f);
  EXPECT_EQ(Message(), broken->GetImpossibleMessage());
  EXPECT_EQ(Orders::currentOrder, nullptr);
  // Not even c7, a section that does exist, may be loaded before the road is refused.
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(P().orders[0], broken);
}

TEST_F(BoardTest, CardsShowPortraitsOncePerCardAndKeepThem) {
  OpenBoard();
  auto board = Board();
  // The portrait is drawn by a camera into a render target and then replaced by a plain texture;
  // two frames are enough for that.
  driver->Frames(2);
  for (auto& card : board->orderButtons) {
    ASSERT_TRUE(card->avatarIcon->texture) << card->gameObject->name;
    EXPECT_FALSE(card->avatarIcon->texture->isRenderTarget) << "still drawing every frame";
    EXPECT_EQ(card->avatarIcon->texture->width(), game::Avatar::kSize);
    EXPECT_FALSE(card->avatar) << "the portrait rig outlived its picture";
    EXPECT_EQ(card->frame()->color, Orders::OrderButton::FrameColour(card->order->customerId, card->order->pizzaCount()));
  }
  int cameras = 0;
  // Only cameras that draw into a texture are counted, so the scene's own camera does not matter.
  // Zero means no portrait camera was left behind.
  for (auto* c : platform::Camera::allCameras()) cameras += c->targetTexture ? 1 : 0;
  EXPECT_EQ(cameras, 0);
}

TEST_F(BoardTest, ABoardOpenedAgainShowsTheSameCustomersInTheSamePosesWithoutDrawingThem) {
  OpenBoard();
  driver->Frames(2);
  // Holding the pointers keeps the textures alive while the board is closed, so an equal pointer
  // later really is the same picture and not a new one at a reused address.
  std::vector<std::shared_ptr<platform::Texture>> pictures;
  for (auto& card : Board()->orderButtons) pictures.push_back(card->avatarIcon->texture);
  PopupManager::Close();
  for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  OpenBoard();
  for (size_t i = 0; i < 4; ++i) {
    // Checked straight after opening, with none of the frames that the first drawing was given.
    EXPECT_EQ(Card(i).avatarIcon->texture, pictures[i]) << "card " << i;
    EXPECT_FALSE(Card(i).avatar) << "card " << i << " drew its portrait again";
  }
}

// The board's buttons pressed twice in quick succession act once: the impossible order's
// Cancel queues one board, its Shop one shop, the lower accept button loads one road.
TEST_F(BoardTest, TheBoardsButtonsPressedTwiceActOnce) {
  auto twice = [&](platform::GameObject* go) {
    Tap(go);
    Tap(go);
  };
  Put(0, 9);  // impossible
  Put(1, 2);
  for (size_t button : {0u, 1u}) {
    SCOPED_TRACE(button ? "Shop" : "Cancel");
    OpenBoard();
    TapCard(0);
    TapCard(0);
    driver->RunSeconds(1.2f);
    ASSERT_EQ(Message(), SaveData::Order::kCapacityMessage);
    twice(Current()->Buttons()[button]->gameObject());
    // Counted before Settle, while the window is still waiting in the queue. Cancel must give one
    // board and no shop, Shop the reverse.
    EXPECT_EQ(PopupManager::QueueCount<Orders>(), button ? 0 : 1);
    EXPECT_EQ(PopupManager::QueueCount<Shop>(), button ? 1 : 0);
    Settle();
    PopupManager::Close();
    for (int f = 0; f < 120 && manager()->popupContainer; ++f) driver->Frame();
  }
  OpenBoard();
  // The order in slot 1 was not touched by the two rounds above, so it can still be accepted.
  TapCard(1);
  driver->RunSeconds(0.3f);  // the lower accept button is up
  twice(Board()->lowerAcceptButton->gameObject());
  // Three entries and one played layout mean a single accept; a second would double both.
  EXPECT_EQ(loads, (std::vector<std::string>{"s0", "c7", "ce"}));
  EXPECT_EQ(Orders::playedLayouts.size(), 1u);
}
