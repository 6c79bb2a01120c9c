// The section table: lookups, random picks, loading from content and the content's checks.
#include "game/data/level_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_test_env.h"
#include "game/data/section_validator.h"
#include "platform/core/debug.h"

namespace {
using game::LevelInfo;
using game::SectionValidator;
using D = LevelInfo::Difficulty;

// Each test works on a profile and section table that the base fixture has just reset. Some
// replace the table through SetLevelInfos, others point the content root at a temporary folder and
// reload. Both changes are undone by the base TearDown, so tests may leave the table as they like.
class LevelInfoTest : public game_test::DataTest {};

TEST_F(LevelInfoTest, LookupOfAMissingIdIsLoggedAndFails) {
  EXPECT_EQ(LevelInfo::GetLevelInfo("c7").id, "c7");
  platform::LogCapture log;
  EXPECT_THROW(LevelInfo::GetLevelInfo("q99"), std::out_of_range);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Error - couldn't find level info with id q99");
}

TEST_F(LevelInfoTest, RandomPieceDrawsThemeAndDifficultyUniformly) {
  // For theme 'c' the easy pool is c1 and c2, and noFail adds c3. The "ce", "g1" and "w1" rows are
  // decoys: they match the theme or the difficulty but not both, or are never drawable.
  LevelInfo::SetLevelInfos({
      {"c1", D::easy, 10}, {"c2", D::easy, 10}, {"c3", D::noFail, 10}, {"c4", D::medium, 10},
      {"ce", D::none, 10}, {"g1", D::easy, 10}, {"w1", D::hard, 10},
  });
  std::map<std::string, int> easy, easyOrNoFail;
  for (int i = 0; i < 3000; ++i) {
    ++easy[LevelInfo::GetRandomPiece(D::easy, 'c', false).id];
    ++easyOrNoFail[LevelInfo::GetRandomPiece(D::easy, 'c', true).id];
  }
  // The map sizes prove that no decoy was drawn. With two candidates each id is due 3000 / 2 =
  // 1500 times, with three 3000 / 3 = 1000. The tolerances are over four standard deviations wide.
  EXPECT_EQ(easy.size(), 2u);
  EXPECT_NEAR(easy["c1"], 1500, 150);
  EXPECT_EQ(easyOrNoFail.size(), 3u);
  EXPECT_NEAR(easyOrNoFail["c3"], 1000, 120);
  // noFail only stands in for easy.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(LevelInfo::GetRandomPiece(D::medium, 'c', true).id, "c4");
  EXPECT_EQ(LevelInfo::GetRandomPiece(D::hard, 'w', true).id, "w1");
  // The flag does not rescue an empty pool: 'c' has no hard row here, so the draw throws instead
  // of falling back to another difficulty.
  EXPECT_THROW(LevelInfo::GetRandomPiece(D::hard, 'c', true), std::runtime_error);
}

TEST_F(LevelInfoTest, TableLoadsRecordsAndSkipsBrokenFilesWithAMessage) {
  auto root = game_test::FreshTempDir("content");
  std::filesystem::create_directories(root / "sections");
  // The stream is a temporary, so it is closed and flushed at the end of the statement, before the
  // table is read.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(root / "sections" / name) << text;
  };
  // The extra "template" key must not disturb the record. Of the others, a2 is cut off in the
  // middle of the JSON, a3 parses but names no known difficulty, and notes.txt is not a section at
  // all.
  write("a1.json", R"({"id":"a1","difficulty":"hard","distance":42.5,"template":{"path":[]}})");
  write("a2.json", R"({"id":"a2","difficulty":"medium",)");
  write("a3.json", R"({"id":"a3","difficulty":"impossible","distance":5})");
  write("a4.json", R"({"id":"a4","difficulty":"noFail","distance":7})");
  write("notes.txt", "not a section");
  platform::Resources::SetContentRoot(root);
  LevelInfo::Reload();

  // The capture can start after Reload because the files are read on the first levelInfos() call,
  // which is where the skip messages appear.
  platform::LogCapture log;
  const auto& infos = LevelInfo::levelInfos();
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].id, "a1");
  EXPECT_EQ(infos[0].difficulty, D::hard);
  EXPECT_FLOAT_EQ(infos[0].distance, 42.5f);
  EXPECT_EQ(infos[1].id, "a4");
  EXPECT_EQ(infos[1].difficulty, D::noFail);
  EXPECT_EQ(log.Count("Error - level section skipped: sections/a2.json"), 1);
  EXPECT_EQ(log.Count("Error - level section skipped: sections/a3.json: unknown difficulty \"impossible\""), 1);
  std::filesystem::remove_all(root);
}

