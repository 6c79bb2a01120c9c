#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("pizza_prefs_" + name + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(PlayerPrefs, WritesNothingUntilSavedAndKeepsThePreviousFile) {
  fs::path dir = FreshDir("save");
  PlayerPrefs::SetDirectory(dir);
  PlayerPrefs::SetString("a", "1");
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetString("a", "2");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(Read(dir / "prefs.json.bak").find("\"1\""), std::string::npos);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("a"), "2");
  fs::remove_all(dir);
}

TEST(PlayerPrefs, AnUnreadableFileIsMovedAsideNeverOverwritten) {
  fs::path dir = FreshDir("bad");
  fs::create_directories(dir);
  { std::ofstream(dir / "prefs.json") << "{ this is not json"; }
  LogCapture log;
  PlayerPrefs::SetDirectory(dir);
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveData"));
  EXPECT_EQ(log.Count("Error - "), 1);
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.json.unreadable-") == 0)
      kept = Read(e.path()) == "{ this is not json";
  EXPECT_TRUE(kept);
  fs::remove_all(dir);
}
