#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <time.h>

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

namespace {
// The files in dir whose names start with prefix.
std::vector<fs::path> Named(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  return out;
}
}  // namespace

// Files a start cannot safely read: each is moved aside with one line, and the store starts
// empty at once (a FIFO used to block the start for ever, a deep value to overflow the stack,
// an endless device to read until memory ran out).
TEST(PlayerPrefs, FilesThatCannotBeReadSafelyAreMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"deep", [](const fs::path& f) {
         std::ofstream(f) << R"({"SaveData":"{}","x":)" << std::string(50000, '[') << std::string(50000, ']') << "}";
       }},
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
      {"huge", [](const fs::path& f) {
         std::ofstream(f) << R"({"SaveData":"{}","pad":")" << std::string(9u << 20, 'x') << "\"}";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = FreshDir(std::string("unsafe_") + c.name);
    fs::create_directories(dir);
    c.make(dir / "prefs.json");
    LogCapture log;
    PlayerPrefs::SetDirectory(dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("SaveData"));
    EXPECT_EQ(log.Count("Error - PlayerPrefs: "), 1);
    EXPECT_EQ(Named(dir, "prefs.json.unreadable-").size(), 1u);
    // The game goes on: the next save writes a fresh store beside what was kept.
    PlayerPrefs::SetString("SaveData", "{}");
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("SaveData"), "{}");
    fs::remove_all(dir);
  }
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
}

TEST(PlayerPrefs, ARepeatedKeyKeepsItsLastValueAndIsReportedOnce) {
  fs::path dir = FreshDir("dup");
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << R"({"SaveData":"{\"money\":999}","a":"1","SaveData":"{\"money\":0}",)"
                                       R"("a":"2","SaveData":"{}"})";
  LogCapture log;
  PlayerPrefs::SetDirectory(dir);
  EXPECT_EQ(PlayerPrefs::GetString("SaveData"), "{}");
  EXPECT_EQ(PlayerPrefs::GetString("a"), "2");
  ASSERT_EQ(log.Count("more than once"), 1);
  EXPECT_TRUE(log.Contains("\"SaveData\", \"a\""));
  // Nothing was moved aside: the file is readable.
  EXPECT_TRUE(Named(dir, "prefs.json.unreadable-").empty());
  // The values passed over outlive any number of saves (the backup keeps only the last file).
  const std::string original = Read(dir / "prefs.json");
  for (int i = 0; i < 3; ++i) {
    PlayerPrefs::SetString("SaveData", "{\"money\":" + std::to_string(i) + "}");
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  auto kept = Named(dir, "prefs.json.duplicates-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Read(kept[0]), original);
  EXPECT_TRUE(log.Contains("kept as"));
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}

TEST(PlayerPrefs, TheSavedTextIsOneSortedObjectThatReadsBack) {
  fs::path dir = FreshDir("text");
  PlayerPrefs::SetDirectory(dir);
  PlayerPrefs::SetString("b", "two\n\"quoted\"");
  PlayerPrefs::SetString("a", "1");
  PlayerPrefs::SetString("\xc3\xa9", "\xe2\x80\x99");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Read(dir / "prefs.json"), "{\n  \"a\": \"1\",\n  \"b\": \"two\\n\\\"quoted\\\"\",\n  \"\xc3\xa9\": \"\xe2\x80\x99\"\n}\n");
  // Bytes that are not UTF-8 cannot be JSON text: the save still happens, and says so.
  LogCapture log;
  PlayerPrefs::SetString("bad", "a\xff");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(log.Count("is not UTF-8"), 1);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("bad"), "a\xef\xbf\xbd");
  EXPECT_EQ(PlayerPrefs::GetString("b"), "two\n\"quoted\"");
  // An emptied store is an empty object.
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Read(dir / "prefs.json"), "{}\n");
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}

TEST(PlayerPrefs, TemporariesOfAnInterruptedSaveAreRemovedAtStart) {
  fs::path dir = FreshDir("stale");
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << R"({"SaveData":"{\"money\":5}"})";
  std::ofstream(dir / "prefs.json.tmp") << R"({"SaveData":"{\"mon)";  // torn
  std::ofstream(dir / "prefs.json.bak.tmp") << R"({"Save)";
  PlayerPrefs::SetDirectory(dir);
  EXPECT_EQ(PlayerPrefs::GetString("SaveData"), "{\"money\":5}");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}

// The backup is the previous file, whole; when its place is taken by a directory it goes
// elsewhere, and when it cannot be kept at all the save still happens and says so once.
TEST(PlayerPrefs, TheBackupIsKeptElsewhereOrReportedOnceWhenItsPlaceIsTaken) {
  fs::path dir = FreshDir("bakdir");
  fs::create_directories(dir / "prefs.json.bak" / "x");
  PlayerPrefs::SetDirectory(dir);
  LogCapture log;
  for (const char* v : {"1", "2", "3"}) {
    PlayerPrefs::SetString("a", v);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_EQ(Read(dir / "prefs.json.backup"), "{\n  \"a\": \"2\"\n}\n");
  EXPECT_EQ(log.Count("prefs.json.bak is a directory"), 1);

  fs::remove(dir / "prefs.json.backup");
  fs::create_directories(dir / "prefs.json.backup" / "y");
  log.Clear();
  for (const char* v : {"4", "5"}) {
    PlayerPrefs::SetString("a", v);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_EQ(log.Count("without a backup"), 1);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("a"), "5");
  EXPECT_TRUE(Named(dir, "prefs.json.bak.tmp").empty());
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}

TEST(PlayerPrefs, PeekingReadsTheFileWithoutLoadingOrMovingIt) {
  fs::path dir = FreshDir("peek");
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json") << R"({"SaveData":"{\"money\":7}"})";
  PlayerPrefs::SetDirectory(dir);
  EXPECT_EQ(PlayerPrefs::PeekString("SaveData"), "{\"money\":7}");
  EXPECT_EQ(PlayerPrefs::PeekString("other"), std::nullopt);
  std::ofstream(dir / "prefs.json") << "{ broken";
  PlayerPrefs::Reload();
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::PeekString("SaveData"), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(Named(dir, "prefs.json.unreadable-").empty());
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}

namespace {
double ThreadCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

// A store of 100,000 keys once took 9.9 s to save: each key was inserted into an ordered
// object by a linear search. Timed in this thread's CPU time, so that a busy machine or a slow
// disk (the save syncs) does not count; linear, it is a small fraction of the bound even under
// the sanitizers.
TEST(PlayerPrefs, SavingAHundredThousandKeysIsLinear) {
  fs::path dir = FreshDir("many");
  PlayerPrefs::SetDirectory(dir);
  const int kKeys = 100000;
  for (int i = 0; i < kKeys; ++i) PlayerPrefs::SetString("key" + std::to_string(i), "value " + std::to_string(i));
  double start = ThreadCpuSeconds();
  ASSERT_TRUE(PlayerPrefs::Save());
  double seconds = ThreadCpuSeconds() - start;
  EXPECT_LT(seconds, 2.0);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("key0"), "value 0");
  EXPECT_EQ(PlayerPrefs::GetString("key99999"), "value 99999");
  PlayerPrefs::SetDirectory(PlayerPrefs::DefaultDirectory());
  fs::remove_all(dir);
}
