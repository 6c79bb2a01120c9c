// Input scripts (--input): any text is refused with a one-line reason or plays its events
// through the input system over a few frames of a scene with a button.
#include <cstdlib>

#include "app/input_script.h"
#include "fuzz_support.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  // One script, installed once: the engine keeps its frame hooks across resets.
  static app::InputScript script;
  static bool installed = (script.Install(), true);
  (void)installed;
  std::string error;
  if (!script.Parse(fuzz::Text(data, size), "fuzz", error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  fuzz::FreshScene();
  platform::UiSystem::Install();
  platform::UiTemplate::Instantiate("TwoButtonNoTitle");
  for (int i = 0; i < 30; ++i) platform::Engine::Frame(0.1f);
  platform::Engine::Reset();
  return 0;
}
