#pragma once
// Deterministic frame driver for tests: a clean engine, a fixed dt, and helpers to run
// frames and to act at chosen points of a frame.
#include <functional>

#include "platform/core/core.h"

namespace testing_support {

class FrameDriver {
 public:
  explicit FrameDriver(float dt = 1.0f / 60.0f) : dt_(dt) {
    platform::Engine::Reset();
    platform::SceneManager::Register("Test", [] {});
    platform::SceneManager::LoadSceneNow("Test");
  }
  ~FrameDriver() { platform::Engine::Reset(); }

  void Frame() { platform::Engine::Frame(dt_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void RunSeconds(float s) {
    int n = static_cast<int>(s / dt_ + 0.5f);
    Frames(n);
  }
  float dt() const { return dt_; }
  void SetDt(float dt) { dt_ = dt; }

 private:
  float dt_;
};

// A component that runs a callback in its Update (so a test can act "during the
// per-frame updates of frame N").
class UpdateProbe : public platform::Component {
 public:
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

}  // namespace testing_support
