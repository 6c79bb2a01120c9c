// Window templates: instantiation keeps the file's child order, bad content is reported and
// skipped, and the example window works end to end under a canvas.
#include <gtest/gtest.h>

#include "ui_test_helpers.h"

using namespace platform;
using nlohmann::json;

namespace {

// Builds object trees from JSON and checks the resulting components, rather than the parser
// itself. The first three tests pass inline JSON to InstantiateJson with no parent and then walk
// the returned root; the last loads a named template under a canvas, draws it and feeds pointer
// input through the frame driver. Screen size and EventSystem state are shared by the whole
// process, so the fixture resets both before each test.
class UiTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    EventSystem::Reset();
  }
  testing_support::FrameDriver driver;
};

// Flattens the list to names so that one comparison checks both order and count. Each pointer is
// dereferenced, so the list must hold no nulls.
std::vector<std::string> Names(const std::vector<Text*>& v) {
  std::vector<std::string> out;
  for (auto* t : v) out.push_back(t->gameObject()->name);
  return out;
}

}  // namespace

TEST_F(UiTemplates, ChildOrderOfTheFileIsTheOrderOfAppearance) {
  json node = json::parse(R"({
    "type": "rect", "children": [
      {"type": "text", "name": "T1", "text": "first"},
      {"type": "rect", "name": "Group", "children": [
        {"type": "button", "name": "B1", "children": [{"type": "text", "name": "T2"}]},
        {"type": "text", "name": "T3", "active": false}
      ]},
      {"type": "button", "name": "B2"},
      {"type": "text", "name": "T4"},
      {"type": "image", "name": "I1"}
    ]})");
  GameObject* root = UiTemplate::InstantiateJson(node, nullptr, "Order");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "Order");
  // The order is depth first: T2 and T3 inside Group come before T4, which follows Group in the
  // file. T3 is listed although it is inactive, so the search must include inactive objects.
  EXPECT_EQ(Names(UiTemplate::Texts(root)), (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
  auto buttons = UiTemplate::Buttons(root);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->gameObject()->name, "B1");
  EXPECT_EQ(buttons[1]->gameObject()->name, "B2");
  auto images = UiTemplate::Images(root);  // button images count as images
  // The three are the images of B1 and B2, then I1, which comes last in the file and so has index
  // 2.
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[2]->gameObject()->name, "I1");
  EXPECT_EQ(root->transform().GetChild(1)->GetChild(1)->gameObject()->name, "T3");
  EXPECT_FALSE(root->transform().GetChild(1)->GetChild(1)->gameObject()->activeSelf());
  EXPECT_EQ(UiTemplate::Texts(root)[0]->text, "first");
}

