// The presentation pieces through the GL renderer (offscreen): popups fully open over the
// sandbox street, and the curtains and spotlight transitions half way in. Pictures go to
// <build>/screenshots/ for people to look at; the checks read them back.
#include "game/menus/settings_menu.h"
#include "game/sandbox/sandbox_presentation_scene.h"
#include "platform/render/camera.h"
#include "platform/render_gl_fixture.h"
#include "platform/ui/ui.h"
#include "zenn/camera_finder.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"
#include "support/scoped_ui_routing.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    routing_ = std::make_unique<testing_support::ScopedUiRouting>();
    renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
    SceneManager::Register("Street", [] { game::BuildPresentationBackdrop(false); });
    SceneManager::Register("Evening", [] { game::BuildPresentationBackdrop(true); });
  }
  void TearDown() override {
    routing_.reset();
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
  std::unique_ptr<testing_support::ScopedUiRouting> routing_;
};

// A scene of nothing but an evening sky, so only a cover changes what a pixel shows.
void RegisterSky(const std::string& name, glm::vec4 colour) {
  SceneManager::Register(name, [colour] {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->backgroundColor = colour;
  });
}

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
    p->destructive = true;  // as the settings ask it
    PopupManager::AddToQueue(p);
    driver_->RunSeconds(0.8f);
    std::string name = "presentation_popup_open_" + suffix;
    Shoot(name);
    render_test::Picture pic = render_test::LoadShot(name);
    ASSERT_EQ(pic.width, w);
    EXPECT_GE(pic.DistinctColours(), 24) << "a blank or flat picture";

    // The panel is cream at its full size; the destructive "Yes" red, "No" green; the street
    // is dimmed.
    glm::vec2 panel = CentreOf(p->window.get());
    glm::ivec3 cream = pic.At(static_cast<int>(panel.x), static_cast<int>(panel.y + 0.02f * h));
    EXPECT_GT(cream.r, 230);
    EXPECT_GT(cream.g, 220);
    glm::vec2 yes = CentreOf(p->Buttons()[1]->gameObject());
    glm::ivec3 red = pic.At(static_cast<int>(yes.x - 0.08f * w), static_cast<int>(yes.y));
    EXPECT_GT(red.r, red.g + 60);
    glm::vec2 no = CentreOf(p->Buttons()[0]->gameObject());
    glm::ivec3 green = pic.At(static_cast<int>(no.x - 0.08f * w), static_cast<int>(no.y));
    EXPECT_GT(green.g, green.r + 60);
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
  ASSERT_EQ(buttons.size(), 5u);  // the close button is there, inactive
  // The play button, big and green, is there in the menu's version.
  glm::ivec3 play = pic.At(glm::vec3(CentreOf(buttons[3]->gameObject()) - glm::vec2(0.15f * 540, 0), 0));
  EXPECT_GT(play.g, play.r + 60);
}

