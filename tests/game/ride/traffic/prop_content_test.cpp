// The props of the real sections and what happens to bad ones: every section's props are
// valid and build without a word of complaint, the roads keep their character, and a broken
// prop is reported once, naming the section, the prop and the problem, and skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/data/level_info.h"
#include "game/ride/road/section_props.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/hazard_test_env.h"
#include "game/ride/traffic/prop_catalog.h"
#include "platform/assets/resources.h"

namespace {

using game::LevelInfo;
using game::PropCatalog;
using game::SectionTemplate;

// Both halves come from one section JSON: the template carries the props, the difficulty is read
// through LevelInfo. PropCatalog::Check takes them as separate arguments, so they travel together
// here.
struct Loaded {
  std::shared_ptr<SectionTemplate> t;
  LevelInfo::Difficulty difficulty;
};

// Reads every JSON under "sections" afresh on each call. One that does not parse as both a
// template and level info fails the calling test and is left out, so callers can use t without a
// null check.
std::vector<Loaded> AllSections() {
  std::vector<Loaded> out;
  for (const auto& path : platform::Resources::List("sections", ".json")) {
    std::string error;
    auto j = platform::Resources::LoadJson(path, &error);
    if (!j) continue;
    auto t = SectionTemplate::FromJson(*j, &error);
    auto info = LevelInfo::FromJson(*j, &error);
    EXPECT_TRUE(t && info) << error;
    if (t && info) out.push_back({t, info->difficulty});
  }
  return out;
}

TEST(PropContent, EverySectionsPropsAreValidAndEveryHazardComesUpOnSeveralRoads) {
  std::vector<PropCatalog::Entry> entries;
  // The entries below hold raw template pointers, so this list has to own the templates until
  // CheckCoverage has run.
  auto all = AllSections();
  for (const auto& s : all) {
    for (const auto& p : PropCatalog::Check(*s.t, s.difficulty)) ADD_FAILURE() << p;
    entries.push_back({s.t.get(), s.difficulty});
  }
  // Coverage is a question about the whole set of sections, so it can only be asked once the loop
  // has gathered them all.
  for (const auto& p : PropCatalog::CheckCoverage(entries)) ADD_FAILURE() << p;
}

TEST(PropContent, RoadsKeepTheirCharacterAndHazardsRaiseIt) {
  using D = LevelInfo::Difficulty;
  // Keyed by the first letter of the section id, which stands for the theme. A theme without
  // hazards reads as an empty set at the end and fails the expectation there.
  std::map<char, std::set<std::string>> hazardsByTheme;
  for (const auto& s : AllSections()) {
    int hazards = 0, scenery = 0;
    for (const auto& p : s.t->props) {
      const auto* type = PropCatalog::Find(p.type);
      // Stops the whole test on an unknown type, because the next step dereferences the entry.
      ASSERT_TRUE(type) << p.type;
      // A turbine ends no ride but costs pizzas: it counts as a hazard here.
      if (type->hazard || p.type == "WindTurbine") {
        ++hazards;
        hazardsByTheme[s.t->id[0]].insert(p.type);
      }
      scenery += p.type == "Bird" || p.type == "GrassPatch";
    }
    SCOPED_TRACE(s.t->id);
    if (s.difficulty == D::noFail || s.difficulty == D::easy) {
      EXPECT_EQ(hazards, 0) << "gentle roads stay gentle";
    }
    // Stricter than having no hazards: every prop must be a Bird or a GrassPatch. Three birds and
    // a Boost would give 4 props against 3 scenery and fail.
    if (s.difficulty == D::noFail) {
      EXPECT_EQ(s.t->props.size(), static_cast<size_t>(scenery)) << "scenery only";
    }
    if (s.difficulty == D::medium) {
      EXPECT_GE(hazards, 1);
    }
    if (s.difficulty == D::hard) {
      EXPECT_GE(hazards, 1);
    }
    // The ride tests put these three sections last on their roads; they alone may go without
    // scenery.
    if (s.t->id != "ce" && s.t->id != "ge" && s.t->id != "we") {
      EXPECT_GE(scenery, 1) << "some life on every road";
    }
  }
  // Each theme has its own hazards.
  EXPECT_TRUE(hazardsByTheme['c'].count("CarRoundabout") && hazardsByTheme['c'].count("Car"));
  EXPECT_TRUE(hazardsByTheme['g'].count("Train") && hazardsByTheme['g'].count("Windmill"));
  EXPECT_TRUE(hazardsByTheme['w'].count("Crane") && hazardsByTheme['w'].count("Loop"));
}

TEST(PropContent, TwoCrossingsCloseTogetherKeepOneBeatTheFarCarJustBehindTheNearOne) {
  // Out of step, the way through both for a long load came round only when the two cars
  // drifted into line (waits of half a minute). Keeping one beat, with the far car crossing
  // a moment after the near one, a rider who sets off behind the first finds the second gone.
  int pairs = 0;
  for (const auto& s : AllSections()) {
    std::vector<const SectionTemplate::Prop*> cars;
    for (const auto& p : s.t->props)
      if (p.type == "Car") cars.push_back(&p);
    // Tries every ordered pair of cars within one section. The test on dx keeps each pair once,
    // with the lower x as the near car, and drops a car paired with itself. Cars more than 8 units
    // apart are not held to the rule.
    for (const auto* near : cars)
      for (const auto* far : cars) {
        const float dx = far->position.x - near->position.x;
        if (dx <= 0.0f || dx > 8.0f) continue;
        SCOPED_TRACE(s.t->id + " cars at x " + std::to_string(near->position.x) + " and " + std::to_string(far->position.x));
        ++pairs;
        // A car that leaves out loopDuration counts as 5, and one that leaves out startTime as 0,
        // so pairs relying on defaults are compared too.
        const float loop = near->fields.value("loopDuration", 5.0f);
        EXPECT_FLOAT_EQ(far->fields.value("loopDuration", 5.0f), loop);
        // A car is in the lane half a loop after its start time.
        float lag = near->fields.value("startTime", 0.0f) - far->fields.value("startTime", 0.0f);
        // Start times are fractions of a loop, so the difference is wrapped into 0 to 1 before
        // scaling. With near 0.1, far 0.85 and a loop of 5, -0.75 wraps to 0.25 and the lag is
        // 1.25, inside the limits below.
        lag = (lag - std::floor(lag)) * loop;
        EXPECT_GE(lag, 1.0f);
        EXPECT_LE(lag, 1.5f);
      }
  }
  // Without any pair the loops above would check nothing and still pass.
  EXPECT_GT(pairs, 0) << "the hard roads' two crossings close together";
}

class PropBuild : public hazard_test::TimedTest {};

TEST_F(PropBuild, EverySectionBuildsAllItsPropsWithoutAnError) {
  platform::LogCapture log;
  for (const auto& s : AllSections()) {
    platform::GameObject* g = s.t->Instantiate();
    size_t built = g->transform().childCount();
    // A lower bound, since childCount takes in every child of the section object, whether or not
    // it came from a prop.
    EXPECT_GE(built, s.t->props.size()) << s.t->id << ": a prop was skipped";
    platform::GameObject::DestroyImmediate(g);
  }
  // Asset loads arrive in the frame after they are asked for, so one frame runs while the log is
  // still captured, to catch errors that come late.
  Frame();
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("Error"), std::string::npos) << l.text;
}

