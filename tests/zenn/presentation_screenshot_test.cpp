// The presentation pieces through the GL renderer (offscreen): popups fully open over the
// sandbox street, and the curtains and spotlight transitions half way in. Pictures go to
// <build>/screenshots/ for people to look at; the checks read them back.
#include "game/menus/settings_menu.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/ui.h"
#include "zenn/camera_finder.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

using namespace platform;
using Zenn::PopupManager;
using Zenn::Transition;

namespace render_test {
Window* GlScene::window_ = nullptr;
GlRenderer* GlScene::renderer_ = nullptr;
std::string GlScene::error_;
}  // namespace render_test

namespace {

class PresentationShot : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (IsSkipped()) return;
    Transition::Reset();
    Zenn::CameraFinder::currentCamera.reset();
    EventSystem::Reset();
    UiSystem::Install();
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    SceneManager::Register("Street", [] { game::BuildPresentationBackdrop(false); });
    SceneManager::Register("Evening", [] { game::BuildPresentationBackdrop(true); });
  }
  void TearDown() override {
    UiSystem::Uninstall();
    Transition::Reset();
    if (window_) window_->SetSize(540, 960);
    Screen::SetSize(540, 960);
    GlScene::TearDown();
  }
  void Size(int w, int h) {
    window_->SetSize(w, h);
    Screen::SetSize(w, h);
  }
  // The street alone, for comparing what a cover or a dim did to it.
  render_test::Picture Plain(const std::string& name) {
    Shoot(name);
    return render_test::LoadShot(name);
  }
  static glm::vec2 CentreOf(GameObject* go) {
    auto c = GetRectTransform(go)->GetWorldCorners();
    return glm::vec2((c[0] + c[2]) * 0.5f);
  }
};

}  // namespace

TEST_F(PresentationShot, MessagePopupFullyOpenOverTheStreetAtBothSizes) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(w);
    Size(w, h);
    SceneManager::LoadSceneNow("Street");
    std::string suffix = std::to_string(w) + "x" + std::to_string(h);
    render_test::Picture street = Plain("presentation_street_" + suffix);

    auto p = std::make_shared<Zenn::Popups::TwoButtonNoTitle>();
    p->message = game::SettingsMenu::kDeleteQuestion;
    PopupManager::AddToQueue(p);
    driver_->RunSeconds(0.8f);
    std::string name = "presentation_popup_open_" + suffix;
    Shoot(name);
    render_test::Picture pic = render_test::LoadShot(name);
    ASSERT_EQ(pic.width, w);
    EXPECT_GE(pic.DistinctColours(), 24) << "a blank or flat picture";

    // The panel is cream at its full size; the buttons red and green; the street is dimmed.
    glm::vec2 panel = CentreOf(p->window.get());
    glm::ivec3 cream = pic.At(static_cast<int>(panel.x), static_cast<int>(panel.y + 0.02f * h));
    EXPECT_GT(cream.r, 230);
    EXPECT_GT(cream.g, 220);
    glm::vec2 yes = CentreOf(p->Buttons()[1]->gameObject());
    glm::ivec3 green = pic.At(static_cast<int>(yes.x - 0.08f * w), static_cast<int>(yes.y));
    EXPECT_GT(green.g, green.r + 60);
    glm::vec2 no = CentreOf(p->Buttons()[0]->gameObject());
    glm::ivec3 red = pic.At(static_cast<int>(no.x - 0.08f * w), static_cast<int>(no.y));
    EXPECT_GT(red.r, red.g + 60);
    glm::ivec3 skyBefore = street.At(w / 10, h - h / 20), skyAfter = pic.At(w / 10, h - h / 20);
    EXPECT_LT(render_test::Luma(skyAfter), render_test::Luma(skyBefore) * 0.5f);
    EXPECT_GT(render_test::Luma(skyAfter), 10);  // dimmed, not blacked out

    // The message is dark text on the cream panel: a fair share of the text band is dark.
    int dark = 0, total = 0;
    for (int dx = -w / 4; dx < w / 4; dx += 2)
      for (int dy = -h / 60; dy < h / 60; ++dy) {
        ++total;
        if (render_test::Luma(pic.At(static_cast<int>(panel.x) + dx, static_cast<int>(panel.y + 0.045f * h) + dy)) < 120)
          ++dark;
      }
    EXPECT_GT(dark, total / 30);
    PopupManager::Close();
    driver_->RunSeconds(0.6f);
  }
}

