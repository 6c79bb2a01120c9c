#include "zenn/threads.h"

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/debug.h"
#include "zenn/co.h"

namespace Zenn {
namespace {

// Shared by the worker and the main-thread chain. Only `done` carries data across:
// stored with release after the action returned, loaded with acquire before then().
struct Run {
  std::atomic<bool> done{false};
  std::atomic<bool> failed{false};
};

}  // namespace

void Threads::Start(std::function<void()> action, std::function<void()> then) {
  auto run = std::make_shared<Run>();
  std::thread([run, action = std::move(action)] {
    try {
      action();
      run->done.store(true, std::memory_order_release);
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("Error - Threads.Start: background action failed: ") + e.what());
      run->failed.store(true, std::memory_order_relaxed);
    } catch (...) {
      platform::Debug::LogError("Error - Threads.Start: background action failed with an unknown error");
      run->failed.store(true, std::memory_order_relaxed);
    }
  }).detach();
  if (!then) return;
  // Stop polling after a failure instead of waiting for ever; then is still never called.
  Co::WaitUntil([run] { return run->done.load(std::memory_order_acquire) || run->failed.load(std::memory_order_relaxed); })
      ->If([run] { return run->done.load(std::memory_order_acquire); })
      ->Then(std::move(then));
}

}  // namespace Zenn