TEST_F(PropBuild, ABadPropIsReportedOnceWithTheSectionThePropAndTheProblemAndSkipped) {
  struct Case {
    nlohmann::json prop;
    std::string line;
  } cases[] = {
      {{{"type", "Sheep"}, {"position", {5, 0}}}, "prop \"Sheep\": unknown prop type"},
      {{{"type", "Car"}, {"position", {5, 0}}, {"fields", {{"vehicle", "v42"}}}},
       "prop \"Car\": field \"vehicle\" names no vehicle: \"v42\""},
      {{{"type", "Train"}, {"position", {5, 0}}, {"fields", {{"speed", "fast"}}}},
       "prop \"Train\": field \"speed\" must be a number from 0.02 to 0.5"},
      {{{"type", "Windmill"}, {"position", {5, 0}}, {"fields", {{"speed", 3.0}}}},
       "prop \"Windmill\": field \"speed\" must be from 0.03 to 0.5 (is 3)"},
      {{{"type", "Bird"}, {"position", {5, 0}}, {"fields", {{"wings", 2}}}}, "prop \"Bird\": unknown field \"wings\""},
      {{{"type", "Smashable"}, {"position", {5, 0}}, {"fields", {{"kind", "piano"}}}},
       "prop \"Smashable\": field \"kind\" must be one of crate, crates, fence, stall, barrels (is \"piano\")"},
  };
  int k = 0;
  for (auto& c : cases) {
    // Each case gets its own id, c90 onwards, so a type already reported for one section cannot
    // silence the report for another.
    std::string id = "c" + std::to_string(90 + k++);
    // The sound GrassPatch follows the bad prop in the list, so it appears only if building
    // carries on past the failure.
    nlohmann::json j = {{"id", id},
                        {"difficulty", "medium"},
                        {"distance", 20},
                        {"template",
                         {{"theme", "c"},
                          {"path", {{0, 0}, {7, 0}, {14, 0}, {20, 0}}},
                          {"props", {c.prop, {{"type", "GrassPatch"}, {"position", {10, 0, -5}}}}}}}};
    std::string error;
    auto t = SectionTemplate::FromJson(j, &error);
    // A bad prop does not make the parse fail; the complaint is expected from Instantiate.
    ASSERT_TRUE(t) << error;
    platform::LogCapture log;
    platform::GameObject* first = t->Instantiate();
    platform::GameObject* second = t->Instantiate();
    std::string want = "Error - section \"" + id + "\": " + c.line;
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.text.rfind("Error - ", 0) == 0;
    // Two builds of one template: a bad field is reported by each, hence 2, while the unknown type
    // "Sheep" is reported by the first alone.
    EXPECT_EQ(log.Count(want), c.prop["type"] == "Sheep" ? 1 : 2) << want;  // unknown types once per section
    // Equal counts mean that every error line logged was the expected one.
    EXPECT_EQ(errors, log.Count(want)) << "nothing else went wrong";
    for (auto* g : {first, second}) {
      bool grass = false, bad = false;
      for (auto* child : g->transform().children()) {
        grass |= child->gameObject()->name == "GrassPatch";
        // Built props are recognised by their object's name, which is the prop type.
        bad |= child->gameObject()->name == c.prop["type"].get<std::string>();
      }
      EXPECT_TRUE(grass) << "the rest of the section is built";
      EXPECT_FALSE(bad) << "the bad prop is skipped: " << c.line;
    }
  }
}

