#pragma once
// The outer loop: headless (fixed dt, as fast as possible) or windowed (real time).
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_line.h"

namespace app {

class RunLoop {
 public:
  explicit RunLoop(const Options& options) : opt_(options) {}
  // Runs until the frame or time limit, or until the game quits. Returns the exit code.
  int Run(const std::string& firstScene);
  nlohmann::ordered_json Summary() const;

 private:
  bool LimitReached() const;
  int RunHeadless();

  Options opt_;
};

}  // namespace app
