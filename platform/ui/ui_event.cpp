/*
 * Runs listeners in the order they were added, skipping empty functions; one removed during the
 * call still runs this time.
 */
#include "platform/ui/ui_event.h"

#include <exception>
#include <string>

#include "platform/core/debug.h"

namespace platform {

void UiEvent::Invoke() const {
  auto copy = listeners_;
  for (auto& [id, fn] : copy) {
    if (!fn) continue;
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Error - UI listener failed: ") + e.what());
    } catch (...) {
      Debug::LogError("Error - UI listener failed");
    }
  }
}

}  // namespace platform
