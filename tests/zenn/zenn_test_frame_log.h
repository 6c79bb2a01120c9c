#pragma once
// Test helpers for timing rules: which frame, and which point of the frame, something ran in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "support/frame_driver.h"

namespace zenn_test {

enum class Point { BetweenFrames, Fixed, Resume, Late, EndOfFrame };

inline const char* Name(Point p) {
  switch (p) {
    case Point::BetweenFrames: return "between";
    case Point::Fixed: return "fixed";
    case Point::Resume: return "resume";
    case Point::Late: return "late";
    case Point::EndOfFrame: return "end";
  }
  return "?";
}

// Tracks the point of the frame loop that is running, through engine hooks and a probe
// object whose Update and LateUpdate bracket the "next frame" resume point. Create it
// after the FrameDriver (the driver's reset destroys scene objects).
class FramePoints {
 public:
  FramePoints() {
    hooks_.push_back(platform::Engine::AddHook(platform::Engine::Hook::PreFrame, [] { current() = Point::BetweenFrames; }));
    hooks_.push_back(platform::Engine::AddHook(platform::Engine::Hook::Physics, [] { current() = Point::Fixed; }));
    // Routines waiting for the end of the frame run right after the render hooks.
    hooks_.push_back(platform::Engine::AddHook(platform::Engine::Hook::Render, [] { current() = Point::EndOfFrame; }));
    hooks_.push_back(platform::Engine::AddHook(platform::Engine::Hook::PostFrame, [] { current() = Point::BetweenFrames; }));
    auto* g = platform::GameObject::Create("FramePoints probe");
    platform::GameObject::DontDestroyOnLoad(g);  // keeps marking points across scene loads
    probe = g->AddComponent<testing_support::UpdateProbe>();
    probe->onUpdate = [this] {
      current() = Point::Resume;  // routines waiting for the next frame run after Update
      if (onUpdate) onUpdate();
    };
    probe->onLateUpdate = [] { current() = Point::Late; };
  }
  ~FramePoints() {
    for (int id : hooks_) platform::Engine::RemoveHook(id);
    current() = Point::BetweenFrames;
  }
  FramePoints(const FramePoints&) = delete;
  FramePoints& operator=(const FramePoints&) = delete;

  static Point& current() {
    static Point p = Point::BetweenFrames;
    return p;
  }

  // Called during Update of every frame (the caller checks the frame number).
  std::function<void()> onUpdate;
  testing_support::UpdateProbe* probe = nullptr;

 private:
  std::vector<int> hooks_;
};

// One event: what, in which frame, at which point of it.
struct Event {
  std::string what;
  int64_t frame;
  Point point;
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.what << " @" << e.frame << " " << Name(e.point) << "}";
}

class Recorder {
 public:
  void Add(const std::string& what) { events.push_back({what, platform::Time::frameCount(), FramePoints::current()}); }
  std::function<void()> Note(const std::string& what) {
    return [this, what] { Add(what); };
  }
  std::vector<Event> events;
};

inline int64_t Frame() { return platform::Time::frameCount(); }

}  // namespace zenn_test
