#pragma once
// A list of listeners, the way buttons expose their taps: AddListener, RemoveAllListeners,
// Invoke. Invoke works on a copy, so a listener may add or remove listeners (or destroy the
// button); a listener that throws is logged and the others still run.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].first == id) {
        listeners_.erase(listeners_.begin() + static_cast<long>(i));
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke() const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace platform
