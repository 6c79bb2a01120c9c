// The receipt as the player meets it at the door: a table of rides with what each pays and
// the stars it shows, the VIP order, the review flag, the buttons and where they lead, the
// autopilot's answer, and the bad receipts that pay nothing but still let the player go on.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/auto_finger.h"
#include "game/game_app.h"
#include "game/kitchen/rewards/progress_bubbles.h"
#include "game/kitchen/rewards/receipt.h"
#include "game/shop/shop.h"
#include "game/story/bruno.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards_fixture.h"

using game::Receipt;
using game::SaveData;
using T = game::GameController::Temperature;

namespace {

// The price the expected sums are built from. Three delivered pizzas come to 26.97, and a full tip
// of 0.75 on that is 20.2275.
constexpr float kMargherita = 8.99f;

class ReceiptTest : public rewards_test::RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    // Stand-ins for where the buttons lead; the game's own are put back afterwards.
    game::RegisterScenes();
    // This has to follow RegisterScenes: registering a name again replaces its loader, so in the
    // other order the game's real scenes would load when a button leads there.
    for (const char* scene : {"Splash", "Bruno"}) platform::SceneManager::Register(scene, [] {});
    // The scene change calls this hook to write the profile out. The payment tests depend on it,
    // since a receipt changes the profile only in memory.
    Zenn::Transition::saveProfile = [] { SaveData::Save(); };
    // The flag is static and receipts set it, so it is cleared here and again in TearDown to keep
    // one test's VIP news from sending another test's continue button to the story.
    game::Bruno::showVipDialogue = false;
    MakeRide();
  }
  // The ride the receipt belongs to, with its kerchings and its progress canvas (again after
  // every change of scene, which takes the old one away).
  void MakeRide() {
    auto* rideObj = platform::GameObject::Create("Camera Rig");
    ride = rideObj->AddComponent<game::GameController>();
    auto* canvas = platform::GameObject::Create("Progress Canvas");
    canvas->AddComponent<platform::Canvas>();
    // The canvas starts inactive, so a receipt that does not pay can be recognised by the canvas
    // still being inactive afterwards.
    canvas->SetActive(false);
    game::ProgressBubbles::Build(canvas);
    ride->progressCanvas = canvas;
    driver->Frames(2);  // the kerchings load
  }
  // Waits at most 300 frames for the transition to end, then builds a new ride, because the old
  // scene takes its objects with it and `ride` would be left pointing at a destroyed one. Running
  // out of frames is not reported here; the checks that follow have to catch it.
  void UntilNewScene() {
    for (int i = 0; i < 300 && Zenn::Transition::transitioning; ++i) driver->Frame();
    MakeRide();
  }
  // Clears the static state while the fixture is still up. The game's scenes are registered again
  // last, so later tests do not get the empty ones from SetUp.
  void TearDown() override {
    game::AutoFinger::Clear();
    game::AutoFinger::SetActive(false);
    Zenn::Transition::saveProfile = nullptr;
    game::Bruno::showVipDialogue = false;
    RewardsTest::TearDown();
    game::RegisterScenes();
  }

  // Fills a receipt by hand and queues it; it is not on screen until Open runs. The number of
  // marks is deliberately not checked against `pizzas`, which lets the bad-receipt test pass one
  // mark for three pizzas. The returned pointer keeps the receipt readable for the checks.
  std::shared_ptr<Receipt> Queue(int pizzas, std::vector<bool> delivered, T t, float score) {
    auto r = std::make_shared<Receipt>();
    r->pizzaTypes.assign(static_cast<size_t>(pizzas), game::Pizza::Type::margherita);
    r->pizzasDelivered = std::move(delivered);
    r->temperature = t;
    r->pizzaScore = score;
    Zenn::PopupManager::AddToQueue(r);
    return r;
  }
  // The stars and the VIP mark as shown (images 1..4 of the window).
  std::vector<bool> Shown(const Receipt& r) {
    auto images = r.Images();
    std::vector<bool> out;
    // The paper is image 0, so results are shifted by one: entries 0 to 2 are the stars and entry
    // 3 is the VIP mark.
    for (int i = 1; i <= 4; ++i) out.push_back(images[static_cast<size_t>(i)]->gameObject()->activeSelf());
    return out;
  }
  // Taps the centre of the button on screen instead of calling its handler. Button 0 is continue
  // and button 1 opens the orders board.
  void TapButton(const Receipt& r, int i) { Tap(CentreOf(r.Buttons()[static_cast<size_t>(i)]->gameObject())); }
  float Fee() { return game::Orders::currentOrder->GetDeliveryFee(); }

  game::GameController* ride = nullptr;
};

}  // namespace

