#pragma once
// Runs the pizza executable and captures what it printed.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs a shell command line and returns its exit code and what it wrote to stdout; stderr goes
// wherever the line sends it.
inline RunResult RunShell(const std::string& command) {
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// args are appended to the executable path as they are (the caller quotes them).
// The game's default save directory is redirected into the build folder, so a test that
// does not pass --save-dir never touches the player's real save.
inline RunResult RunPizza(const std::string& args,
                          const std::string& env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                                                   std::string(PIZZA_BUILD_DIR) + "/e2e-data'") {
  static int counter = 0;
  std::string errFile = std::string(PIZZA_BUILD_DIR) + "/e2e_stderr_" + std::to_string(::getpid()) + "_" +
                        std::to_string(counter++) + ".txt";
  std::string cmd = env + " " + PIZZA_BIN + " " + args + " 2>" + errFile;
  RunResult r = RunShell(cmd);
  std::array<char, 4096> buf;
  size_t n;
  if (FILE* f = fopen(errFile.c_str(), "r")) {
    while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) r.err.append(buf.data(), n);
    fclose(f);
  }
  std::remove(errFile.c_str());
  return r;
}

inline int CountLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace e2e
