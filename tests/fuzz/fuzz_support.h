#pragma once
// Shared set-up of the fuzz targets (libFuzzer): a quiet log, a scratch save directory, the
// source tree's content, and a fresh engine scene for targets that build objects.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets/bounded_json.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"

namespace fuzz {

// In memory where the system has a tmpfs: the store syncs every save, which on a disk would
// slow the fuzzing down a hundredfold. Removed at exit (the name is kept on the heap so that
// it outlives the static destructors the exit handlers run after).
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path* dir = [] {
    std::error_code ec;
    auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path();
    auto* d = new std::filesystem::path(base / ("pizza-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*d);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return d;
  }();
  return *dir;
}

// Once per process: no log on the terminal, saves in the scratch folder.
inline void Init() {
  static bool done = [] {
    platform::Debug::SetTerminalEcho(false);
    ::setenv("XDG_DATA_HOME", ScratchDir().c_str(), 1);
    platform::PlayerPrefs::SetDirectory(ScratchDir() / "save");
    return true;
  }();
  (void)done;
}

// A clean engine with one empty scene and a phone-sized screen.
inline void FreshScene() {
  platform::Engine::Reset();
  platform::SceneManager::Register("Fuzz", [] {});
  platform::SceneManager::LoadSceneNow("Fuzz");
  platform::Screen::SetSize(540, 960);
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The input as JSON the way the game reads files (bounded nesting); false when it is not.
inline bool Json(const uint8_t* data, size_t size, nlohmann::json* out) {
  try {
    *out = platform::BoundedJson::Parse(Text(data, size));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fuzz
