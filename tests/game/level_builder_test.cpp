// The level builder: loading a level's templates (in any completion order), placing sections
// at (-13, 0, 0) and then at each predecessor's end, removing them behind the rider, the
// level length, time standing still while loading, and the way out when a template is
// missing or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "game/data/orders.h"
#include "game/game_app.h"
#include "game/data/save_data_order.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/loading_road.h"
#include "game/ride/road/section_template.h"
#include "platform/assets/addressables.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_template.h"
#include "support/frame_driver.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"

using game::LevelBuilder;
using game::SectionTemplate;

namespace {

// A flat-then-sloped test road of the given length whose end lies `rise` above its start.
std::shared_ptr<SectionTemplate> Road(const std::string& id, float distance, float rise) {
  // Four points make the smallest valid path, as the loader wants 3n + 1 of them. Road("c2", 15,
  // -2) gives (0, 0), (5, 0), (10, -2), (15, -2).
  nlohmann::json j = {{"id", id},
                      {"difficulty", "none"},
                      {"distance", distance},
                      {"template",
                       {{"theme", "c"},
                        {"path", {{0, 0}, {distance / 3, 0}, {2 * distance / 3, rise}, {distance, rise}}}}}};
  if (id == "s0") j["template"]["startLine"] = 13;
  std::string error;
  auto t = SectionTemplate::FromJson(j, &error, id);
  EXPECT_TRUE(t) << error;
  return t;
}

// Replaces the real loading with a queue the test controls. LoadSectionPrefabs calls the hook set
// in SetUp, which only stores the id and its callback in pending; Complete or CompleteAll answers
// later from roads. A test can so choose the order of completions, hold them back, or ask for an
// id that roads lacks to get a failure.
class LevelBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetContentRoot({});
    // The builder's loading state is static and would otherwise carry over from one test to the
    // next.
    LevelBuilder::ResetLoadState();
    game::Orders::currentOrder.reset();
    roads["s0"] = Road("s0", 25, 0);
    roads["c1"] = Road("c1", 10, 1);
    roads["c2"] = Road("c2", 15, -2);
    // Loads wait here until the test completes them.
    LevelBuilder::SetLoadRequest([this](const std::string& id, std::function<void(game::SectionTemplateLoad)> done) {
      pending.push_back({id, std::move(done)});
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    LevelBuilder::SetLoadRequest({});
    LevelBuilder::ResetLoadState();
    game::Orders::currentOrder.reset();
    // A builder that is still waiting leaves the time scale at 0, which would freeze game time for
    // the next test.
    platform::Time::SetTimeScale(1.0f);
  }

  // Answers load i but leaves it in pending, so the indexes of the others stay valid. An id
  // without an entry in roads gets an error and no section.
  void Complete(size_t i) {
    game::SectionTemplateLoad r;
    auto it = roads.find(pending.at(i).first);
    if (it != roads.end()) r.section = it->second;
    else r.error = "section \"" + pending[i].first + "\": no file sections/" + pending[i].first + ".json";
    pending.at(i).second(std::move(r));
  }
  // Answers everything in pending, including loads already answered through Complete, so a test
  // uses one or the other for a batch.
  void CompleteAll() {
    for (size_t i = 0; i < pending.size(); ++i) Complete(i);
    pending.clear();
  }

  LevelBuilder* MakeBuilder() {
    auto* g = platform::GameObject::Create("Level Builder");
    auto* b = g->AddComponent<LevelBuilder>();
    // Reads riderX at each call, so a test moves the rider just by setting the field.
    b->riderPosition = [this] { return glm::vec3(riderX, 0, 0); };
    canvas = platform::GameObject::Create("Canvas");
    b->canvas = canvas;
    return b;
  }
  glm::vec3 PositionOf(const LevelBuilder::Section& s) { return s.gameObject->transform().position(); }

  testing_support::FrameDriver driver;
  std::map<std::string, std::shared_ptr<SectionTemplate>> roads;
  // Loads asked for and not yet cleared, in request order, each with the callback that delivers
  // its result.
  std::vector<std::pair<std::string, std::function<void(game::SectionTemplateLoad)>>> pending;
  float riderX = 0.0f;
  platform::GameObject* canvas = nullptr;
};

TEST_F(LevelBuilderTest, CompletionsInAnyOrderFillTheirOwnSlotsAndTheFlagClearsAfterTheLast) {
  platform::LogCapture log;
  LevelBuilder::LoadSectionPrefabs({"s0", "c1", "c2"});
  ASSERT_EQ(pending.size(), 3u) << "every load starts at once";
  EXPECT_TRUE(LevelBuilder::loadingSectionPrefabs);
  // The list has its full size from the start, with empty slots, so a late completion can't shift
  // the others.
  ASSERT_EQ(LevelBuilder::sectionPrefabs.size(), 3u);

  // The last slot first, then the first: slot 1 stays empty and the flag must stay set.
  for (size_t i : {2u, 0u}) {
    Complete(i);
    EXPECT_TRUE(LevelBuilder::loadingSectionPrefabs);
  }
  EXPECT_EQ(LevelBuilder::sectionPrefabs[2], roads["c2"]);
  EXPECT_EQ(LevelBuilder::sectionPrefabs[0], roads["s0"]);
  EXPECT_FALSE(LevelBuilder::sectionPrefabs[1]);
  EXPECT_FALSE(log.Contains("Finished loading sections in "));
  Complete(1);
  EXPECT_FALSE(LevelBuilder::loadingSectionPrefabs);
  EXPECT_EQ(LevelBuilder::sectionPrefabs[1], roads["c1"]);

  std::vector<std::string> setting;
  for (const auto& l : log.lines())
    if (l.text.rfind("Setting section prefabs ", 0) == 0) setting.push_back(l.text);
  // The log follows the order of completion, 2, 0, 1, while each index still names the slot from
  // the request.
  EXPECT_EQ(setting, (std::vector<std::string>{"Setting section prefabs 2 as c2", "Setting section prefabs 0 as s0",
                                               "Setting section prefabs 1 as c1"}));
  EXPECT_EQ(log.Count("Finished loading sections in "), 1);
  EXPECT_TRUE(log.lines().back().text.find("ms") != std::string::npos);
}

TEST_F(LevelBuilderTest, ACompletionOfAReplacedLoadIsDropped) {
  LevelBuilder::LoadSectionPrefabs({"s0", "c1"});
  // Keeps the first load's callbacks, to be called after the second load has taken over the slots.
  auto stale = pending;
  pending.clear();
  LevelBuilder::LoadSectionPrefabs({"s0", "c2"});
  // Both old answers arrive while the new load waits. The old c1 belongs to slot 1, where c2 is
  // now expected, so accepting it would put the wrong road into the level.
  for (auto& p : stale) p.second({roads[p.first], ""});
  EXPECT_TRUE(LevelBuilder::loadingSectionPrefabs);
  EXPECT_FALSE(LevelBuilder::sectionPrefabs[1]);
  CompleteAll();
  EXPECT_EQ(LevelBuilder::sectionPrefabs[1], roads["c2"]);
}

TEST_F(LevelBuilderTest, LevelLengthIsFiveWhileLoadingThenTheExtentsMinusFive) {
  LevelBuilder* b = MakeBuilder();
  LevelBuilder::LoadSectionPrefabs({"s0", "c1", "c2"});
  // The length is a fixed 5 until the last template is in; two of three being there makes no
  // difference.
  EXPECT_FLOAT_EQ(b->totalLevelLength(), 5.0f);
  Complete(0);
  Complete(1);
  EXPECT_FLOAT_EQ(b->totalLevelLength(), 5.0f);
  Complete(2);
  // 25 + 10 + 15 is 50, less 5 gives 45.
  EXPECT_NEAR(b->totalLevelLength(), 25 + 10 + 15 - 5.0f, 1e-4f);
  EXPECT_NEAR(LevelBuilder::PathLength(roads["c2"]->vertices), 15.0f, 1e-4f);
  // Only the x extent counts: from 2 to 9 is 7, however far y goes up and down between.
  EXPECT_FLOAT_EQ(LevelBuilder::PathLength(std::vector<glm::vec3>{{2, 0, 0}, {5, 9, 0}, {9, -1, 0}}), 7.0f);
}

TEST_F(LevelBuilderTest, PlacesAtMinus13ThenAtEachEndAndRemovesBehindTheRider) {
  LevelBuilder::LoadSectionPrefabs({"s0", "c1", "c2"});
  CompleteAll();
  platform::LogCapture log;
  LevelBuilder* b = MakeBuilder();
  // Templates being loaded is not enough; the first section is placed during the builder's first
  // frame.
  EXPECT_FALSE(b->firstSectionLoaded());
  driver.Frame();
  ASSERT_EQ(b->sections.size(), 1u);
  EXPECT_TRUE(b->firstSectionLoaded());
  // s0 is 25 long, so from -13 it ends at 12. The positions further down build on this: c1 runs
  // from 12 to 22 and rises by 1, c2 from 22 to 37 and falls by 2.
  EXPECT_EQ(PositionOf(b->sections[0]), glm::vec3(-13, 0, 0));
  EXPECT_TRUE(log.Contains("Loading section 0(s0)"));

  // The rider at 0 is within 20 of s0's end (12): the next goes on at once, one per frame.
  driver.Frame();
  ASSERT_EQ(b->sections.size(), 2u);
  EXPECT_NEAR(glm::distance(PositionOf(b->sections[1]), glm::vec3(12, 0, 0)), 0.0f, 1e-4f);
  EXPECT_TRUE(log.Contains("Loading section 1(c1)"));
  driver.Frame();
  EXPECT_EQ(b->sections.size(), 2u) << "the road's end (22) is more than 20 ahead";

  // From 2.5 the road's end at 22 is 19.5 ahead, just inside the 20 that lets the next section go
  // on.
  riderX = 2.5f;
  driver.Frame();
  ASSERT_EQ(b->sections.size(), 3u);
  EXPECT_NEAR(glm::distance(PositionOf(b->sections[2]), glm::vec3(22, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(b->GetFurthestPathPoint(b->sections[2]), glm::vec3(37, -1, 0)), 0.0f, 1e-4f);

  // Past the last id nothing more is placed.
  riderX = 31.9f;
  driver.Frame();
  EXPECT_EQ(b->sectionsLoaded, 3);
  EXPECT_EQ(b->sections.size(), 3u) << "s0 ends at 12; not yet 20 behind";
  // Now s0's end at 12 is 20.1 behind the rider; at 31.9 it was 19.9.
  riderX = 32.1f;
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  platform::Ref<platform::GameObject> first = b->sections[0].gameObject;
  driver.Frame();
  EXPECT_EQ(b->sections.size(), 2u);
  EXPECT_FALSE(first) << "destroyed at the end of the frame";
  // Both remaining ends, 22 and 37, are far behind, yet they go in separate frames.
  riderX = 100.0f;
  driver.Frame();
  EXPECT_EQ(b->sections.size(), 1u) << "at most one removal per frame";
  driver.Frame();
  driver.Frame();
  EXPECT_TRUE(b->sections.empty());
  driver.Frame();
  // An emptied road doesn't start over: the count of sections placed stays at 3.
  EXPECT_EQ(b->sectionsLoaded, 3);
}

TEST_F(LevelBuilderTest, TheStartSectionAlonePlacesOneSection) {
  LevelBuilder::LoadSectionPrefabs({"s0"});
  CompleteAll();
  LevelBuilder* b = MakeBuilder();
  driver.Frames(3);
  // The end at 12 is only 1 ahead, well within placing range, but there is no second id to place.
  riderX = 11.0f;
  driver.Frames(3);
  EXPECT_EQ(b->sectionsLoaded, 1);
  ASSERT_EQ(b->sections.size(), 1u);
  EXPECT_NEAR(b->GetFurthestPathPoint(b->sections[0]).x, 12.0f, 1e-4f);
}

TEST_F(LevelBuilderTest, TimeStandsStillAndTheCanvasHidesUntilTheFrameAfterLoading) {
  auto order = std::make_shared<game::SaveData::Order>();
  // The order names its pieces without s0. The load below puts s0 in front of them, which is the
  // list the builder expects, so it waits for that load instead of starting another.
  order->levelPieceIds = {"c1", "c2"};
  game::Orders::currentOrder = order;
  LevelBuilder::LoadSectionPrefabs({"s0", "c1", "c2"});
  LevelBuilder* b = MakeBuilder();
  for (int i = 0; i < 5; ++i) {
    driver.Frame();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "frame " << i;
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(b->sections.empty());
  }
  EXPECT_EQ(pending.size(), 3u) << "the builder does not load again what is already loading";
  CompleteAll();
  // The completions alone don't start the clock; the builder does that in its next frame, together
  // with the canvas and the first section.
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  driver.Frame();
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_EQ(b->sections.size(), 1u);
}

// The spinner's window, or nullptr while it is not showing.
platform::GameObject* SpinnerWindow() {
  // The spinner object can exist before its window does, so a null result covers both no spinner
  // and one still waiting out its delay.
  platform::GameObject* g = platform::GameObject::Find("Loading Road");
  auto* spinner = g ? g->GetComponent<game::LoadingRoad>() : nullptr;
  return spinner ? spinner->window() : nullptr;
}

TEST_F(LevelBuilderTest, ASlowRoadShowsTheLoadingSpinnerAfterAThirdOfASecondUntilItIsThere) {
  LevelBuilder::LoadSectionPrefabs({"s0", "c1"});
  MakeBuilder();
  // 0.3 s of real time while game time stands still: 18 frames at 60 per second.
  driver.Frames(17);
  EXPECT_EQ(SpinnerWindow(), nullptr) << "a quick load never flashes it";
  // 17 frames are about 0.28 s and 19 are about 0.32 s, so the window appears between the two
  // checks.
  driver.Frames(2);
  platform::GameObject* w = SpinnerWindow();
  ASSERT_NE(w, nullptr);
  auto texts = platform::UiTemplate::Texts(w);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0]->text, "Loading road\u2026");
  // The ring turns in real time though the game's clock is stopped.
  platform::Transform* ring = w->transform().Find("Panel/Ring");
  ASSERT_NE(ring, nullptr);
  glm::quat before = ring->localRotation();
  driver.Frames(10);
  // The dot product of two equal rotations is 1 or -1, because q and -q turn alike; hence the abs.
  // A clear gap to 1 means the ring has turned.
  EXPECT_GT(1.0f - std::abs(glm::dot(before, ring->localRotation())), 1e-3f) << "the ring spins";
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);

