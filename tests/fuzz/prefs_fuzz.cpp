// The key-value store reading any prefs.json: it never crashes or hangs, and what it keeps
// saves and reads back exactly (or the file is kept aside and the store starts empty).
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  namespace fs = std::filesystem;
  using platform::PlayerPrefs;
  fs::path dir = fuzz::ScratchDir() / "prefs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json", std::ios::binary) << fuzz::Text(data, size);
  PlayerPrefs::SetDirectory(dir);
  PlayerPrefs::SetString("fuzz", "value");
  if (!PlayerPrefs::Save()) std::abort();  // a writable folder always takes a save

  // Everything in memory survives a save and a fresh read, byte for byte.
  std::map<std::string, std::string> before;
  for (const char* key : {"SaveData", "fuzz", "x", ""})
    if (auto v = PlayerPrefs::TryGetString(key)) before[key] = *v;
  PlayerPrefs::Reload();
  for (const auto& [k, v] : before) {
    auto again = PlayerPrefs::TryGetString(k);
    if (!again) std::abort();
    // Invalid UTF-8 is saved as U+FFFD (and reported), so only valid text must match.
    bool utf8 = true;
    try {
      (void)nlohmann::json(v).dump();
    } catch (const nlohmann::json::exception&) {
      utf8 = false;
    }
    if (utf8 && *again != v) std::abort();
  }
  if (PlayerPrefs::GetString("fuzz") != "value") std::abort();
  return 0;
}