// The tip is 0.75 of the delivered pizzas' price, scaled by the score. Warm at 0.5 gives 0.5 *
// 0.75 * 26.97, about 10.11. With one of three lost only 17.98 counts, giving about 13.49, and the
// third star goes too.
TEST_F(ReceiptTest, WhatEachRidePaysAndTheStarsItShows) {
  const float sum3 = 3 * kMargherita;
  struct Case {
    const char* name;
    std::vector<bool> delivered;
    T temperature;
    float score;
    float tip;  // expected
    std::vector<bool> stars;
  } cases[] = {
      {"all dropped", {false, false, false}, T::hot, 1.0f, 0.0f, {false, false, false}},
      {"hot, score 1", {true, true, true}, T::hot, 1.0f, 0.75f * sum3, {true, true, true}},
      {"warm, score 0.5", {true, true, true}, T::warm, 0.5f, 0.5f * 0.75f * sum3, {true, false, false}},
      {"cold, score 0", {true, true, true}, T::cold, 0.0f, 0.0f, {false, false, false}},
      {"one of three lost", {true, false, true}, T::hot, 1.0f, 0.75f * 2 * kMargherita, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case pays into the same profile, so money and the order count are set again before
    // each one.
    SaveData::profile().money = 10.0f;
    SaveData::profile().ordersCompleted = 5;  // not a VIP order
    int pizzas = static_cast<int>(c.delivered.size());
    float sum = 0;
    for (bool d : c.delivered) sum += d ? kMargherita : 0.0f;
    auto r = Queue(pizzas, c.delivered, c.temperature, c.score);
    Open();
    ASSERT_EQ(current(), r.get());
    EXPECT_TRUE(r->paid);
    EXPECT_NEAR(r->sums.tip, c.tip, 1e-3f);
    // The fee is paid whatever happened to the pizzas: when all are dropped, the sum and tip are 0
    // and the money grows by the fee alone.
    EXPECT_NEAR(SaveData::profile().money - 10.0f, sum + c.tip + Fee(), 1e-3f);
    std::vector<bool> stars = Shown(*r);
    EXPECT_EQ(std::vector<bool>(stars.begin(), stars.begin() + 3), c.stars);
    EXPECT_FALSE(stars[3]) << "VIP mark";
    // A line per pizza; the lost ones greyed and stamped.
    auto rows = r->window->GetComponentsInChildren<platform::Text>(true);
    int lostMarks = 0, grey = 0;
    for (auto* img : r->Images()) lostMarks += img->gameObject()->name == "Lost" && img->gameObject()->activeSelf();
    for (auto* t : rows) grey += t->color == glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    int lost = static_cast<int>(std::count(c.delivered.begin(), c.delivered.end(), false));
    EXPECT_EQ(lostMarks, lost);
    // Two texts turn grey on each lost pizza's line, so one lost pizza gives 2.
    EXPECT_EQ(grey, 2 * lost);
    EXPECT_EQ(SaveData::profile().ordersCompleted, 6);
    Zenn::PopupManager::Close();
    UntilClosed();
  }
}

TEST_F(ReceiptTest, TheTotalPicksTheKerching) {
  // No pizza delivered: the total is the fee, which the order's distance sets.
  struct Case {
    float fee;
    int clip;
  } cases[] = {{49.99f, 0}, {50.0f, 1}, {99.99f, 1}, {100.0f, 2}, {250.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fee);
    // The only pizza is undelivered and adds nothing, so the total equals the fee passed in. The
    // lower bounds are inclusive: 49.99 gives clip 0, exactly 50 gives 1 and exactly 100 gives 2.
    EXPECT_EQ(Receipt::Work({game::Pizza::Type::margherita}, {false}, T::hot, 1.0f, false, c.fee).kerching, c.clip);
  }
  // And the ride's clip of that index is what plays.
  auto r = Queue(9, std::vector<bool>(9, true), T::hot, 1.0f);  // 80.91 + 60.68 + fee: above 100
  Open(0.0f);
  auto sounds = Playing();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "KerchingBig"), sounds.end());
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "KerchingSmall"), sounds.end());
}

