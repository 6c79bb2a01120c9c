// The section templates as authored: every file reads as a template, its road starts at the
// origin, runs towards +x, spans exactly its distance and stays rideable; the marked spots
// are where the game needs them; the collider is the road line closed 50 units deep. Also
// the parser's messages for broken templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/data/level_info.h"
#include "game/data/orders.h"
#include "game/data/section_validator.h"
#include "game/ride/road/collider_from_curve.h"
#include "game/ride/road/level_section.h"
#include "game/ride/road/section_props.h"
#include "game/ride/road/section_template.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/bezier_path.h"
#include "support/frame_driver.h"

using game::SectionTemplate;

namespace {

// Checks the section files as data, then as scene objects, then the parser on hand-made JSON. The
// content tests share one list of loaded templates, while the instance tests load "ce" or parse
// their own JSON and build game objects from it under a frame driver. The parser tests build one
// broken record per fault and look for the id and the reason in the message. An end section is
// known by its id alone: two characters, the second an e, as in "ce" or "ge".
bool IsEnd(const std::string& id) { return id.size() == 2 && id[1] == 'e'; }

// One section file's result. When loading fails, t is null and error holds the reason, so tests
// assert t before they use it.
struct Loaded {
  std::string id;
  std::shared_ptr<SectionTemplate> t;
  std::string error;
};

const std::vector<Loaded>& AllSections() {
  // Built on the first call and kept for the whole run, so the files are parsed once. The content
  // root is set before the files are listed.
  static std::vector<Loaded> all = [] {
    platform::Resources::SetContentRoot({});
    std::vector<Loaded> out;
    for (const auto& path : platform::Resources::List("sections", ".json")) {
      Loaded l;
      // The id comes from the file name: sections/ce.json gives "ce".
      l.id = std::filesystem::path(path).stem().string();
      l.t = SectionTemplate::Load(l.id, &l.error);
      // A section that failed to load is kept too, so the tests can print its error instead of
      // silently passing over it.
      out.push_back(std::move(l));
    }
    return out;
  }();
  return all;
}

}  // namespace

TEST(SectionContent, EverySectionFileIsATemplateWithARoadOfItsDistance) {
  const auto& all = AllSections();
  // The exact count catches a lost or stray file. Adding or removing a section means changing this
  // number.
  ASSERT_EQ(all.size(), 71u);
  for (const auto& s : all) {
    ASSERT_TRUE(s.t) << s.error;
    const auto& v = s.t->vertices;
    ASSERT_GE(v.size(), 2u) << s.id;
    EXPECT_NEAR(v.front().x, 0.0f, 1e-5f) << s.id;
    EXPECT_NEAR(v.front().y, 0.0f, 1e-5f) << s.id;
    // Each x must be strictly greater than the last. The slope sums below and in the next test
    // divide by this difference, so two equal values would divide by zero.
    for (size_t i = 1; i < v.size(); ++i) ASSERT_GT(v[i].x, v[i - 1].x) << s.id << " vertex " << i;
    const auto& info = game::LevelInfo::GetLevelInfo(s.id);
    EXPECT_NEAR(s.t->PathLength(), info.distance, SectionTemplate::kDistanceTolerance) << s.id;
    // Sections join end to start, so both ends must be level.
    auto slopeAt = [&](size_t i, size_t j) { return (v[j].y - v[i].y) / (v[j].x - v[i].x); };
    // Between the first two vertices the road may rise or fall by 0.02 per unit, which is 0.01
    // over a step of 0.5.
    EXPECT_NEAR(slopeAt(0, 1), 0.0f, 0.02f) << s.id << " starts on a slope";
    EXPECT_NEAR(slopeAt(v.size() - 2, v.size() - 1), 0.0f, 0.02f) << s.id << " ends on a slope";
    EXPECT_TRUE(s.t->meshes.road && s.t->meshes.ground) << s.id;
    // The first letter of the id is the theme, so "ge" must give 'g'. The start section is the
    // exception: its id begins with 's' but its theme is 'c'.
    EXPECT_EQ(s.t->ThemeAt(0.0f), s.id == "s0" ? 'c' : s.id[0]) << s.id;
  }
}

