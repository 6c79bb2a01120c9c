// The receipt at the end of real rides through the GL renderer (offscreen), at both phone
// sizes: three pizzas with their stars and the stamps bar, nine pizzas on a longer paper,
// and a VIP order with its mark. Pictures go to <build>/screenshots/ for people to look at;
// the checks read them back for what every receipt must show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/autoplay/auto_finger.h"
#include "game/kitchen/rewards/progress_bubbles.h"
#include "game/kitchen/rewards/receipt.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "support/offscreen_shots.h"
#include "support/ride_harness.h"
#include "zenn/popup_manager.h"

namespace {

using render_test::LoadPng;
using render_test::Picture;

class ReceiptScreenshot : public test_support::OffscreenShots<> {
 protected:
  void TearDown() override {
    if (!window_) return;
    window_->SetSize(540, 960);
    platform::Screen::SetSize(540, 960);
  }

  // The ride's current moment (two more frames) at w x h.
  Picture Shoot(ride_support::RideHarness& ride, const std::string& name, int w, int h) {
    window_->SetSize(w, h);
    platform::Screen::SetSize(w, h);
    return ShootAfter(name, [&] {
      ride.Frame();
      ride.Frame();
    });
  }

  // Rides the order to the customer and waits until the receipt has been up for `after`
  // seconds (the player's finger stays off it). `lost` pizzas are marked dropped on the way.
  game::Receipt* RideToReceipt(ride_support::RideHarness& ride, float after, std::vector<int> lost = {}) {
    game::AutoFinger::SetActive(false);
    ride.RunUntil([] { return ride_support::RideHarness::riderX() > 10.0f; }, 60.0f);
    for (int i : lost) game::Orders::currentOrder->droppedPizzas[static_cast<size_t>(i)] = true;
    bool shown = ride.RunUntil([] {
      auto* m = Zenn::PopupManager::instance();
      return m && m->window && dynamic_cast<game::Receipt*>(m->currentPopup.get());
    }, 120.0f);
    EXPECT_TRUE(shown);
    if (!shown) return nullptr;
    ride.RunUntil([] { return false; }, after);
    return dynamic_cast<game::Receipt*>(Zenn::PopupManager::instance()->currentPopup.get());
  }

  static glm::vec2 CentreOf(platform::GameObject* go) {
    auto c = platform::GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }

  // What every receipt shows: white paper in the middle with dark print on it, a green
  // continue button, and (once paid) the stamps bar's cream panel at the top.
  static void ExpectReceipt(const Picture& p, game::Receipt& r) {
    ASSERT_GT(p.width, 0);
    EXPECT_GT(p.DistinctColours(), 60);
    glm::vec2 paper = CentreOf(r.Images()[0]->gameObject());
    int white = 0, ink = 0, total = 0;
    for (int dy = -p.height / 10; dy < p.height / 10; dy += 2)
      for (int dx = -p.width / 5; dx < p.width / 5; dx += 2) {
        glm::ivec3 c = p.At(static_cast<int>(paper.x) + dx, static_cast<int>(paper.y) + dy);
        ++total;
        white += c.r > 235 && c.g > 230 && c.b > 215;
        ink += render_test::Luma(c) < 110;
      }
    EXPECT_GT(white, total / 2) << "the paper";
    EXPECT_GT(ink, total / 200) << "the print";
    glm::ivec3 go = p.At(glm::vec3(CentreOf(r.Buttons()[0]->gameObject()) - glm::vec2(p.width * 0.15f, 0), 0));
    EXPECT_GT(go.g, go.r + 60) << "the continue button";
    glm::ivec3 bar = p.At(p.width / 2, p.height - p.height * 150 / 1422 - p.height / 40);
    EXPECT_GT(bar.r, 225) << "the stamps bar";
  }

};

}  // namespace

TEST_F(ReceiptScreenshot, ThreeAndNinePizzasWithStarsAndTheStampsBar) {
  for (int pizzas : {3, 9}) {
    SCOPED_TRACE(pizzas);
    ride_support::RideHarness ride("c3,ce", pizzas);
    game::Orders::currentOrder->pizzaScore = pizzas == 3 ? 1.0f : 0.6f;
    // The long order lost two pizzas on the way: their lines are greyed and stamped.
    game::Receipt* r = RideToReceipt(ride, 2.2f, pizzas == 9 ? std::vector<int>{2, 6} : std::vector<int>{});
    ASSERT_TRUE(r);
    if (pizzas == 9) {
      EXPECT_FALSE(r->pizzasDelivered[2]);
      EXPECT_FALSE(r->pizzasDelivered[6]);
    }
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
      std::string name = "receipt_" + std::to_string(pizzas) + "_pizzas_" + std::to_string(w) + "x" + std::to_string(h);
      Picture p = Shoot(ride, name, w, h);
      ExpectReceipt(p, *r);
      EXPECT_TRUE(r->Images()[1]->gameObject()->activeSelf()) << "at least one star";
    }
  }
}

TEST_F(ReceiptScreenshot, AVipOrderCarriesItsMark) {
  ride_support::RideHarness ride("c3,ce", 3);
  game::SaveData::profile().ordersCompleted = 4;  // this delivery is the VIP order
  game::Orders::currentOrder->pizzaScore = 0.9f;
  game::Receipt* r = RideToReceipt(ride, 2.0f);
  ASSERT_TRUE(r);
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    Picture p = Shoot(ride, "receipt_vip_" + std::to_string(w) + "x" + std::to_string(h), w, h);
    ExpectReceipt(p, *r);
    // The purple VIP stamp on the paper.
    glm::vec2 mark = CentreOf(r->Images()[4]->gameObject());
    int purple = 0;
    for (int dy = -h / 40; dy < h / 40; ++dy)
      for (int dx = -w / 10; dx < w / 10; ++dx) {
        glm::ivec3 c = p.At(static_cast<int>(mark.x) + dx, static_cast<int>(mark.y) + dy);
        purple += c.r > 120 && c.b > 140 && c.g < 120;
      }
    EXPECT_GT(purple, w * h / 6000);
  }
}