TEST_F(UiTemplates, FieldsLandOnTheComponents) {
  json node = json::parse(R"({
    "type": "image", "sprite": "RoundedRect", "color": "#ff000080", "anchors": "topStretch",
    "offsetMin": [10, -200], "offsetMax": [-10, -20], "scale": 1.5,
    "children": [
      {"type": "image", "imageType": "filled", "fillMethod": "radial360", "fillAmount": 0.3,
       "fillOrigin": 2, "fillClockwise": false, "raycastTarget": false},
      {"type": "text", "text": "<b>Hi</b>", "fontSize": 50, "alignment": "bottomRight", "autoSize": true,
       "fontSizeMin": 20, "fontSizeMax": 60, "overflow": "ellipsis", "color": [0, 0.5, 1], "wrap": false},
      {"type": "button", "interactable": false, "pressedScale": 0.9},
      {"type": "rect", "canvasGroup": {"alpha": 0.25, "blocksRaycasts": false}, "mask": true}
    ]})");
  GameObject* root = UiTemplate::InstantiateJson(node, nullptr, "Fields");
  auto* img = root->GetComponent<Image>();
  EXPECT_EQ(img->sprite, UiSprites::Get("RoundedRect"));
  EXPECT_EQ(img->type, Image::Type::Sliced);  // bordered sprites slice by default
  // The last two hex digits are the alpha: 0x80 is 128, so about 0.502.
  EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-6f);
  auto* rt = root->GetComponent<RectTransform>();
  // topStretch spans the parent's full width along its top edge. With both anchors at y = 1, the
  // offsets below make the rect -20 - (-200) = 180 units tall and 20 units narrower than the
  // parent.
  EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, -200));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(-10, -20));
  // A single number scales x and y only; z stays 1.
  EXPECT_EQ(root->transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
  auto* fill = root->transform().GetChild(0)->gameObject()->GetComponent<Image>();
  EXPECT_EQ(fill->type, Image::Type::Filled);
  EXPECT_EQ(fill->fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
  EXPECT_EQ(fill->fillOrigin, 2);
  EXPECT_FALSE(fill->fillClockwise);
  EXPECT_FALSE(fill->raycastTarget);
  auto* text = root->transform().GetChild(1)->gameObject()->GetComponent<Text>();
  EXPECT_EQ(text->alignment, TextAlignment::BottomRight);
  EXPECT_TRUE(text->autoSize);
  EXPECT_EQ(text->overflow, TextOverflow::Ellipsis);
  // The array in the JSON has three numbers, so alpha falls back to 1.
  EXPECT_EQ(text->color, glm::vec4(0, 0.5f, 1, 1));
  // The JSON leaves this field out for the text, so this checks the default: template text takes
  // no touches.
  EXPECT_FALSE(text->raycastTarget);
  auto* button = root->transform().GetChild(2)->gameObject()->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
  auto* group = root->transform().GetChild(3)->gameObject()->GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(root->transform().GetChild(3)->gameObject()->GetComponent<RectMask2D>());
}

TEST_F(UiTemplates, BadContentIsReportedAndTheRestStillBuilt) {
  LogCapture log;
  json node = json::parse(R"({
    "type": "image", "color": "#zzz", "size": "big", "sprite": "NoSuchSprite", "colour": "red",
    "children": [
      {"type": "widget", "name": "Odd"},
      {"type": "text", "name": "Fine", "text": "still here", "fontSize": "huge"},
      42,
      {"name": "Untyped", "size": [10, 1e39], "rotation": 1e300}
    ]})");
  std::vector<std::string> problems;
  GameObject* root = UiTemplate::InstantiateJson(node, nullptr, "Broken", &problems);
  ASSERT_TRUE(root);
  // Four entries yield three children, so a bad entry does not stop the ones after it from being
  // built.
  EXPECT_EQ(root->transform().childCount(), 3);
  auto* fine = root->transform().Find("Fine");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->gameObject()->GetComponent<Text>()->text, "still here");
  EXPECT_FLOAT_EQ(fine->gameObject()->GetComponent<Text>()->fontSize, 36.0f);  // default kept
  // Four come from the root (color, size, sprite, colour), one each from the widget, the fontSize
  // and the bare 42, and three from Untyped. The count is exact, so reporting one problem twice
  // fails here too.
  EXPECT_EQ(problems.size(), 10u);
  // The path in a message starts at the name given to InstantiateJson, and child names are
  // appended after slashes.
  EXPECT_TRUE(log.Contains("Error - ui template 'Broken' at Broken: color must be"));
  EXPECT_TRUE(log.Contains("unknown type \"widget\""));
  EXPECT_TRUE(log.Contains("unknown field \"colour\""));
  EXPECT_TRUE(log.Contains("at Broken/Fine: fontSize must be a number"));
  // A node without a type is built as a rect and said so; numbers beyond a float are bad values.
  EXPECT_TRUE(log.Contains("at Broken/Untyped: has no \"type\""));
  // One bad component rejects the whole pair: 10 is fine, but 1e39 exceeds the largest float,
  // about 3.4e38.
  EXPECT_TRUE(log.Contains("at Broken/Untyped: size must be [x, y]"));
  EXPECT_TRUE(log.Contains("at Broken/Untyped: rotation must be a number"));

  EXPECT_EQ(UiTemplate::Instantiate("NoSuchWindow"), nullptr);
  EXPECT_TRUE(log.Contains("Error - ui template 'NoSuchWindow' cannot be loaded"));
}

// The example window the way a popup shows it: under an overlay canvas, drawn and tapped.
TEST_F(UiTemplates, ExampleWindowDrawsAndItsButtonsWork) {
  // A local object, so its scope also ends when a failed ASSERT leaves the test early.
  testing_support::ScopedUiRouting routing;
  Screen::SetSize(1080, 1920);
  Canvas* canvas = ui_test::MakeCanvas(99, {1080, 1920});
  GameObject* window = UiTemplate::Instantiate("Example", &canvas->transform());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->name, "Example");
  auto texts = UiTemplate::Texts(window);
  // Must be an ASSERT, because the labels are read by index below. The button labels are the last
  // two texts.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2]->text, "No");
  EXPECT_EQ(texts[3]->text, "Yes");
  auto buttons = UiTemplate::Buttons(window);
  ASSERT_EQ(buttons.size(), 2u);
  int left = 0, right = 0;
  buttons[0]->onClick.AddListener([&] { ++left; });
  buttons[1]->onClick.AddListener([&] { ++right; });

  DrawList2D list;
  UiSystem::BuildDrawList(list);
  EXPECT_GE(list.batches.size(), 3u);
  size_t vertices = 0;
  for (auto& b : list.batches) vertices += b.vertices.size();
  EXPECT_GT(vertices, 100u);

  // Tap the centre of the right button.
  auto corners = buttons[1]->GetComponent<RectTransform>()->GetWorldCorners();
  // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are diagonal and their
  // midpoint is the centre. They are in screen pixels, the same units the pointer input takes.
  glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  Input::FeedPointerDown(centre);
  driver.Frame();
  Input::FeedPointerUp(centre);
  driver.Frame();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  // SetUp covers only this suite; this puts the size back for whatever runs next in the same
  // process.
  Screen::SetSize(540, 960);
}