TEST(SectionContent, RoadsAreAsSteepAsTheirDifficultyAllows) {
  // Steepest slope (dy/dx) a section may have, by difficulty: gentle rolls for easy ones,
  // and nothing that would be a wall even on the hardest.
  for (const auto& s : AllSections()) {
    ASSERT_TRUE(s.t) << s.error;
    auto d = game::LevelInfo::GetLevelInfo(s.id).difficulty;
    // Difficulty none shares the 0.25 limit with the easy sections.
    float limit = d == game::LevelInfo::Difficulty::hard     ? 1.0f
                  : d == game::LevelInfo::Difficulty::medium ? 0.5f
                                                             : 0.25f;
    // The loop starts at the second vertex, so lo and hi begin at 0, the height the first vertex
    // must have.
    float steepest = 0, lo = 0, hi = 0;
    const auto& v = s.t->vertices;
    for (size_t i = 1; i < v.size(); ++i) {
      // The absolute value makes descents count like climbs. A drop of 0.3 over 0.5 is a steepness
      // of 0.6, which passes only on hard.
      steepest = std::max(steepest, std::fabs((v[i].y - v[i - 1].y) / (v[i].x - v[i - 1].x)));
      lo = std::min(lo, v[i].y);
      hi = std::max(hi, v[i].y);
    }
    EXPECT_LE(steepest, limit) << s.id;
    // Sections of difficulty none may be flat: hi - lo is at least 0, which is above -1. The
    // others need more than 0.2 between their lowest and highest points.
    EXPECT_GT(hi - lo, d == game::LevelInfo::Difficulty::none ? -1.0f : 0.2f) << s.id << " is dead flat";
    // The waterfront's boardwalk stays above its water and returns to its starting height.
    if (s.id[0] == 'w' && s.id.size() >= 2 && s.id[1] != '2') {
      // Ids that begin with "w2" are exempt from both of these checks.
      EXPECT_GE(lo, -0.45f) << s.id;
      EXPECT_NEAR(v.back().y, 0.0f, 1e-4f) << s.id;
    }
  }
}

TEST(SectionContent, StartLineOnlyInTheStartAndCustomerSpotInEveryEnd) {
  for (const auto& s : AllSections()) {
    ASSERT_TRUE(s.t) << s.error;
    // Comparing the two truth values checks both directions: a missing start line in s0 fails, and
    // so does one in another section.
    EXPECT_EQ(s.t->startLine.has_value(), s.id == "s0") << s.id;
    EXPECT_EQ(s.t->customerSpot.has_value(), IsEnd(s.id)) << s.id;
    if (s.t->customerSpot) {
      // Near the end, on the road, with a flat stop before it (the bike is held from 7 away).
      glm::vec2 c = *s.t->customerSpot;
      // For a section 40 long, the customer must stand between 32 and 40.
      EXPECT_GT(c.x, s.t->distance - 8.0f) << s.id;
      EXPECT_LT(c.x, s.t->distance) << s.id;
      EXPECT_NEAR(c.y, s.t->HeightAt(c.x), 0.05f) << s.id;
      // Samples from 8 before the customer, one unit earlier than the bike is held, so the flat
      // part begins before the stop does.
      for (float x = c.x - 8.0f; x <= c.x; x += 0.5f) EXPECT_NEAR(s.t->HeightAt(x), c.y, 0.05f) << s.id << " at " << x;
    }
  }
  // Separate calls may supply the begin and the end because AllSections returns the same vector
  // each time.
  auto s0 = std::find_if(AllSections().begin(), AllSections().end(), [](const Loaded& l) { return l.id == "s0"; });
  ASSERT_NE(s0, AllSections().end());
  // A flat run-up: level from the origin to past the start line.
  for (float x = 0; x <= *s0->t->startLine + 3.0f; x += 0.5f) EXPECT_NEAR(s0->t->HeightAt(x), 0.0f, 1e-4f) << x;
}