// An order is VIP when the count after it is a multiple of 5, so 4 and 9 before it qualify. The
// dialogue is due on the order just before the first VIP one (3 before), but not before the second
// (8 before).
TEST_F(ReceiptTest, AVipOrderPaysHalfAgainAndTheOwnerIntroducesVipsOnlyEarlyOn) {
  struct Case {
    int before;
    bool vip, vipDialogue;
  } cases[] = {{3, false, true}, {4, true, false}, {8, false, false}, {9, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SaveData::profile().ordersCompleted = c.before;
    SaveData::profile().money = 0.0f;
    // A new capture for each case, so the counts of 1 below concern this receipt alone.
    platform::LogCapture log;
    auto r = Queue(3, {true, true, true}, T::hot, 1.0f);
    Open();
    // For the VIP cases this is 20.2275 * 1.5, about 30.34; only the tip is raised, not the
    // pizzas' price.
    float tip = 0.75f * 3 * kMargherita * (c.vip ? 1.5f : 1.0f);
    EXPECT_NEAR(r->sums.tip, tip, 1e-3f);
    EXPECT_EQ(Shown(*r)[3], c.vip) << "VIP mark";
    EXPECT_EQ(SaveData::profile().ordersCompleted, c.before + 1);
    EXPECT_EQ(game::Bruno::showVipDialogue, c.vipDialogue);
    EXPECT_EQ(log.Count(std::string("VIP dialogue: ") + (c.vipDialogue ? "true" : "false")), 1);
    EXPECT_EQ(log.Count(std::string("VIP order: ") + (c.vip ? "true" : "false")), 1);
    EXPECT_EQ(log.Count("Orders completed: " + std::to_string(c.before + 1)), 1);
    EXPECT_EQ(log.Count("Orders completed % 5: " + std::to_string((c.before + 1) % 5)), 1);
    EXPECT_EQ(log.Count("game finished, success, score"), 1);
    Zenn::PopupManager::Close();
    UntilClosed();
  }
}

TEST_F(ReceiptTest, TheReviewIsAskedForFromTheEleventhOrderOn) {
  for (auto [before, asked] : {std::pair{9, false}, std::pair{10, true}, std::pair{30, true}}) {
    SCOPED_TRACE(before);
    SaveData::profile().ordersCompleted = before;
    // Cleared for each case, otherwise the flag set with 10 orders before would make the case with
    // 30 pass by itself.
    SaveData::profile().requestedReview = false;
    Queue(3, {true, true, true}, T::warm, 0.5f);
    Open();
    EXPECT_EQ(SaveData::profile().requestedReview, asked);
    Zenn::PopupManager::Close();
    UntilClosed();
  }
}

TEST_F(ReceiptTest, ContinueGoesToTheStoryWhenTheOwnerHasNewsAndToTheShopOtherwise) {
  struct Case {
    int priceIncrease, rangeItems;
    bool vipDialogue, story;
  } table[] = {{0, 0, false, false}, {0, 1, false, true}, {1, 1, false, false}, {1, 2, false, true},
               {3, 2, false, false}, {3, 3, false, true}, {6, 3, false, false}, {6, 4, false, true},
               {11, 5, false, false}, {11, 0, true, true}, {0, 0, true, true}};
  // The range items needed for news rise with the price step: at step 3, two are not enough and
  // three are. A pending VIP dialogue is enough alone, even at step 11 with no range items.
  for (const Case& c : table)
    EXPECT_EQ(Receipt::StoryDue(c.priceIncrease, c.rangeItems, c.vipDialogue), c.story)
        << c.priceIncrease << " " << c.rangeItems << " " << c.vipDialogue;

  // Pressed on screen: one range item at the start of the price steps is news.
  for (bool news : {true, false}) {
    SCOPED_TRACE(news);
    // With 5 orders before, this delivery brings no VIP dialogue, so the range item alone decides
    // where continue leads.
    SaveData::profile().ordersCompleted = 5;
    SaveData::profile().distanceItemsPurchased = news ? 1 : 0;
    auto r = Queue(3, {true, true, true}, T::hot, 1.0f);
    Open();
    TapButton(*r, 0);
    TapButton(*r, 0);  // a second press changes nothing
    TapButton(*r, 1);
    // The two ways exclude each other: news starts a scene change and queues no shop, otherwise
    // one shop is queued and no scene change starts. The orders count of 0 shows that the late
    // press on button 1 was ignored as well.
    EXPECT_EQ(Zenn::Transition::transitioning, news);
    EXPECT_EQ(Zenn::PopupManager::QueueCount<game::Shop>(), news ? 0 : 1);
    EXPECT_EQ(Zenn::PopupManager::QueueCount<game::Orders>(), 0);
    if (news) {
      UntilNewScene();
      EXPECT_EQ(platform::SceneManager::activeSceneName(), "Bruno");
    } else {
      // The receipt makes way and the shop opens over the ride.
      EXPECT_TRUE(Zenn::PopupManager::IsClosing());
      UntilClosed();
      Open(0.0f);
      EXPECT_TRUE(dynamic_cast<game::Shop*>(current()));
      Zenn::PopupManager::Close();
      UntilClosed();
    }
  }
}

TEST_F(ReceiptTest, TheOrdersButtonOpensTheBoardAndThePaymentWaitsForTheNextScene) {
  SaveData::profile().money = 5.0f;
  auto r = Queue(3, {true, true, true}, T::hot, 1.0f);
  Open();
  const float paid = SaveData::profile().money;
  EXPECT_GT(paid, 5.0f);
  TapButton(*r, 1);
  UntilClosed();
  Open(0.0f);
  EXPECT_TRUE(dynamic_cast<game::Orders*>(current()));
  // Paid in memory only, until the scene changes (accepting an order on the board does it).
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(SaveData::kKey));
  // Changing scene runs the saveProfile hook from SetUp, which is the first time the payment is
  // stored.
  Zenn::Transition::ToScene("Splash");
  UntilNewScene();
  // Reads the stored profile back over the one in memory, so the checks below prove that the
  // payment was saved and not merely remembered.
  SaveData::Reload();
  EXPECT_NEAR(SaveData::profile().money, paid, 1e-4f);
  EXPECT_EQ(SaveData::profile().ordersCompleted, 4);
}

