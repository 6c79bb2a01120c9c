#pragma once
// The UI's pointer routing for the life of a fixture, leaving it as it was found: a fixture
// that installs it takes it out again, one that found it installed leaves it in, so no test
// depends on which fixture ran before it.
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace testing_support {

class ScopedUiRouting {
 public:
  ScopedUiRouting() : wasInstalled_(platform::UiSystem::Installed()) {
    platform::EventSystem::Reset();  // no press or capture left over from an earlier test
    platform::UiSystem::Install();
  }
  ~ScopedUiRouting() {
    platform::EventSystem::Reset();
    if (!wasInstalled_) platform::UiSystem::Uninstall();
  }
  ScopedUiRouting(const ScopedUiRouting&) = delete;
  ScopedUiRouting& operator=(const ScopedUiRouting&) = delete;

 private:
  bool wasInstalled_;
};

}  // namespace testing_support