TEST(SectionContent, EveryIdTheGameAsksForHasARoadAndTheRecordsStillValidate) {
  std::set<std::string> ids;
  // Only sections that loaded are counted, so a required file that is broken is reported as
  // missing here.
  for (const auto& s : AllSections())
    if (s.t) ids.insert(s.id);
  // Checked in one direction only: a section that is not required does not fail this test.
  for (const auto& id : game::SectionValidator::RequiredIds()) EXPECT_TRUE(ids.count(id)) << id;
  auto report = game::SectionValidator::ValidateContent();
  EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems.front());
}

// GoogleTest makes a new fixture for each test, so no frame driver is shared between them. Only
// the test with the balls advances frames.
class SectionInstance : public ::testing::Test {
 protected:
  testing_support::FrameDriver driver;
};

TEST_F(SectionInstance, HoldsItsPathAndACollider50DeepOnTheRoadLayer) {
  std::string error;
  auto t = SectionTemplate::Load("ce", &error);
  ASSERT_TRUE(t) << error;
  platform::GameObject* g = t->Instantiate();
  auto* path = g->GetComponentInChildren<platform::BezierPath>();
  ASSERT_TRUE(path);
  const auto& verts = path->path().localPoints;
  ASSERT_EQ(verts.size(), t->vertices.size());

  auto* edge = g->GetComponentInChildren<platform::EdgeCollider2D>();
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->gameObject()->layer, platform::LayerMask::NameToLayer("Road"));
  // The two extra points close the outline below the road.
  ASSERT_EQ(edge->points.size(), verts.size() + 2);
  for (size_t i = 0; i < verts.size(); ++i) EXPECT_EQ(edge->points[i], glm::vec2(verts[i])) << i;
  // The outline follows the road left to right, drops under its last point and then goes back
  // under its first. The order matters, since swapping the two lower points would make the edges
  // cross.
  EXPECT_EQ(edge->points[verts.size()], glm::vec2(verts.back()) - glm::vec2(0, 50));
  EXPECT_EQ(edge->points[verts.size() + 1], glm::vec2(verts.front()) - glm::vec2(0, 50));
  // The template computes the same outline without a scene object, and both must agree exactly.
  EXPECT_EQ(t->ColliderPoints(), edge->points);

  auto* section = g->GetComponent<game::LevelSection>();
  ASSERT_TRUE(section);
  EXPECT_EQ(section->source, "ce");
  ASSERT_TRUE(section->customerSpot);
  EXPECT_EQ(section->customerSpot->name, "Customer");
  EXPECT_FALSE(section->startLine);
  EXPECT_GE(g->GetComponentsInChildren<platform::MeshRenderer>().size(), 3u);

  // Moving the section moves its road in the world but not its local shape.
  g->transform().SetPosition({10, 2, 0});
  // Time 1 with Stop asks for the last point of the path itself. With the section moved to x = 10,
  // a road 30 long must end at 40.
  glm::vec3 end = path->path().GetPointAtTime(1.0f, platform::EndOfPathInstruction::Stop);
  EXPECT_NEAR(end.x, 10 + t->distance, 1e-4f);
  EXPECT_NEAR(end.y, 2 + t->vertices.back().y, 1e-4f);
}