TEST_F(ReceiptTest, ABadReceiptPaysNothingSaysSoOnceAndStillLetsThePlayerGoOn) {
  struct Case {
    const char* name;
    int pizzas;
    std::vector<bool> delivered;
    float score;
  } cases[] = {
      {"no pizzas", 0, {}, 1.0f},
      {"a score that is not a number", 3, {true, true, true}, std::nanf("")},
      {"marks that do not match the pizzas", 3, {true}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData::profile().money = 12.5f;
    SaveData::profile().ordersCompleted = 6;
    platform::LogCapture log;
    auto r = Queue(c.pizzas, c.delivered, T::hot, c.score);
    Open();
    ASSERT_EQ(current(), r.get());
    EXPECT_FALSE(r->paid);
    // Exactly one error is logged for each bad receipt, even though it stays on screen for many
    // frames.
    EXPECT_EQ(log.Count("Error - "), 1) << c.name;
    EXPECT_FLOAT_EQ(SaveData::profile().money, 12.5f);
    EXPECT_EQ(SaveData::profile().ordersCompleted, 6);
    EXPECT_FALSE(ride->progressCanvas->activeSelf());
    for (bool star : Shown(*r)) EXPECT_FALSE(star);
    TapButton(*r, 0);
    EXPECT_TRUE(Zenn::PopupManager::IsClosing()) << "continue still leads on";
    EXPECT_EQ(Zenn::PopupManager::QueueCount<game::Shop>(), 1);
    UntilClosed();
    // Drops the shop that continue queued, so it cannot open over the next case's receipt.
    Zenn::PopupManager::instance()->popupQueue.clear();
    Zenn::Transition::ToScene("Splash");
    UntilNewScene();
    // Reloads after a save, to show that the stored money is also untouched; a score that is not a
    // number would otherwise spread through the tip into the saved total.
    SaveData::Reload();
    EXPECT_FLOAT_EQ(SaveData::profile().money, 12.5f);
    EXPECT_TRUE(std::isfinite(SaveData::profile().money));
  }
}

TEST_F(ReceiptTest, TheAutopilotLooksForAMomentThenTapsContinue) {
  game::AutoFinger::SetActive(true);
  SaveData::profile().ordersCompleted = 5;
  Queue(3, {true, true, true}, T::hot, 1.0f);
  Open(0.0f);
  // The tap must fall between 1.3 and 1.8 seconds after opening: still open at the first check,
  // closing with the shop queued at the second.
  driver->RunSeconds(1.3f);
  EXPECT_FALSE(Zenn::PopupManager::IsClosing());
  driver->RunSeconds(0.5f);
  EXPECT_TRUE(Zenn::PopupManager::IsClosing());
  EXPECT_EQ(Zenn::PopupManager::QueueCount<game::Shop>(), 1);
}