TEST_F(PresentationShot, SettingsPopupFullyOpen) {
  Size(540, 960);
  SceneManager::LoadSceneNow("Street");
  PopupManager::AddToQueue(std::make_shared<game::SettingsMenu>());
  driver_->RunSeconds(0.9f);
  Shoot("presentation_settings_open_540x960");
  render_test::Picture pic = render_test::LoadShot("presentation_settings_open_540x960");
  ASSERT_GT(pic.width, 0);
  EXPECT_GE(pic.DistinctColours(), 24);
  auto* m = PopupManager::instance();
  ASSERT_TRUE(m && m->window);
  auto buttons = m->currentPopup->Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // The play button, big and green, is there in the menu's version.
  glm::ivec3 play = pic.At(glm::vec3(CentreOf(buttons[3]->gameObject()) - glm::vec2(0.15f * 540, 0), 0));
  EXPECT_GT(play.g, play.r + 60);
}

TEST_F(PresentationShot, CurtainsAndSpotlightHalfCovered) {
  struct Case {
    const char* name;
    Transition::Type type;
  } cases[] = {{"curtains", Transition::Type::curtains}, {"spotlight", Transition::Type::spotlight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Size(540, 960);
    SceneManager::LoadSceneNow("Street");
    render_test::Picture street = Plain(std::string("presentation_street_for_") + c.name);
    // Straight ahead of the camera: the light closes on the middle of the screen.
    if (c.type == Transition::Type::spotlight)
      Transition::SetSpotlightWorldPosition(Zenn::CameraFinder::GetCamera()->transform().position());
    Transition::ToScene("Evening", c.type);
    // Run until the covering phase is half way.
    const auto* s = Transition::transitionSettings;
    ASSERT_TRUE(s);
    float half = s->animationIn.startValue + 0.5f * (s->animationIn.endValue - s->animationIn.startValue);
    for (int i = 0; i < 120 && Transition::material->GetFloat("_Value") < half; ++i) driver_->Frame();
    std::string name = std::string("presentation_transition_half_") + c.name;
    Shoot(name);
    render_test::Picture pic = render_test::LoadShot(name);
    ASSERT_GT(pic.width, 0);
    EXPECT_GE(pic.DistinctColours(), 16);

    const int w = pic.width, h = pic.height;
    glm::ivec3 middle = pic.At(w / 2, h / 2), middleBefore = street.At(w / 2, h / 2);
    glm::ivec3 side = pic.At(w / 30, h / 2);
    if (c.type == Transition::Type::curtains) {
      EXPECT_GT(side.r, side.g + 50) << "the curtain at the side is red";
      EXPECT_GT(side.r, side.b + 40);
      // The middle still shows the street; the pelmet is down across the top.
      EXPECT_LT(glm::length(glm::vec3(middle - middleBefore)), 30.0f);
      glm::ivec3 top = pic.At(w / 2, h - 8);
      EXPECT_GT(top.r, top.b + 40);
    } else {
      // Night blue at the screen's far corners, the light still open in the middle.
      glm::ivec3 corner = pic.At(4, h - 4);
      EXPECT_LT(render_test::Luma(corner), 40);
      EXPECT_LT(glm::length(glm::vec3(middle - middleBefore)), 30.0f);
      EXPECT_LT(render_test::Luma(pic.At(w / 2, h / 2 + w / 2)), 40);  // half a width up: dark already
    }
    for (int i = 0; i < 200 && Transition::transitioning; ++i) driver_->Frame();
    EXPECT_FALSE(Transition::transitioning);
  }
}
