// Where F12 puts its pictures: the player's pictures folder as the desktop names it (the
// environment, else xdg-user-dirs' file), the save folder when that folder is not there,
// and never over an earlier picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/render/desktop_screenshot.h"

using platform::DesktopScreenshot;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullptr, unsets) a variable for the scope of a test.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returns
  // may no longer be valid once the variable changes.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the caller's string must outlive the guard; the tests pass
  // literals.
  const char* name_;
  // Holds nothing when the variable was unset before, which differs from set but empty: the
  // destructor then unsets it instead of writing an empty value.
  std::optional<std::string> old_;
};

class DesktopScreenshotFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders;
    // SetUp still clears what an aborted run with the same id may have left.
    root_ = fs::temp_directory_path() / ("pizza_shots_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // Bilder is the only folder made under home, so a case naming $HOME/Pictures points at
    // nothing.
    fs::create_directories(root_ / "home" / "Bilder");
    fs::create_directories(root_ / "save");
    fs::create_directories(root_ / "elsewhere");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Puts the line after a comment and another folder's entry, so the reader has to get past both.
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before Folder looks.
  void WriteUserDirs(const std::string& line) {
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                       << line << "\n";
  }
  fs::path root_;
};

TEST_F(DesktopScreenshotFolder, ThePicturesFolderWhenItIsThereElseTheSaveFolder) {
  const fs::path home = root_ / "home", save = root_ / "save";
  struct Case {
    const char* what;
    std::optional<std::string> env;       // XDG_PICTURES_DIR
    std::optional<std::string> userDirs;  // its line in user-dirs.dirs
    fs::path expected;
  } cases[] = {
      {"named in the user-dirs file", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
      {"an absolute path there", std::nullopt, "  XDG_PICTURES_DIR=\"" + (root_ / "elsewhere").string() + "\"",
       root_ / "elsewhere"},
      {"the environment first", (root_ / "elsewhere").string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
       root_ / "elsewhere"},
      {"the environment naming a missing folder", (root_ / "gone").string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
       home / "Bilder"},
      {"the user-dirs file naming a missing folder", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Pictures\"", save},
      {"a commented-out line", std::nullopt, "# XDG_PICTURES_DIR=\"$HOME/Bilder\"", save},
      {"an empty value", std::nullopt, "XDG_PICTURES_DIR=\"\"", save},
      {"no user-dirs file", std::nullopt, std::nullopt, save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared each round, or the case without a user-dirs file would find the one written for the
    // case before it.
    fs::remove_all(root_ / "config");
    if (c.userDirs) WriteUserDirs(*c.userDirs);
    ScopedEnv h("HOME", home.c_str());
    // The path dies at the end of this statement, which is enough because setenv copies the value.
    ScopedEnv x("XDG_CONFIG_HOME", (root_ / "config").c_str());
    // A case without a value unsets the variable, so the settings of whoever runs the test cannot
    // decide the result.
    ScopedEnv p("XDG_PICTURES_DIR", c.env ? c.env->c_str() : nullptr);
    EXPECT_EQ(DesktopScreenshot::Folder(save), c.expected);
  }
}

TEST_F(DesktopScreenshotFolder, ANewPictureNeverReplacesAnEarlierOne) {
  const fs::path folder = root_ / "save";
  const std::time_t now = 1798200000;  // the same second for all three
  fs::path first = DesktopScreenshot::NewFile(folder, now);
  EXPECT_EQ(first.parent_path(), folder);
  EXPECT_EQ(first.extension(), ".png");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(first.filename().string().rfind("pizza-", 0), 0u) << first;
  // The file has to exist for its name to count as taken when the same second is asked for again.
  std::ofstream(first) << "x";
  fs::path second = DesktopScreenshot::NewFile(folder, now);
  EXPECT_NE(second, first);
  // The stem leaves out the extension, so the number goes before it: pizza-X.png is followed by
  // pizza-X-2.png.
  EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
  std::ofstream(second) << "x";
  EXPECT_EQ(DesktopScreenshot::NewFile(folder, now).stem().string(), first.stem().string() + "-3");
}

}  // namespace
