// The reward popups through the GL renderer (offscreen), at the phone's two sizes: both
// pizza-complete cards with the glint half way across the badge, and the strongest praise
// banner at its height. Pictures go to <build>/screenshots/ for people to look at; the checks
// read them back.
#include "game/kitchen/rewards/attaboy.h"
#include "game/kitchen/rewards/pizza_complete.h"
#include "game/kitchen/rewards/shine_wipe.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "rewards_fixture.h"

using namespace platform;
using Zenn::PopupManager;

namespace render_test {
// Renders the reward popups to pictures and reads the pixels back, since the layout alone can't
// show that the glint, the badge colours or the banner really get drawn. The RewardsShot fixture
// adds a save, an order and the UI overlay to the shared GL scene. Each test then sets a size,
// queues a popup, runs the clock to a chosen moment, and shoots. The moments depend on the
// animation timing, so changing a popup's timing can move a check off its target. Window, renderer
// and error are static and outlive a single test.
Window* GlScene::window_ = nullptr;
GlRenderer* GlScene::renderer_ = nullptr;
std::string GlScene::error_;
}  // namespace render_test

namespace {

class RewardsShot : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before anything uses the renderer.
    if (IsSkipped()) return;
    saveDir_ = game_test::FreshTempDir("rewards-shot");
    PlayerPrefs::SetDirectory(saveDir_);
    game::SaveData::Reload();
    Addressables::SetDeterministic(true);
    Zenn::Transition::Reset();
    EventSystem::Reset();
    UiSystem::Install();
    // Hands the UI's draw list to the renderer; without it the pictures would show the street and
    // no popup.
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    SceneManager::Register("Street", [] { game::BuildPresentationBackdrop(false); });
    game::Orders::currentOrder = std::make_shared<game::SaveData::Order>(std::vector<game::Pizza::Type>(3));
  }
  void TearDown() override {
    if (!IsSkipped()) {
      game::Attaboy::Reset();
      UiSystem::Uninstall();
      Zenn::Transition::Reset();
      Addressables::CancelAll();
      Addressables::SetDeterministic(false);
      game::Orders::currentOrder.reset();
      game::SaveData::Reload();
      PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
      std::error_code ec;
      std::filesystem::remove_all(saveDir_, ec);
      // The window is static, so the size left by the last 1080x1920 run is put back for the next
      // test.
      if (window_) window_->SetSize(540, 960);
      Screen::SetSize(540, 960);
    }
    GlScene::TearDown();
  }
  void Size(int w, int h) {
    // Window and Screen change together: the tests use UI positions from CentreOf directly as
    // pixel positions in the picture.
    window_->SetSize(w, h);
    Screen::SetSize(w, h);
    SceneManager::LoadSceneNow("Street");
  }
  render_test::Picture ShootAndLoad(const std::string& name) {
    Shoot(name);
    return render_test::LoadShot(name);
  }
  static glm::vec2 CentreOf(GameObject* go) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    auto c = GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
  std::filesystem::path saveDir_;
};

const std::pair<int, int> kSizes[] = {{540, 960}, {1080, 1920}};

}  // namespace

TEST_F(RewardsShot, BothPizzaCompleteCardsMidShine) {
  for (auto [w, h] : kSizes) {
    for (bool quick : {false, true}) {
      SCOPED_TRACE(testing::Message() << w << (quick ? " quick" : " full"));
      Size(w, h);
      game::Orders::currentOrder->pizzaScore = quick ? 0.7f : 0.96f;
      if (quick) PopupManager::AddToQueue(std::make_shared<game::PizzaCompleteQuick>());
      else PopupManager::AddToQueue(std::make_shared<game::PizzaComplete>());
      // Entry, the badge's spring, and half the sweep.
      driver_->RunSeconds(1.25f);
      std::string name = std::string(quick ? "rewards_pizza_complete_quick_" : "rewards_pizza_complete_") +
                         std::to_string(w) + "x" + std::to_string(h);
      render_test::Picture pic = ShootAndLoad(name);
      ASSERT_EQ(pic.width, w);
      // A blank or plain picture has far fewer colours than this.
      EXPECT_GE(pic.DistinctColours(), 60);
      auto* m = PopupManager::instance();
      ASSERT_TRUE(m && m->window);
      // The grades are found by position, as the window's fifth child, so reordering the popup's
      // layout breaks this lookup.
      GameObject* grades = m->window->transform().GetChild(4)->gameObject();
      auto* badge = grades->GetComponentInChildren<Image>(false);
      ASSERT_TRUE(badge);
      float offset = badge->material->GetTextureOffset(game::ShineWipe::kProperty).x;
      EXPECT_GT(offset, -0.3f);
      EXPECT_LT(offset, 0.6f);
      // The badge is there in its colour: gold for the full card's PERFECT!, blue for GOOD.
      glm::vec2 at = CentreOf(badge->gameObject());
      int coloured = 0;
      // Samples a strip half the screen wide: 91 pixels at width 540 and 181 at 1080, of which
      // more than 20 must match.
      for (int dx = -w / 4; dx <= w / 4; dx += 3) {
        glm::ivec3 c = pic.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y - h * 0.03f));
        coloured += quick ? (c.b > c.r + 60) : (c.r > 200 && c.g > 110 && c.b < 90);
      }
      EXPECT_GT(coloured, 20);
      PopupManager::Close();
      // Lets the closed card leave before the next one is queued.
      driver_->RunSeconds(0.6f);
    }
  }
}

TEST_F(RewardsShot, ThePraiseBannerAtItsHeight) {
  game::Attaboy::LoadImages();
  for (int i = 0; i < 120 && !game::Attaboy::allLoaded; ++i) driver_->Frame();
  ASSERT_TRUE(game::Attaboy::allLoaded);
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    Size(w, h);
    // The bare street, shot before the banner is queued, is the reference for the dimming check
    // below.
    render_test::Picture street = ShootAndLoad("rewards_street_" + std::to_string(w));
    auto a = std::make_shared<game::Attaboy>();
    a->intensity = 7;
    PopupManager::AddToQueue(a);
    driver_->RunSeconds(0.5f);
    std::string name = "rewards_attaboy_" + std::to_string(w) + "x" + std::to_string(h);
    render_test::Picture pic = ShootAndLoad(name);
    ASSERT_EQ(pic.width, w);
    // The word's gold in the upper part of the screen, and no dimming anywhere else.
    EXPECT_GT(pic.Count(0.1f, 0.55f, 0.9f, 0.85f, [](glm::ivec3 c) { return c.r > 220 && c.g > 150 && c.b < 90; }),
              w * h / 400);
    // A dimming layer behind the banner would change this pixel, which lies outside the region
    // searched for gold.
    EXPECT_EQ(pic.At(w / 2, h / 8), street.At(w / 2, h / 8));
    driver_->RunSeconds(2.0f);
  }
}