  platform::Ref<platform::GameObject> shown(w);
  CompleteAll();
  driver.Frames(2);
  EXPECT_FALSE(shown) << "gone with the road";
  EXPECT_EQ(platform::GameObject::Find("Loading Road"), nullptr);
}

TEST_F(LevelBuilderTest, ALoadThatFailsTakesTheSpinnerAwayForItsMessage) {
  platform::SceneManager::Register(game::DefaultFirstScene(), [] {});
  LevelBuilder::LoadSectionPrefabs({"s0", "c404"});
  MakeBuilder();
  // Half a second of real time, beyond the 0.3 s delay, so the spinner is up before the load
  // fails.
  driver.Frames(30);
  platform::Ref<platform::GameObject> shown(SpinnerWindow());
  ASSERT_TRUE(shown);
  CompleteAll();
  driver.Frames(2);
  EXPECT_FALSE(shown);
}

TEST_F(LevelBuilderTest, ASecondRideOfTheSameOrderStartsAtOnce) {
  auto order = std::make_shared<game::SaveData::Order>();
  order->levelPieceIds = {"c1"};
  game::Orders::currentOrder = order;
  LevelBuilder::LoadSectionPrefabs({"s0", "c1"});
  CompleteAll();
  for (int ride = 0; ride < 2; ++ride) {
    // A fresh scene for each ride removes the previous builder, while the static templates stay
    // loaded. The second ride must find them matching its order and ask for nothing.
    platform::SceneManager::LoadSceneNow("Test");
    LevelBuilder* b = MakeBuilder();
    driver.Frame();
    EXPECT_TRUE(pending.empty()) << "ride " << ride << " loaded again";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "ride " << ride;
    EXPECT_EQ(b->sections.size(), 1u) << "ride " << ride;
    EXPECT_EQ(LevelBuilder::instance, b);
  }
}

