/*
 * Sends events through Analytics in half-second frames and checks both places they end up: one
 * line in the captured log and one JSON object per line in an events file. The file is read back
 * after CloseEventsFile, and reopening it must append rather than truncate. The last test gives
 * paths that cannot be opened and expects a refusal with a reason, while logging goes on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/services/analytics.h"
#include "support/frame_driver.h"

using namespace platform;
using nlohmann::json;

namespace {

// A line that is not valid JSON makes json::parse throw, so a blank or half-written line fails the
// test instead of being skipped. A file that cannot be opened gives an empty vector.
std::vector<json> ReadLines(const std::filesystem::path& p) {
  std::vector<json> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) out.push_back(json::parse(line));
  return out;
}

std::filesystem::path TempFile(const char* name) {
  auto p = std::filesystem::temp_directory_path() / (std::string("pizza_analytics_") + name);
  // The events file is appended to, so a leftover from an earlier run would upset the line counts.
  // Removing a file that is not there is no error.
  std::filesystem::remove(p);
  return p;
}

}  // namespace

TEST(Analytics, EachEventIsOneLogLineAndOneJsonLine) {
  testing_support::FrameDriver d(0.5f);
  auto path = TempFile("events.jsonl");
  ASSERT_TRUE(Analytics::SetEventsFile(path.string()));
  LogCapture log;
  d.Frames(3);
  Analytics::GameStarted("Order12");
  d.Frame();
  Analytics::GameFinished(true, 41.25);
  Analytics::GameFinished(false, 0);
  Analytics::ProgressionComplete("tutorial3");
  Analytics::CloseEventsFile();

  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0].text, "Analytics: game started, level Order12");
  EXPECT_EQ(log.lines()[1].text, "Analytics: game finished, success, score 41.25");
  EXPECT_EQ(log.lines()[2].text, "Analytics: game finished, failure, score 0");
  EXPECT_EQ(log.lines()[3].text, "Analytics: progression complete, tutorial3");

  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 4u);
  // Three frames of 0.5 s put the first event at time 1.5, frame 3; the one further frame puts the
  // rest at 2.0, frame 4.
  EXPECT_EQ(lines[0], (json{{"event", "gameStarted"}, {"level", "Order12"}, {"time", 1.5}, {"frame", 3}}));
  EXPECT_EQ(lines[1], (json{{"event", "gameFinished"}, {"success", true}, {"score", 41.25}, {"time", 2.0}, {"frame", 4}}));
  EXPECT_EQ(lines[2]["success"], false);
  EXPECT_EQ(lines[3], (json{{"event", "progressionComplete"}, {"name", "tutorial3"}, {"time", 2.0}, {"frame", 4}}));

  // Reopening appends; after closing, events reach the log only.
  ASSERT_TRUE(Analytics::SetEventsFile(path.string()));
  Analytics::ProgressionComplete("bruno1");
  Analytics::CloseEventsFile();
  Analytics::ProgressionComplete("bruno2");
  lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4]["name"], "bruno1");
  std::filesystem::remove(path);
}

TEST(Analytics, AnEventsFileThatCannotBeOpenedIsRefusedWithAReason) {
  auto dir = std::filesystem::temp_directory_path();
  // The three cases are a missing parent directory, a path that is itself a directory, and an
  // empty path.
  for (std::string bad : {(dir / "no_such_dir_for_pizza" / "events.jsonl").string(), dir.string(), std::string()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Analytics::SetEventsFile(bad));
    EXPECT_NE(Analytics::error().find("events file"), std::string::npos) << Analytics::error();
  }
  LogCapture log;
  Analytics::GameStarted("Order1");  // still logged, no crash
  EXPECT_EQ(log.Count("Analytics: game started"), 1);
}
