/*
 * Keeps one process-wide focus flag and tells the registered listeners when it flips. Ids count up
 * from 1 and are not reused, so removing an id twice cannot hit a later listener.
 */
#include "platform/core/application.h"

#include <utility>
#include <vector>

#include "platform/core/debug.h"

namespace platform {
namespace {

struct State {
  bool focused = true;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void(bool)>>> listeners;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

bool Application::isFocused() { return S().focused; }

void Application::SetFocused(bool focused) {
  State& s = S();
  if (s.focused == focused) return;
  s.focused = focused;
  Debug::Log(focused ? "Application - focus regained" : "Application - focus lost");
  // A copy: a listener may add or remove listeners.
  auto listeners = s.listeners;
  // A listener removed by an earlier one in this loop is still called this time; one added here
  // waits for the next change.
  for (auto& [id, listener] : listeners)
    if (listener) listener(focused);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
  State& s = S();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void Application::RemoveFocusListener(int id) {
  auto& l = S().listeners;
  std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
