#pragma once
// The outer loop: headless (fixed dt, as fast as possible, null renderer) or windowed
// (real time, GL renderer in a window or offscreen).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_line.h"

namespace platform {
class Renderer;
class Window;
}  // namespace platform

namespace app {

class RunLoop {
 public:
  explicit RunLoop(const Options& options);
  ~RunLoop();
  // Runs until the frame or time limit, or until the game quits. Returns the exit code.
  int Run(const std::string& firstScene);
  nlohmann::ordered_json Summary() const;

 private:
  bool LimitReached() const;
  // False (with one line on stderr) when a window was wanted but cannot be had.
  bool CreateBackends();
  void RunHeadless();
  void RunRealTime();

  Options opt_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Renderer> renderer_;
};

}  // namespace app
