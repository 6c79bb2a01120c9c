// The files a run writes (--summary, --log, --screenshot, --events): a refused run leaves
// them as they were, a run whose writes fail leaves the old file whole and says so in one
// line with a non-zero exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_pizza.h"

namespace {
namespace fs = std::filesystem;

const std::string kEnv = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                         std::string(PIZZA_BUILD_DIR) + "/e2e-data'";

class OutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(PIZZA_BUILD_DIR) / ("outputs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const std::string& name, const std::string& content) {
    std::string path = (dir / name).string();
    std::ofstream(path) << content;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int LinesWith(const std::string& text, const std::string& what) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
    return n;
  }
  // Whatever is in dir beside the named files (temporaries left behind).
  std::vector<std::string> Others(std::initializer_list<std::string> names) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
      std::string n = e.path().filename().string();
      if (std::find(names.begin(), names.end(), n) == names.end()) out.push_back(n);
    }
    return out;
  }
  fs::path dir;
};

TEST_F(OutputsTest, ARefusedRunLeavesEveryOutputAsItWas) {
  const char* flags[] = {"--summary", "--log", "--screenshot", "--events"};
  const char* refusals[] = {"--scene nope", "--order nope", "--input /no/such.json", "--dt 1e-300"};
  for (const char* flag : flags)
    for (const char* refusal : refusals) {
      SCOPED_TRACE(std::string(flag) + " with " + refusal);
      std::string f = File("out", "x\n");
      auto r = e2e::RunPizza(std::string("--frames 1 ") + flag + " " + f + " " + refusal, kEnv);
      EXPECT_EQ(r.exitCode, 2) << r.err;
      EXPECT_EQ(e2e::CountLines(r.err), 1) << r.err;
      EXPECT_EQ(Read(f), "x\n");
      EXPECT_TRUE(Others({"out"}).empty());
    }
}

TEST_F(OutputsTest, AWriteThatFailsIsOneLineAndANonZeroExit) {
  struct Case {
    const char* args;
  };
  // /dev/full accepts the open and fails every write, like a full disk.
  const Case cases[] = {
      {"--headless --frames 2 --summary /dev/full"},
      {"--headless --frames 2 --log /dev/full"},
      {"--headless --order c3,ce --frames 120 --events /dev/full"},
      {"--frames 2 --screenshot /dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = e2e::RunPizza(std::string(c.args) + " --save-dir " + (dir / "save").string(), kEnv);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(LinesWith(r.err, "/dev/full"), 1) << r.err;
  }
}

// Runs pizza with a file size limit of zero, so that every write to a regular file fails
// (as on a full disk); its standard error comes back through a pipe, which the limit spares.
e2e::RunResult RunWithoutRoomToWrite(const std::string& args) {
  std::string cmd = "(trap '' XFSZ; ulimit -f 0; exec env " + kEnv + " " + PIZZA_BIN + " " + args + " 2>&1 >/dev/null)";
  e2e::RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.err.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The old outputs stay whole when the new ones cannot be written (they are only ever
// replaced by a rename), and no temporary file is left.
TEST_F(OutputsTest, AFailedWriteNeverDestroysTheOldFile) {
  std::string summary = File("summary.json", "old summary\n");
  std::string log = File("log.txt", "old log\n");
  auto r = RunWithoutRoomToWrite("--headless --frames 2 --summary " + summary + " --log " + log);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(LinesWith(r.err, "cannot write the summary"), 1) << r.err;
  EXPECT_EQ(LinesWith(r.err, "cannot write the log"), 1) << r.err;
  EXPECT_EQ(Read(summary), "old summary\n");
  EXPECT_EQ(Read(log), "old log\n");
  EXPECT_TRUE(Others({"summary.json", "log.txt"}).empty());

  // Written normally, both are replaced whole.
  r = e2e::RunPizza("--headless --frames 2 --summary " + summary + " --log " + log, kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read(summary).rfind("{", 0), 0u);
  EXPECT_NE(Read(log).find("Audio: headless"), std::string::npos);
  EXPECT_TRUE(Others({"summary.json", "log.txt"}).empty());
}

TEST_F(OutputsTest, OutputsThatWouldOverwriteAnotherFileOfTheRunAreRefused) {
  std::string script = File("script.json", R"({"events": []})");
  std::string save = (dir / "save").string();
  fs::create_directories(save);
  std::string prefs = File("save/prefs.json", R"({"SaveData":"{\"money\":5}"})");
  const std::string cases[] = {
      "--summary " + script + " --input " + script,
      "--summary " + (dir / "a").string() + " --log " + (dir / "a").string(),
      "--log " + prefs,
      "--log " + dir.string(),
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args);
    auto r = e2e::RunPizza("--headless --frames 1 --save-dir " + save + " " + args, kEnv);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(e2e::CountLines(r.err), 1) << r.err;
  }
  EXPECT_EQ(Read(script), R"({"events": []})");
  EXPECT_EQ(Read(prefs), R"({"SaveData":"{\"money\":5}"})");
}

}  // namespace