TEST_F(PresentationShot, RideSettingsPopupAndItsSlideAtBothEdges) {
  // The ride's settings over the street: a close button in the header's corner, no empty
  // band at the bottom. While it slides in and out, nothing of it shows at its first frame
  // or once the exit slide is over (the street's bottom band stays as it was).
  for (std::pair<int, int> size : {std::pair{540, 960}, std::pair{1200, 900}}) {
    const int w = size.first, h = size.second;
    std::string suffix = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(suffix);
    Size(w, h);
    SceneManager::LoadSceneNow("Street");
    render_test::Picture street = Plain("presentation_street_" + suffix);
    auto menu = std::make_shared<game::SettingsMenu>();
    menu->inGameVersion = true;
    PopupManager::AddToQueue(menu);
    driver_->Frame();
    Shoot("presentation_ride_settings_entering_" + suffix);
    render_test::Picture entering = render_test::LoadShot("presentation_ride_settings_entering_" + suffix);
    driver_->RunSeconds(0.9f);
    Shoot("presentation_ride_settings_open_" + suffix);
    render_test::Picture open = render_test::LoadShot("presentation_ride_settings_open_" + suffix);
    ASSERT_GT(open.width, 0);
    EXPECT_GE(open.DistinctColours(), 24);
    auto buttons = menu->Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    // The close button: cream on the orange header, its cross in the middle.
    glm::vec2 close = CentreOf(buttons[4]->gameObject());
    auto corners = GetRectTransform(buttons[4]->gameObject())->GetWorldCorners();
    float radius = (corners[2].x - corners[0].x) * 0.5f;
    glm::ivec3 ring = open.At(static_cast<int>(close.x), static_cast<int>(close.y + 0.75f * radius));
    EXPECT_GT(ring.r, 230);
    EXPECT_GT(ring.g, 220);
    glm::ivec3 cross = open.At(static_cast<int>(close.x), static_cast<int>(close.y));
    EXPECT_GT(cross.r, cross.b + 60);
    EXPECT_LT(cross.g, 120);
    // The panel ends a margin below the delete button.
    auto del = GetRectTransform(buttons[2]->gameObject())->GetWorldCorners();
    auto panel = GetRectTransform(menu->window.get())->GetWorldCorners();
    EXPECT_LT(del[0].y - panel[0].y, 0.15f * (panel[1].y - panel[0].y)) << "an empty band under the delete button";

    PopupManager::Close();
    driver_->RunSeconds(0.32f);
    Shoot("presentation_ride_settings_left_" + suffix);
    render_test::Picture left = render_test::LoadShot("presentation_ride_settings_left_" + suffix);
    // Its first frame shows at most a sliver rising from the bottom edge (nothing of it above
    // the lowest sixth); once the exit slide is over even the bottom band shows only the
    // street, dimmed or not.
    auto noWindow = [&](const render_test::Picture& p, float from, float to, const char* when) {
      for (int x = w / 20; x < w; x += w / 10)
        for (int y = static_cast<int>(from * h) + 2; y < to * h; y += h / 40) {
          glm::ivec3 c = p.At(x, y), s = street.At(x, y);
          EXPECT_LE(render_test::Luma(c), render_test::Luma(s) + 4) << "the window shows " << when << " at " << x << "," << y;
        }
    };
    noWindow(entering, 1.0f / 6.0f, 0.6f, "at its first frame");
    noWindow(left, 0.0f, 0.6f, "after the exit slide");
    driver_->RunSeconds(0.4f);
  }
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
    const auto* s = Transition::transitionSettings;
    ASSERT_TRUE(s);
    if (c.type == Transition::Type::curtains) {
      // Early on the pelmet is coming down from the top: its upper part is there, its fringe
      // not yet, and the street shows below it.
      for (int i = 0; i < 120 && Transition::material->GetFloat("_Value") < 0.08f; ++i) driver_->Frame();
      Shoot("presentation_transition_valance_curtains");
      render_test::Picture early = render_test::LoadShot("presentation_transition_valance_curtains");
      ASSERT_GT(early.width, 0);
      const int w = early.width, h = early.height;
      glm::ivec3 top = early.At(w / 2, h - h / 100), lower = early.At(w / 2, h - h * 14 / 100);
      EXPECT_GT(top.r, top.b + 40) << "the pelmet's top is down";
      EXPECT_LT(glm::length(glm::vec3(lower - street.At(w / 2, h - h * 14 / 100))), 30.0f) << "its fringe is not yet";
    }
    // Run until the covering phase is half way.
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

TEST_F(PresentationShot, SpotlightEdgeIsRoundOnASharpScreen) {
  // Half way in at 1080x1920 the light is a clean circle: in every direction the point where
  // the sky shows at half its brightness lies at the same distance from the light's middle,
  // to within a pixel or two, with no blocks of a stretched mask along the edge (the mask's
  // own ramp wanders by 5 px and steps by 3).
  RegisterSky("Sky", {0.99f, 0.8f, 0.55f, 1.0f});
  Size(1080, 1920);
  SceneManager::LoadSceneNow("Sky");
  render_test::Picture street = Plain("presentation_sky_1080x1920_for_spotlight");
  Transition::SetSpotlightWorldPosition(Zenn::CameraFinder::GetCamera()->transform().position());
  Transition::ToScene("Evening", Transition::Type::spotlight);
  const auto* s = Transition::transitionSettings;
  ASSERT_TRUE(s);
  float half = s->animationIn.startValue + 0.5f * (s->animationIn.endValue - s->animationIn.startValue);
  for (int i = 0; i < 120 && Transition::material->GetFloat("_Value") < half; ++i) driver_->Frame();
  Shoot("presentation_spotlight_edge_1080x1920");
  render_test::Picture pic = render_test::LoadShot("presentation_spotlight_edge_1080x1920");
  ASSERT_EQ(pic.width, 1080);
  auto shaded = [&](glm::vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return render_test::Luma(pic.At(x, y)) < 0.5f * render_test::Luma(street.At(x, y));
  };
  // The edge along rays from the screen's middle; then the same from the middle of the
  // points found (where the light really is), so only the edge's shape is judged.
  auto edge = [&](glm::vec2 from) {
    std::vector<glm::vec2> points;
    for (int a = 0; a < 360; a += 2) {
      glm::vec2 dir(std::cos(a * 0.0174533f), std::sin(a * 0.0174533f));
      float r = 100.0f;
      while (r < 535.0f && !shaded(from + dir * r)) r += 0.25f;
      if (r < 535.0f) points.push_back(from + dir * r);
    }
    return points;
  };
  std::vector<glm::vec2> first = edge({540.0f, 960.0f});
  ASSERT_GT(first.size(), 150u) << "no edge found";
  glm::vec2 centre(0.0f);
  for (glm::vec2 p : first) centre += p / static_cast<float>(first.size());
  std::vector<glm::vec2> points = edge(centre);
  ASSERT_GT(points.size(), 150u);
  std::vector<float> radii;
  for (glm::vec2 p : points) radii.push_back(glm::length(p - centre));
  // Neighbouring directions agree: a smooth edge never jumps by more than a pixel.
  float jump = 0.0f;
  for (size_t i = 1; i < radii.size(); ++i) jump = std::max(jump, std::abs(radii[i] - radii[i - 1]));
  auto [lo, hi] = std::minmax_element(radii.begin(), radii.end());
  EXPECT_LT(*hi - *lo, 2.5f) << "the edge wanders between " << *lo << " and " << *hi << " px";
  EXPECT_LE(jump, 1.5f) << "a step along the edge";
  for (int i = 0; i < 300 && Transition::transitioning; ++i) driver_->Frame();
}

TEST_F(PresentationShot, CurtainsFringeIsSmoothOnASharpScreen) {
  // Half way in at 1080x1920 the pelmet's scalloped fringe hangs over the open middle: its
  // lower edge, column by column, rises and falls with the scallops along a smooth curve.
  // A mask with a hard edge, stretched four times across, drew it as a staircase: flats of
  // four columns and jumps of three or four pixels, its slope turning by three or more.
  RegisterSky("BlueSky", {0.25f, 0.55f, 0.95f, 1.0f});
  Size(1080, 1920);
  SceneManager::LoadSceneNow("BlueSky");
  render_test::Picture sky = Plain("presentation_blue_sky_1080x1920_for_curtains");
  Transition::ToScene("Evening", Transition::Type::curtains);
  const auto* s = Transition::transitionSettings;
  ASSERT_TRUE(s);
  float half = s->animationIn.startValue + 0.5f * (s->animationIn.endValue - s->animationIn.startValue);
  for (int i = 0; i < 120 && Transition::material->GetFloat("_Value") < half; ++i) driver_->Frame();
  Shoot("presentation_curtains_fringe_1080x1920");
  render_test::Picture pic = render_test::LoadShot("presentation_curtains_fringe_1080x1920");
  ASSERT_EQ(pic.width, 1080);
  // From the middle of the screen up each column to where the sky stops showing.
  std::vector<int> edge;
  for (int x = 440; x < 640; ++x) {
    int y = pic.height / 2;
    while (y < pic.height && glm::length(glm::vec3(pic.At(x, y) - sky.At(x, y))) < 60.0f) ++y;
    edge.push_back(y);
  }
  auto [lo, hi] = std::minmax_element(edge.begin(), edge.end());
  ASSERT_LT(*hi, pic.height) << "the middle is covered to the top";
  EXPECT_GT(*hi - *lo, 20) << "no scallops found";
  int step = 0, turn = 0;
  for (size_t i = 1; i < edge.size(); ++i) {
    step = std::max(step, std::abs(edge[i] - edge[i - 1]));
    if (i + 1 < edge.size()) turn = std::max(turn, std::abs(edge[i + 1] - 2 * edge[i] + edge[i - 1]));
  }
  EXPECT_LE(step, 2) << "the fringe's edge jumps";
  EXPECT_LE(turn, 2) << "the fringe's edge is a staircase";
  for (int i = 0; i < 300 && Transition::transitioning; ++i) driver_->Frame();
}