// Enough files to be read on several threads: the table and the messages still come in
// file order, broken files anywhere among them.
TEST_F(LevelInfoTest, AManyFileTableKeepsTheFileOrder) {
  auto root = game_test::FreshTempDir("content");
  std::filesystem::create_directories(root / "sections");
  std::vector<std::string> expectIds, expectSkipped;
  for (int i = 0; i < 45; ++i) {
    // Zero padding makes name order equal to numeric order, and keeps each id three characters
    // long, which the extraction of skipped ids below depends on.
    std::string id = std::string("b") + (i < 10 ? "0" : "") + std::to_string(i);
    // Breaks files 3, 10, 17, 24, 31 and 38, leaving 39 good ones. A broken file lacks its
    // distance and closing brace, so it fails to parse.
    bool broken = i % 7 == 3;
    std::ofstream(root / "sections" / (id + ".json"))
        << (broken ? R"({"id":")" + id + R"(","difficulty":"easy")"
                   : R"({"id":")" + id + R"(","difficulty":"easy","distance":)" + std::to_string(i + 1) + "}");
    (broken ? expectSkipped : expectIds).push_back(id);
  }
  platform::Resources::SetContentRoot(root);
  LevelInfo::Reload();
  platform::LogCapture log;
  const auto& infos = LevelInfo::levelInfos();
  std::vector<std::string> ids;
  for (auto& info : infos) {
    ids.push_back(info.id);
    // The distance is tied to the id, so a record paired with another file's data would show:
    // "b07" gives 7 + 1 = 8.
    EXPECT_FLOAT_EQ(info.distance, std::stof(info.id.substr(1)) + 1) << info.id;
  }
  EXPECT_EQ(ids, expectIds);
  std::vector<std::string> skipped;
  // The searched text is 18 characters long, so the id starts at that offset from the match.
  for (auto& line : log.lines())
    if (auto at = line.text.find("skipped: sections/"); at != std::string::npos)
      skipped.push_back(line.text.substr(at + 18, 3));
  EXPECT_EQ(skipped, expectSkipped);
  std::filesystem::remove_all(root);
}

TEST_F(LevelInfoTest, ShippedSectionsPassTheValidator) {
  auto report = SectionValidator::ValidateContent();
  // Turns every reported problem into a failure of its own, so one run lists them all.
  for (auto& p : report.problems) ADD_FAILURE() << p;
  EXPECT_GT(report.sectionCount, 60u);
  EXPECT_EQ(report.sectionCount, LevelInfo::levelInfos().size());
}

TEST_F(LevelInfoTest, ValidatorFindsEachKindOfProblem) {
  // A table that passes, built from the shipped one, then spoiled one way at a time.
  const std::vector<LevelInfo> good = LevelInfo::levelInfos();
  // The baseline must be free of problems, otherwise a message expected below could come from the
  // shipped table and not from the change. Each case then spoils a fresh copy.
  ASSERT_TRUE(SectionValidator::Validate(good).empty());
  auto with = [&](auto change) {
    auto t = good;
    change(t);
    return SectionValidator::Validate(t);
  };
  // The result is dereferenced without an end check, so the id must be in the table. It refers
  // into the copy being spoiled, so assigning to it changes that copy.
  auto find = [](std::vector<LevelInfo>& t, const std::string& id) -> LevelInfo& {
    return *std::find_if(t.begin(), t.end(), [&](auto& i) { return i.id == id; });
  };
  auto mentions = [](const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](auto& p) { return p.find(text) != std::string::npos; });
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<LevelInfo>&)> change;
    const char* expected;
  };
  // Each row makes one change and names a fragment of the message it must cause; other problems
  // may be reported beside it. In the last row, 25 for "s0" plus 56 plus 25 for "ce" minus 15
  // gives 91, just past the 90 a new player can reach.
  const std::vector<Case> cases = {
      {"duplicate", [](auto& t) { t.push_back({"c7", D::easy, 20}); }, "duplicate id \"c7\""},
      {"zero distance", [&](auto& t) { find(t, "g3").distance = 0; }, "\"g3\": distance must be positive"},
      {"negative distance", [&](auto& t) { find(t, "g3").distance = -4; }, "\"g3\": distance must be positive"},
      {"unknown difficulty", [&](auto& t) { find(t, "g3").difficulty = static_cast<D>(9); }, "unknown difficulty"},
      {"missing preset", [](auto& t) { std::erase_if(t, [](auto& i) { return i.id == "w14"; }); },
       "missing required section \"w14\""},
      {"missing transition", [](auto& t) { std::erase_if(t, [](auto& i) { return i.id == "g2w"; }); },
       "missing required section \"g2w\""},
      {"missing start", [](auto& t) { std::erase_if(t, [](auto& i) { return i.id == "s0"; }); },
       "missing required section \"s0\""},
      {"drawable end", [&](auto& t) { find(t, "ge").difficulty = D::easy; }, "\"ge\": end and transition"},
      {"bad id", [](auto& t) { t.push_back({"x12", D::easy, 20}); }, "\"x12\": an id is"},
      {"too few hard", [](auto& t) {
         std::erase_if(t, [](auto& i) { return i.id[0] == 'w' && i.difficulty == D::hard; });
       }, "theme 'w' has 0 hard sections"},
      {"preset too long", [&](auto& t) { find(t, "c16").distance = 56; }, "road \"c16\", \"ce\""},
  };
  for (const auto& c : cases) {
    auto problems = with(c.change);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.what;
  }
}

TEST_F(LevelInfoTest, ValidatorToolReportsAndExits) {
  const std::string tool = std::string(PIZZA_BUILD_DIR) + "/validate_sections";
  // The tool is a separate program, so a build without it skips this test instead of failing it.
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "validate_sections is not built";
  EXPECT_EQ(std::system((tool + " > /dev/null 2>&1").c_str()), 0);
  auto root = game_test::FreshTempDir("badcontent");
  std::filesystem::create_directories(root / "sections");
  // The record's id disagrees with its file name, and the folder has none of the other required
  // sections. The tool takes the folder as its argument and must exit with a non-zero status.
  std::ofstream(root / "sections" / "s0.json") << R"({"id":"s1","difficulty":"none","distance":25})";
  EXPECT_NE(std::system((tool + " " + root.string() + " > /dev/null 2>&1").c_str()), 0);
  std::filesystem::remove_all(root);
}

}  // namespace
