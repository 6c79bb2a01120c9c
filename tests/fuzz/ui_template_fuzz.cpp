// Window templates: any node tree is built (bad values reported and skipped), laid out and
// drawn into a draw list without a crash.
#include "fuzz_support.h"
#include "platform/ui/ui_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  nlohmann::json j;
  if (!fuzz::Json(data, size, &j)) return 0;
  fuzz::FreshScene();
  std::vector<std::string> problems;
  platform::GameObject* root = platform::UiTemplate::InstantiateJson(j, nullptr, "Fuzz", &problems);
  (void)platform::UiTemplate::Texts(root);
  (void)platform::UiTemplate::Buttons(root);
  platform::Engine::Frame(1.0f / 60.0f);
  platform::Engine::Reset();
  return 0;
}
