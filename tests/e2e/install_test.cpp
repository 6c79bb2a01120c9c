// `cmake --install` into a fresh prefix, then the installed game started from elsewhere: it
// must find its content in <prefix>/share/pizza from its own location (not the source tree's
// folder compiled in), and the desktop entry and icons must be where a desktop looks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_pizza.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunResult;
using e2e::RunShell;

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Width and height from a PNG's header (0 x 0 when it is not a PNG).
std::pair<int, int> PngSize(const fs::path& p) {
  std::string b = ReadFile(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {be(16), be(20)};
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    // A prefix with a space in it: paths must be quoted all the way through.
    root_ = fs::path(PIZZA_BUILD_DIR) / ("install-test-" + std::to_string(::getpid()));
    prefix_ = root_ / "my prefix";
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_, prefix_;
};

TEST_F(Install, TheInstalledGameRunsFromItsPrefix) {
  RunResult install = RunShell("'" + std::string(PIZZA_CMAKE) + "' --install '" + PIZZA_BUILD_DIR + "' --prefix '" +
                      prefix_.string() + "' 2>&1");
  ASSERT_EQ(install.exitCode, 0) << install.out;

  fs::path bin = prefix_ / "bin" / "pizza";
  ASSERT_TRUE(fs::is_regular_file(bin)) << install.out;
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/pizza/tuning/bike.json"));
  EXPECT_TRUE(fs::is_directory(prefix_ / "share/pizza/ui"));
  EXPECT_TRUE(fs::is_directory(prefix_ / "share/pizza/sections"));
  for (int size : {64, 128, 256, 512}) {
    fs::path icon = prefix_ / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps/pizza.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  std::string entry = ReadFile(prefix_ / "share/applications/pizza.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=\"" + fs::absolute(bin).string() + "\""), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=pizza\n"), std::string::npos) << entry;

  // Started from another folder with no content override: a ride needs the sections, the
  // tuning and the templates, all from the prefix.
  fs::path save = root_ / "save";
  RunResult game = RunShell("cd '" + root_.string() + "' && env -u PIZZA_CONTENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                   bin.string() + "' --headless --save-dir '" + save.string() +
                   "' --order c3,ce --pizzas 2 --autopilot --seconds 4 --summary - 2>/dev/null");
  ASSERT_EQ(game.exitCode, 0) << game.out;
  auto summary = nlohmann::json::parse(game.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << game.out;
  EXPECT_EQ(fs::path(summary.value("content", "")), prefix_ / "share" / "pizza");
  EXPECT_EQ(summary.value("scene", ""), "Game");
  EXPECT_TRUE(summary.contains("ride")) << game.out;
}

}  // namespace
