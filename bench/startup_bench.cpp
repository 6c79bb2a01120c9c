// Start-up: from exec of `pizza --scene Menu` to the first frame in which the menu's play
// button takes a tap (the game logs "Menu: interactive" in that frame). The splash is skipped
// by --scene Menu. Measured from outside, on the wall clock, over several runs, headless and
// (when a GL context can be had) with the offscreen GL window; prints JSON.
//
//   startup_bench [runs]       (default 15; the pizza binary is looked up beside this one)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until the child printed the marker line, or -1.
double OneRun(const std::string& pizza, bool headless, const std::string& saveDir) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // The log goes to stderr, unbuffered; the summary and the rest of stdout are not wanted.
    dup2(fds[1], STDERR_FILENO);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {pizza, "--scene", "Menu", "--seconds", "5", "--save-dir", saveDir};
    if (headless) args.push_back("--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(pizza.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  double ms = -1;
  std::string line;
  char c;
  while (read(fds[0], &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.find("Menu: interactive") != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    line.clear();
  }
  kill(pid, SIGTERM);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return ms;
}

void Report(const char* mode, std::vector<double> ms, bool last) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty() || ms.front() < 0) {
    std::printf("    \"%s\": null%s\n", mode, last ? "" : ",");
    return;
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("    \"%s\": {\"runs\": %zu, \"min_ms\": %.1f, \"median_ms\": %.1f, \"mean_ms\": %.1f, \"max_ms\": %.1f}%s\n", mode,
              ms.size(), ms.front(), ms[ms.size() / 2], sum / ms.size(), ms.back(), last ? "" : ",");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::filesystem::path self = std::filesystem::absolute(argv[0]).parent_path();
  std::string pizza = (self / "pizza").string();
  std::string saveDir = (std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(saveDir);
  std::printf("{\n  \"benchmark\": \"startup to the first interactive menu frame\",\n  \"results\": {\n");
  for (int mode = 0; mode < 2; ++mode) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      double v = OneRun(pizza, mode == 0, saveDir);
      if (v < 0) {
        ms = {-1};
        break;
      }
      ms.push_back(v);
    }
    Report(mode == 0 ? "headless" : "offscreen_gl", ms, mode == 1);
  }
  std::printf("  }\n}\n");
  std::filesystem::remove_all(saveDir);
  return 0;
}