// Six props, each wrong in its own way, on a road level at 0 up to x 10 that climbs to 2 and stays
// there. The Train at x 10.5 is therefore on the climb, and the Bird at 2.5 hangs half a unit
// above the road.
TEST(PropCheck, TheValidatorNamesTheSectionThePropAndWhatIsWrong) {
  nlohmann::json j = {{"id", "g90"},
                      {"difficulty", "noFail"},
                      {"distance", 30},
                      {"template",
                       {{"theme", "g"},
                        {"path", {{0, 0}, {3, 0}, {7, 0}, {10, 0}, {11, 1}, {12, 2}, {14, 2}, {20, 2}, {25, 2}, {30, 2}}},
                        {"props",
                         {{{"type", "Windmill"}, {"position", {20, 2}}},
                          {{"type", "Bird"}, {"position", {25, 2.5, 0}}},
                          {{"type", "Train"}, {"position", {10.5, 0.5}}},
                          {{"type", "Boost"}, {"position", {40, 2}}},
                          {{"type", "Loop"}, {"position", {22, 2, 1}}},
                          {{"type", "Car"}, {"position", {26, 2}}, {"fields", {{"vehicle", 7}}}}}}}}};
  std::string error;
  auto t = SectionTemplate::FromJson(j, &error);
  ASSERT_TRUE(t) << error;
  // The difficulty that counts is this argument; it is what makes the windmill a problem.
  auto problems = PropCatalog::Check(*t, LevelInfo::Difficulty::noFail);
  auto has = [&](const std::string& what) {
    for (const auto& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("section \"g90\": prop 0 \"Windmill\" at x 20: a windmill whose sails sweep the lane can end a ride, and this is a noFail section"));
  EXPECT_TRUE(has("prop 1 \"Bird\" at x 25: floats or sinks: its y is 2.5 but the road is at 2"));
  EXPECT_TRUE(has("prop 2 \"Train\" at x 10.5: needs level road within 2 of it"));
  EXPECT_TRUE(has("prop 3 \"Boost\" at x 40: lies outside the section"));
  EXPECT_TRUE(has("prop 4 \"Loop\" at x 22: must stand in the lane (z 0)"));
  EXPECT_TRUE(has("prop 5 \"Car\" at x 26: field \"vehicle\" must be a vehicle address"));
  // Most checks above match only from "prop" onwards, so this one makes sure every problem also
  // names the section.
  for (const auto& p : problems) EXPECT_EQ(p.rfind("section \"g90\": prop ", 0), 0u) << p;
  // On a failure, lists what the validator really said, to compare with the expected wording.
  if (HasFailure())
    for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
