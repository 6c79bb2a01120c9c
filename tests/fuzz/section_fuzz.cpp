// Level section files: any text is read as a template or refused with a reason naming the
// section, within bounded memory; a template that is accepted builds its meshes, becomes a
// scene object and takes a physics step.
#include <cstdlib>

#include "fuzz_support.h"
#include "game/ride/road/section_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  nlohmann::json j;
  if (!fuzz::Json(data, size, &j)) return 0;
  std::string error;
  auto t = game::SectionTemplate::FromJson(j, &error);
  if (!t) {
    if (error.find("section") == std::string::npos) std::abort();
    return 0;
  }
  t->BuildMeshes();
  fuzz::FreshScene();
  t->Instantiate();
  platform::Engine::Frame(0.02f);
  platform::Engine::Reset();
  return 0;
}
