#pragma once
// Resumable routines as C++20 coroutines.
//
//   Routine Blink(Ref<GameObject> g) {
//     for (int i = 0; i < 3; ++i) { ...; co_await NextFrame{}; }
//   }
//   host->StartCoroutine(Blink(target));
//
// Three suspensions, each resuming at its point of the frame loop: NextFrame (after the
// per-frame updates), EndOfFrame (after rendering) and NextFixedStep (right after a
// physics step). A suspension always waits for the *next* occurrence of its point, never
// the one being processed; NextFrame always resumes in a later frame, also when it was
// awaited earlier in the same frame (in Update or a fixed step). Starting a routine runs
// it at once up to its first suspension.
// A routine runs on a host game object and is dropped when the host is destroyed or
// deactivated. An exception leaving a routine is logged and the routine is dropped.
//
// Careful: a coroutine keeps its parameters, not a lambda's captures. Write routines as
// free or member functions taking what they need by value; never as capturing lambdas.
#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

class GameObject;

enum class RoutinePhase { None, NextFrame, EndOfFrame, NextFixedStep };

class Routine {
 public:
  struct promise_type {
    GameObject* host = nullptr;
    bool cancelled = false;
    std::exception_ptr error;
    // Intrusive list of the host's routines, for StopAllCoroutines in O(n) and O(1) unlink.
    promise_type* prevOnHost = nullptr;
    promise_type* nextOnHost = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

namespace detail {
void Suspend(Routine::Handle h, RoutinePhase phase);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, RoutinePhase::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, RoutinePhase::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, RoutinePhase::NextFixedStep); }
  void await_resume() const noexcept {}
};

// The frame loop's side: resumes the routines waiting for a phase. Engine-internal.
class RoutineScheduler {
 public:
  static void Start(GameObject* host, Routine routine);
  static void StopAll(GameObject* host);
  // Called by the frame loop as each frame begins: makes the NextFrame waits made before
  // it due at this frame's resume point.
  static void BeginFrame();
  static void RunPhase(RoutinePhase phase);
  static int WaitingCount(RoutinePhase phase);
  static int RunningCount();
  // Destroys every routine (used on shutdown and by test resets).
  static void Clear();
};

}  // namespace platform