TEST_F(SectionInstance, TheRoadIsSolidFromOutsideAndFromBelowOnlyWhenBothSidesAreAsked) {
  std::string error;
  auto t = SectionTemplate::Load("ce", &error);
  ASSERT_TRUE(t) << error;
  const float x = 12.0f, road = t->HeightAt(x);  // on the flat before the customer
  auto ball = [](glm::vec2 at, glm::vec2 velocity) {
    auto* g = platform::GameObject::Create("Ball");
    g->transform().SetPosition({at, 0.0f});
    auto* rb = g->AddComponent<platform::Rigidbody2D>();
    g->AddComponent<platform::CircleCollider2D>()->radius = 0.25f;
    rb->SetVelocity(velocity);
    return rb;
  };
  // Height of a ball over the road line where it is now.
  auto over = [&](platform::Rigidbody2D* rb) { return rb->position().y - t->HeightAt(rb->position().x); };
  // Each pass builds its own road and balls and removes them at the end, so the second setting is
  // tried in a scene without the first one's colliders.
  for (auto sides : {game::ColliderFromCurve::Sides::Outside, game::ColliderFromCurve::Sides::Both}) {
    platform::GameObject* g = t->Instantiate();
    auto* curve = g->GetComponentInChildren<game::ColliderFromCurve>();
    ASSERT_TRUE(curve);
    curve->sides = sides;
    // The sides are changed on a section that already exists, so the collider is generated with
    // the new setting before a ball moves.
    curve->Generate();
    auto* fromAbove = ball({x, road + 2.0f}, {0.0f, -5.0f});
    // Starts 2 under the road line, inside the 50 deep outline, and moves upwards. It is 1 unit to
    // the side, so the two balls of radius 0.25 do not touch.
    auto* fromInside = ball({x + 1.0f, t->HeightAt(x + 1.0f) - 2.0f}, {0.0f, 8.0f});
    float highestInside = -1e9f;
    for (int i = 0; i < 180; ++i) {
      driver.Frame();
      // Keeps the peak over all frames, because a ball that broke through and fell back would not
      // show in its final position.
      highestInside = std::max(highestInside, over(fromInside));
    }
    // A resting ball has its centre one radius, 0.25, above the road, hence the band from 0.2 to
    // 0.3.
    EXPECT_GT(over(fromAbove), 0.2f);  // resting on the road, from either kind
    EXPECT_LT(over(fromAbove), 0.3f);
    if (sides == game::ColliderFromCurve::Sides::Outside) {
      EXPECT_GT(over(fromInside), 0.2f);  // came up through the road line and landed on it
      EXPECT_LT(over(fromInside), 0.3f);
    } else {
      EXPECT_LT(highestInside, 0.0f);  // held under the road line
    }
    platform::GameObject::DestroyImmediate(g);
    platform::GameObject::DestroyImmediate(fromAbove->gameObject());
    platform::GameObject::DestroyImmediate(fromInside->gameObject());
  }
}

TEST_F(SectionInstance, PropsGoToTheirBuildersAndUnknownTypesAreSkippedWithAnError) {
  nlohmann::json j = {{"id", "c3"},
                      {"difficulty", "easy"},
                      {"distance", 10},
                      {"template",
                       {{"theme", "c"},
                        {"path", {{0, 0}, {3, 0}, {7, 0}, {10, 0}}},
                        {"props",
                         {{{"type", "TestPad"}, {"position", {4, 0.5}}, {"fields", {{"power", 3}}}},
                          {{"type", "NoSuchThing"}, {"position", {5, 0, 2}}}}}}}};
  std::string error;
  auto t = SectionTemplate::FromJson(j, &error, "c3");
  ASSERT_TRUE(t) << error;
  // Parsing keeps the unknown type as well; it is skipped only when the section is instantiated.
  ASSERT_EQ(t->props.size(), 2u);
  int built = 0;
  game::SectionProps::Register("TestPad", [&](platform::GameObject& g, const SectionTemplate::Prop& p) {
    ++built;
    EXPECT_EQ(p.fields.at("power"), 3);
    // A position given as two numbers gets z = 0.
    EXPECT_EQ(g.transform().localPosition(), glm::vec3(4, 0.5f, 0));
  });
  // Capture starts before either instance is built, so the count covers both and shows that the
  // second one does not repeat the error.
  platform::LogCapture log;
  platform::GameObject* a = t->Instantiate();
  platform::GameObject* b = t->Instantiate();
  // The builder refers to the local counter, so it must not stay registered after this test
  // returns.
  game::SectionProps::Unregister("TestPad");
  EXPECT_EQ(built, 2);
  EXPECT_EQ(log.Count("Error - section \"c3\": prop \"NoSuchThing\": unknown prop type, skipped"), 1)
      << "said once per section and type";
  for (auto* g : {a, b}) {
    bool hasPad = false, hasUnknown = false;
    for (auto* c : g->transform().children()) {
      hasPad |= c->gameObject()->name == "TestPad";
      hasUnknown |= c->gameObject()->name == "NoSuchThing";
    }
    EXPECT_TRUE(hasPad);
    EXPECT_FALSE(hasUnknown);
  }
}

