#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Keep test output readable; tests that care capture the log themselves.
  platform::Debug::SetTerminalEcho(std::getenv("PIZZA_TEST_LOG") != nullptr);
  // Tests never touch the player's real save: anything that saves without choosing a
  // directory lands in a scratch one that is removed afterwards.
  // The default directory follows XDG_DATA_HOME, so fixtures that "restore the default"
  // stay in the scratch folder too.
  auto scratch = std::filesystem::temp_directory_path() / ("pizza-tests-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  platform::PlayerPrefs::SetDirectory(platform::PlayerPrefs::DefaultDirectory());
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return result;
}
