// Pictures of the kitchen through the GL renderer (offscreen), at 540 x 960 and 1080 x 1920:
// the dough spinning inside its ring, the six plates around a pizza half topped, the plates
// with their number keys and the key hint when played with the keys, the oven with its
// marker over the zones, the quick oven's ticket and the prize wheel after landing.
// They go to <build>/screenshots/ for people to look at; the checks read them back for the
// structure each moment must show.
#include <cmath>
#include <functional>

#include "game/desktop/key_hint_lines.h"
#include "game/kitchen/dough/plate_key_labels.h"
#include "game/kitchen/oven/oven.h"
#include "game/kitchen/oven/oven_quick.h"
#include "kitchen_test_env.h"
#include "platform/input/keyboard.h"
#include "platform/ui/image.h"
#include "zenn/controls.h"
#include "zenn/key_hint.h"
#include "platform/render_gl_fixture.h"
#include "support/offscreen_shots.h"

namespace {

using game::Pizza;
using render_test::LoadPng;
using render_test::Picture;

bool White(glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool Red(glm::ivec3 c) { return c.r > 190 && c.g < 110 && c.b < 90; }
bool Orange(glm::ivec3 c) { return c.r > 220 && c.g > 130 && c.g < 190 && c.b < 90; }
bool Green(glm::ivec3 c) { return c.g > 140 && c.r < 130 && c.b < 120; }
bool Pale(glm::ivec3 c) { return c.r > 200 && c.g > 195 && c.b > 180; }
// The tick badge's own green (unlit, through the camera's grading), not the pepper's.
bool TickGreen(glm::ivec3 c) { return std::abs(c.r - 74) < 8 && std::abs(c.g - 204) < 6 && std::abs(c.b - 70) < 8; }
bool Dough(glm::ivec3 c) { return c.r > 220 && c.g > 190 && c.b > 120 && c.b < 215; }

class KitchenScreenshot : public test_support::OffscreenShots<kitchen_test::KitchenTest> {
 protected:
  void SetUp() override {
    OffscreenShots::SetUp();
    if (window_) Size(540, 960);
  }
  void TearDown() override {
    if (!window_) return;
    Size(540, 960);
    KitchenTest::TearDown();
  }
  static void Size(int w, int h) {
    window_->SetSize(w, h);
    platform::Screen::SetSize(w, h);
  }

  // Draws the current moment (after two more frames) and reads it back.
  Picture Shoot(const std::string& name) {
    return ShootAfter(name, [this] { Frames(2); });
  }
  // The same moment at both sizes; `check` sees each picture.
  void ShootBoth(const std::string& name, const std::function<void(const Picture&)>& check) {
    Picture small = Shoot(name + "_540x960");
    ASSERT_EQ(small.width, 540);
    check(small);
    Size(1080, 1920);
    Picture sharp = Shoot(name + "_1080x1920");
    ASSERT_EQ(sharp.width, 1080);
    check(sharp);
    Size(540, 960);
  }
  // Pixels near a world point's place in the picture (fractions of the picture around it).
  static int Near(const Picture& p, glm::vec3 world, float r, const std::function<bool(glm::ivec3)>& test) {
    glm::vec3 v = platform::Camera::main()->WorldToViewportPoint(world);
    return p.Count(v.x - r, v.y - r * 0.5625f, v.x + r, v.y + r * 0.5625f, test);
  }

};

TEST_F(KitchenScreenshot, TheDoughSpinsInsideItsRing) {
  Load(game::kPizzaPrepScene);
  auto& prep = *game::PizzaPrep::instance;
  Flick(0.15f, 0.75f, 10);
  ASSERT_EQ(prep.state, game::PizzaPrep::State::spinningDough);
  prep.spinSpeed = 0.45f;
  Seconds(0.8f);
  ShootBoth("kitchen_dough_spinning", [&](const Picture& p) {
    EXPECT_GT(p.DistinctColours(), 60);
    // The dough in the middle, the white dashes of the ring around it, the hint text on top.
    EXPECT_GT(Near(p, {0, 0, 0}, 0.08f, Dough), p.width * p.height / 200);
    int ring = 0;
    for (int k = 0; k < 16; ++k) {
      float a = 6.2832f * k / 16.0f;
      ring += Near(p, glm::vec3(std::cos(a), std::sin(a), 0) * 4.25f, 0.02f, White) > 0;
    }
    EXPECT_GE(ring, 10) << "the dashed ring all round";
    EXPECT_GT(p.Count(0.1f, 0.8f, 0.9f, 0.9f, White), p.width * 2) << "the instruction";
  });
}

TEST_F(KitchenScreenshot, SixPlatesAroundAPizzaHalfTopped) {
  game::SaveData::profile().ingredientItemsPurchased = 4;
  Order({Pizza::Type::supreme});
  Load(game::kPizzaPrepScene);
  auto& prep = *game::PizzaPrep::instance;
  prep.doughFlatness = 1.02f;
  prep.spinSpeed = 0.0f;
  prep.state = game::PizzaPrep::State::stoppingDough;
  Seconds(1.6f);
  for (Pizza::Ingredient i : {Pizza::Ingredient::tomato, Pizza::Ingredient::cheese, Pizza::Ingredient::pepperoni,
                              Pizza::Ingredient::mushroom})
    for (auto& plate : prep.plates)
      if (plate.ingredient == i) TapWorld(plate.gameObject->transform().position());
  Seconds(0.4f);
  ShootBoth("kitchen_toppings", [&](const Picture& p) {
    EXPECT_GT(p.DistinctColours(), 100);
    for (auto& plate : prep.plates)
      EXPECT_GT(Near(p, plate.gameObject->transform().position(), 0.06f, Pale), 20)
          << "a plate at " << static_cast<int>(plate.ingredient);
    // Sauce, cheese and the pepperoni on the pizza; four green ticks on the used plates.
    EXPECT_GT(Near(p, {0, 0, 0}, 0.2f, Red) + Near(p, {0, 0, 0}, 0.2f, [](glm::ivec3 c) {
      return c.r > 220 && c.g > 170 && c.b < 110;
    }), p.width * p.height / 60);
    int ticks = 0;
    for (auto& plate : prep.plates)
      ticks += Near(p, plate.gameObject->transform().position() + glm::vec3(1.5f, 1.5f, 0), 0.03f, TickGreen) > 10;
    EXPECT_EQ(ticks, 4);
  });
}

TEST_F(KitchenScreenshot, PlayedWithTheKeysThePlatesShowTheirNumbersAndTheHintNamesThem) {
  const bool hintWasInstalled = Zenn::KeyHint::installed();
  game::KeyHintLines::Install();
  Zenn::KeyHint::Forget();
  Zenn::Controls::Reset();
  game::SaveData::profile().ingredientItemsPurchased = 2;  // four plates
  Order({Pizza::Type::margherita});
  Load(game::kPizzaPrepScene);
  auto& prep = *game::PizzaPrep::instance;
  prep.doughFlatness = 1.0f;
  prep.state = game::PizzaPrep::State::stoppingDough;
  Seconds(1.6f);
  for (int i = 0; i < 600 && Zenn::PopupManager::PopupShowing(); ++i) Frames(1);
  // Plate 2 (tomato) by its key: it empties and loses its number.
  platform::Keyboard::FeedKeyDown(platform::Key::D2);
  Frames(1);
  platform::Keyboard::FeedKeyUp(platform::Key::D2);
  Seconds(0.5f);
  ASSERT_TRUE(prep.shownPlates()[1]->empty());
  EXPECT_EQ(Zenn::KeyHint::showing(), "Number keys: tap the plates");
  auto* labels = platform::GameObject::Find("Plate Keys")->GetComponent<game::PlateKeyLabels>();
  ASSERT_NE(labels, nullptr);
  auto dark = [](glm::ivec3 c) { return c.r < 80 && c.g < 60 && c.b < 50; };
  auto cream = [](glm::ivec3 c) { return c.r > 235 && c.g > 215 && c.b > 160 && c.b < 225; };
  ShootBoth("kitchen_plate_keys", [&](const Picture& p) {
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      platform::Image* disc = labels->labels[i].disc.get();
      ASSERT_NE(disc, nullptr);
      EXPECT_EQ(disc->gameObject()->activeSelf(), i != 1);
      if (i == 1) continue;
      auto c = disc->rectTransform()->GetWorldCorners();
      const float x0 = c[0].x / p.width, y0 = c[0].y / p.height, x1 = c[2].x / p.width, y1 = c[2].y / p.height;
      const int area = static_cast<int>((c[2].x - c[0].x) * (c[2].y - c[0].y));
      EXPECT_GT(p.Count(x0, y0, x1, y1, dark), area / 4) << "the disc";
      EXPECT_GT(p.Count(x0, y0, x1, y1, cream), area / 40) << "its digit";
    }
    // The hint's dark pill along the foot of the picture, with its light words.
    EXPECT_GT(p.Count(0.15f, 0.0f, 0.85f, 0.07f, dark), p.width * p.height / 200);
    EXPECT_GT(p.Count(0.15f, 0.0f, 0.85f, 0.07f, cream), p.width / 2);
  });
  if (!hintWasInstalled) Zenn::KeyHint::Uninstall();
  Zenn::Controls::Reset();
}

TEST_F(KitchenScreenshot, TheOvenWithItsMarkerOverTheZones) {
  game::SaveData::profile().ovenItemsPurchased = 2;
  game::PizzaPrep::pizzaInfo = Pizza::GetInfo(Pizza::Type::pepperoni);
  Order({Pizza::Type::pepperoni}).pizzaScore = 0.6f;
  Load(game::kOvenScene);
  Seconds(0.6f);
  ShootBoth("kitchen_oven", [&](const Picture& p) {
    EXPECT_GT(p.DistinctColours(), 100);
    // The zone bar near the bottom: red either side, orange, green in the middle.
    EXPECT_GT(p.Count(0.05f, 0.13f, 0.3f, 0.2f, Red), p.width * 2);
    EXPECT_GT(p.Count(0.3f, 0.13f, 0.7f, 0.2f, Orange), p.width);
    EXPECT_GT(p.Count(0.4f, 0.13f, 0.6f, 0.2f, Green), p.width / 2);
    // The pizza-score bar at the top is out, with its green fill.
    EXPECT_GT(p.Count(0.1f, 0.88f, 0.9f, 0.97f, Green), p.width);
    // The brick oven's fire in the middle of the picture.
    EXPECT_GT(p.Count(0.3f, 0.4f, 0.7f, 0.7f, Orange), p.width / 4);
  });
}

TEST_F(KitchenScreenshot, TheQuickOvensTicketAndTheWheelLanded) {
  using T = Pizza::Type;
  Order({T::pepperoni, T::ham, T::pepperoni, T::margherita, T::mushroom}).orderId = 27;
  Load(game::kOvenQuickScene);
  Seconds(1.4f);
  ShootBoth("kitchen_quick_ticket", [&](const Picture& p) {
    EXPECT_GT(p.Count(0.2f, 0.6f, 0.8f, 0.9f, [](glm::ivec3 c) { return c.r > 245 && c.g > 240 && c.b > 225; }),
              p.width * p.height / 20)
        << "the ticket's paper";
    EXPECT_GT(p.Count(0.25f, 0.05f, 0.75f, 0.15f, Green), p.width * 4) << "the cook button";
  });
  Tap({270, 200});
  Seconds(3.6f);
  ASSERT_EQ(game::Oven::instance->state, game::Oven::State::finished) << "landed";
  ShootBoth("kitchen_wheel_landed", [&](const Picture& p) {
    EXPECT_GT(p.Count(0.1f, 0.3f, 0.9f, 0.7f, Red), p.width * p.height / 30) << "the wheel's red";
    EXPECT_GT(p.Count(0.2f, 0.5f, 0.8f, 0.75f, Orange), p.width) << "its orange beside the top";
  });
}

}  // namespace
