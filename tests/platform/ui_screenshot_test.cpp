// The UI through the GL renderer (offscreen): the example window — rounded panels, coloured and
// sized rich text, inline sprites, fills, buttons — at 540x960 and 1080x1920. Pictures go to
// <build>/screenshots/ for people to look at; the checks read them back.
#include "render_gl_fixture.h"
#include "ui_test_helpers.h"

using namespace platform;

namespace {

class UiScreenshot : public render_test::GlScene {
 protected:
  void TearDown() override {
    if (window_) window_->SetSize(540, 960);
    Screen::SetSize(540, 960);
    GlScene::TearDown();
  }

  struct Scene {
    GameObject* window = nullptr;
    Text* note = nullptr;
  };

  // A warm backdrop, the example window, and a note with sizes, colours and icons.
  Scene Build() {
    Scene s;
    Canvas* canvas = ui_test::MakeCanvas(0, {1080, 1920});
    auto* bg = ui_test::MakeImage(&canvas->transform(), {0, 0}, {0, 0}, "Backdrop");
    GetRectTransform(bg->gameObject())->Stretch();
    bg->color = {1.0f, 0.84f, 0.6f, 1};
    auto* glow = ui_test::MakeImage(&canvas->transform(), {0, 300}, {1400, 1400}, "Glow");
    glow->sprite = UiSprites::Get("Glow");
    glow->color = {1, 1, 0.9f, 0.55f};

    s.window = UiTemplate::Instantiate("Example", &canvas->transform());
    GetRectTransform(s.window)->SetAnchoredPosition({0, 250});

    auto* card = ui_test::MakeImage(&canvas->transform(), {0, -480}, {900, 420}, "Card");
    card->sprite = UiSprites::Get("RoundedRectOutlined");
    card->type = Image::Type::Sliced;
    card->pixelsPerUnitMultiplier = 1.5f;
    card->color = {0.42f, 0.7f, 0.98f, 1};
    auto* noteGo = ui_test::MakeRect(&card->transform(), {0, 0}, {0, 0}, "Note");
    GetRectTransform(noteGo)->Stretch();
    GetRectTransform(noteGo)->SetOffsetMin({50, 40});
    GetRectTransform(noteGo)->SetOffsetMax({-50, -40});
    s.note = noteGo->AddComponent<Text>();
    s.note->color = {1, 1, 1, 1};
    s.note->fontSize = 56;
    s.note->alignment = TextAlignment::Center;
    s.note->text =
        "<size=70%>small</size> normal <size=130%>BIG</size>\n"
        "<color=#ffe14d>gold</color> <sprite=0> <sprite=1> <sprite=2> <sprite=4 tint>\n"
        "<i>italic</i> <b>heavier</b> <alpha=#80>faded</alpha> <cspace=12>wide</cspace>";
    return s;
  }
};

}  // namespace

TEST_F(UiScreenshot, ExampleWindowAtBothResolutions) {
  renderer_->SetOverlayProvider([](DrawList2D& list) { UiSystem::BuildDrawList(list); });
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    window_->SetSize(w, h);
    Screen::SetSize(w, h);
    Scene s = Build();
    std::string name = "ui_example_" + std::to_string(w) + "x" + std::to_string(h);
    Shoot(name);
    render_test::Picture pic = render_test::LoadShot(name);
    ASSERT_EQ(pic.width, Screen::width()) << "the renderer drew at another size";
    EXPECT_GE(pic.DistinctColours(), 24);

    auto centreOf = [](GameObject* go) {
      auto c = GetRectTransform(go)->GetWorldCorners();
      return (c[0] + c[2]) * 0.5f;
    };
    auto findChild = [&](const std::string& path) { return s.window->transform().Find(path)->gameObject(); };
    // The panel is cream, the header orange, the buttons red and green.
    glm::ivec3 panel = pic.At(centreOf(s.window) + glm::vec3(0, -0.05f * h, 0));
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.b, 200);
    glm::vec3 header = centreOf(findChild("Header"));
    glm::ivec3 headerEdge = pic.At(header + glm::vec3(-0.3f * w, 0, 0));
    EXPECT_GT(headerEdge.r, 230);
    EXPECT_LT(headerEdge.b, 100);
    glm::ivec3 yes = pic.At(centreOf(findChild("RightButton")) + glm::vec3(-0.1f * w, 0, 0));
    EXPECT_GT(yes.g, yes.r + 60);

    // The title is white text on orange: a good share of the header's middle is white.
    int white = 0, total = 0;
    for (int dx = -w / 4; dx < w / 4; ++dx)
      for (int dy = -h / 80; dy < h / 80; ++dy) {
        glm::ivec3 c = pic.At(static_cast<int>(header.x) + dx, static_cast<int>(header.y) + dy);
        ++total;
        if (c.r > 235 && c.g > 235 && c.b > 235) ++white;
      }
    EXPECT_GT(white, total / 12);
    EXPECT_LT(white, total * 3 / 4);
    World::DestroyAll();
    World::FlushDestroyed();
  }
}