TEST_F(LevelBuilderTest, ARideWithoutAnOrderLoadsTheStartItselfAndOneForAnotherRoadReloads) {
  LevelBuilder* b = MakeBuilder();
  driver.Frame();
  // Without an order only the start section is wanted, and the builder asks for it itself in its
  // first frame.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].first, "s0");
  EXPECT_EQ(LevelBuilder::sectionsToLoad, std::vector<std::string>{"s0"});
  CompleteAll();
  driver.Frame();
  EXPECT_EQ(b->sections.size(), 1u);

  // An accepted order whose road is not the one loaded: the ride asks for its own road.
  auto order = std::make_shared<game::SaveData::Order>();
  order->levelPieceIds = {"c2"};
  game::Orders::currentOrder = order;
  platform::SceneManager::LoadSceneNow("Test");
  MakeBuilder();
  driver.Frame();
  // CompleteAll emptied pending, so these two are new requests: s0 is asked for again along with
  // c2, as the whole list is replaced.
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(LevelBuilder::sectionsToLoad, (std::vector<std::string>{"s0", "c2"}));
}

// The same fixture under a second suite name, so the failure cases can be run and reported on
// their own.
class LevelBuilderFailure : public LevelBuilderTest {};

TEST_F(LevelBuilderFailure, AMissingTemplateIsReportedAndTheRideOffersTheWayBack) {
  platform::SceneManager::Register(game::DefaultFirstScene(), [] {});
  platform::LogCapture log;
  LevelBuilder::LoadSectionPrefabs({"s0", "c404"});
  LevelBuilder* b = MakeBuilder();
  driver.Frame();
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  CompleteAll();
  EXPECT_TRUE(LevelBuilder::loadFailed);
  // The flag stays set after a failure, which keeps the builder from placing a road with a hole in
  // it.
  EXPECT_TRUE(LevelBuilder::loadingSectionPrefabs) << "the level never counts as loaded";
  EXPECT_NE(LevelBuilder::loadError.find("c404"), std::string::npos) << LevelBuilder::loadError;
  EXPECT_TRUE(log.Contains("Error - section template 1 (c404) failed to load"));
  EXPECT_FALSE(log.Contains("Finished loading sections"));

  driver.Frames(3);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "time runs again for the message";
  EXPECT_TRUE(b->sections.empty());
  auto* m = Zenn::PopupManager::instance();
  ASSERT_TRUE(m);
  auto* popup = dynamic_cast<Zenn::Popups::SingleButtonNoTitle*>(m->currentPopup.get());
  ASSERT_TRUE(popup) << "the one-button message is showing";
  EXPECT_EQ(popup->message, LevelBuilder::kFailureMessage);
  driver.Frames(5);
  // The failed state lasts, and the builder keeps running frames in it; without a guard it would
  // queue the message again and again.
  EXPECT_EQ(Zenn::PopupManager::QueueCount<Zenn::Popups::SingleButtonNoTitle>(), 0) << "shown once";
  ASSERT_TRUE(popup->clickAction);
  popup->clickAction();
  // The way back takes some frames, so the loop waits for the scene name, with a limit so a
  // failure can't hang the test.
  for (int i = 0; i < 600 && platform::SceneManager::activeSceneName() != game::DefaultFirstScene(); ++i) driver.Frame();
  EXPECT_EQ(platform::SceneManager::activeSceneName(), game::DefaultFirstScene());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(LevelBuilderFailure, RealTemplatesLoadThroughAddressablesAndABrokenOneNamesItsProblem) {
  // Takes the fixture's hook away, so the requests go through Addressables to the real files.
  LevelBuilder::SetLoadRequest({});
  platform::Addressables::SetDeterministic(true);
  LevelBuilder* b = MakeBuilder();
  LevelBuilder::LoadSectionPrefabs({"s0", "c3", "ce"});
  for (int i = 0; i < 10 && LevelBuilder::loadingSectionPrefabs; ++i) driver.Frame();
  ASSERT_FALSE(LevelBuilder::loadingSectionPrefabs) << LevelBuilder::loadError;
  // 25 + 30 + 25 is 80, less 5 gives 75.
  EXPECT_NEAR(b->totalLevelLength(), 25 + 30 + 25 - 5.0f, 1e-3f);

  // A broken file in a content root of its own.
  auto root = std::filesystem::temp_directory_path() / ("pizza-broken-sections-" + std::to_string(getpid()));
  // The process id in the name keeps test runs side by side from sharing or deleting each other's
  // folder.
  std::filesystem::create_directories(root / "sections");
  {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it. Its path has three points, where 3n + 1 allows 1, 4, 7 and so on.
    std::ofstream(root / "sections" / "c77.json")
        << R"({"id": "c77", "difficulty": "easy", "distance": 20, "template": {"theme": "c", "path": [[0, 0], [5, 0], [10, 0]]}})";
  }
  platform::Resources::SetContentRoot(root);
  platform::LogCapture log;
  LevelBuilder::LoadSectionPrefabs({"c77"});
  for (int i = 0; i < 10 && !LevelBuilder::loadFailed; ++i) driver.Frame();
  // Everything global is put back before the ASSERT below, which returns at once when it fails and
  // would leave later tests reading from the deleted folder.
  platform::Resources::SetContentRoot({});
  std::filesystem::remove_all(root);
  platform::Addressables::SetDeterministic(false);
  ASSERT_TRUE(LevelBuilder::loadFailed);
  EXPECT_NE(LevelBuilder::loadError.find("section \"c77\""), std::string::npos) << LevelBuilder::loadError;
  EXPECT_NE(LevelBuilder::loadError.find("3n + 1"), std::string::npos) << LevelBuilder::loadError;
  EXPECT_TRUE(log.Contains("c77"));
}

}  // namespace