TEST(SectionTemplateParse, BrokenTemplatesAreRefusedWithTheIdAndTheReason) {
  // The default distance of 10 matches the sound road below, so a case fails for its own fault and
  // not for its length.
  auto file = [](nlohmann::json tmpl, float distance = 10) {
    return nlohmann::json{{"id", "c9"}, {"difficulty", "medium"}, {"distance", distance}, {"template", tmpl}};
  };
  // Four points make one cubic piece, and each further piece adds three. Valid counts are
  // therefore 4, 7, 10 and so on, which is why five points are refused.
  nlohmann::json road = {{0, 0}, {3, 0}, {7, 0}, {10, 0}};
  struct Case {
    const char* what;
    nlohmann::json file;
    const char* expect;
  };
  // The last column is a piece of the expected message, not the whole of it. In "loops back" the
  // road does end to the right, but halfway along its x is falling: 3 * (0.25 * 20 - 0.5 * 30 +
  // 0.25 * 20) = -15.
  Case cases[] = {
      {"no template", nlohmann::json{{"id", "c9"}, {"difficulty", "medium"}, {"distance", 10}}, "no \"template\""},
      {"unknown theme", file({{"theme", "x"}, {"path", road}}), "unknown template.theme"},
      {"wrong theme", file({{"theme", "g"}, {"path", road}}), "does not match"},
      {"bad road style", file({{"theme", "c"}, {"road", "gravel"}, {"path", road}}), "unknown road style"},
      {"no path", file({{"theme", "c"}}), "template.path must be"},
      {"5 points", file({{"theme", "c"}, {"path", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}}), "3n + 1"},
      {"not at origin", file({{"theme", "c"}, {"path", {{1, 0}, {3, 0}, {7, 0}, {10, 0}}}}), "must begin at (0, 0)"},
      {"runs backwards", file({{"theme", "c"}, {"path", {{0, 0}, {3, 0}, {7, 0}, {-10, 0}}}}), "not to the right"},
      {"loops back", file({{"theme", "c"}, {"path", {{0, 0}, {20, 0}, {-10, 0}, {10, 0}}}}), "turns back"},
      {"too short", file({{"theme", "c"}, {"path", road}}, 12), "distance is 12"},
      {"point not a pair", file({{"theme", "c"}, {"path", {{0, 0}, {3}, {7, 0}, {10, 0}}}}), "point 1 is not [x, y]"},
      {"bad prop", file({{"theme", "c"}, {"path", road}, {"props", {{{"type", "Car"}}}}}), "props[0].position"},
      {"bad record", nlohmann::json{{"id", "c9"}, {"difficulty", "tough"}, {"distance", 10}}, "unknown difficulty"},
      // Coordinates outside the box, and a road too long to sample, are refused before any
      // sampling (one far point once allocated until the kernel stepped in).
      {"far point", file({{"theme", "c"}, {"path", {{0, 0}, {-1e9, 0.3}, {7, 0}, {10, 0}}}}), "point 1 is not [x, y] with x and y from -10000 to 10000"},
      {"far up", file({{"theme", "c"}, {"path", {{0, 0}, {3, 1e30}, {7, 0}, {10, 0}}}}), "point 1 is not [x, y]"},
      {"beyond a float", file({{"theme", "c"}, {"path", {{0, 0}, {3, 1e300}, {7, 0}, {10, 0}}}}), "point 1 is not [x, y]"},
      {"too long to sample", file({{"theme", "c"}, {"vertexSpacing", 0.01}, {"path", {{0, 0}, {0, 9000}, {10, -9000}, {10, 0}}}}), "too long to sample"},
      {"prop far away", file({{"theme", "c"}, {"path", road}, {"props", {{{"type", "Car"}, {"position", {1e6, 0}}}}}}), "props[0].position"},
      {"too many props", file({{"theme", "c"}, {"path", road}, {"props", nlohmann::json::array()}}), "101 props, more than 100"},
      {"distance beyond the box", file({{"theme", "c"}, {"path", road}}, 20000), "\"distance\" must be a number from"},
  };
  Case* crowded = nullptr;
  // The row is found by its name, so this text and the one in the table must change together.
  for (auto& c : cases)
    if (std::string(c.what) == "too many props") crowded = &c;
  // Fills the empty list to 101, one above the limit, with props that all have a type and a
  // position, so that only their number is wrong.
  for (int i = 0; i < 101; ++i)
    crowded->file["template"]["props"].push_back({{"type", "Smashable"}, {"position", {5, 0}}});
  for (const auto& c : cases) {
    // A new string for each case, so a message left from the case before cannot satisfy the
    // checks.
    std::string error;
    EXPECT_FALSE(SectionTemplate::FromJson(c.file, &error, "c9")) << c.what;
    EXPECT_NE(error.find("section \"c9\""), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
  // The special sections need their spots.
  std::string error;
  // Theme, path and distance agree here, which leaves the missing customer spot as the reason for
  // refusal. The start section below is built the same way.
  nlohmann::json end = {{"id", "ge"}, {"difficulty", "none"}, {"distance", 10}, {"template", {{"theme", "g"}, {"path", road}}}};
  EXPECT_FALSE(SectionTemplate::FromJson(end, &error, "ge"));
  EXPECT_NE(error.find("customerSpot"), std::string::npos) << error;
  nlohmann::json start = {{"id", "s0"}, {"difficulty", "none"}, {"distance", 10}, {"template", {{"theme", "c"}, {"path", road}}}};
  EXPECT_FALSE(SectionTemplate::FromJson(start, &error, "s0"));
  EXPECT_NE(error.find("startLine"), std::string::npos) << error;
  // A missing file names the id and the file.
  EXPECT_FALSE(SectionTemplate::Load("c999", &error));
  EXPECT_NE(error.find("\"c999\""), std::string::npos) << error;
  EXPECT_NE(error.find("sections/c999.json"), std::string::npos) << error;
}

TEST(ColliderFromCurve, OutlineIsThePathClosed50Down) {
  std::vector<glm::vec2> v{{0, 0}, {1, 0.5f}, {2, -0.25f}};
  auto o = game::ColliderFromCurve::Outline(v, 50);
  ASSERT_EQ(o.size(), 5u);
  // Each lower corner hangs 50 below its own end of the road, not at a common depth: -0.25 - 50 =
  // -50.25 on the right and 0 - 50 = -50 on the left.
  EXPECT_EQ(o[3], glm::vec2(2, -50.25f));
  EXPECT_EQ(o[4], glm::vec2(0, -50));
  // An empty path has no first or last point to hang corners from, so its outline must be empty
  // too.
  EXPECT_TRUE(game::ColliderFromCurve::Outline({}, 50).empty());
}
