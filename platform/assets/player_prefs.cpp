#include "platform/assets/player_prefs.h"

#include <chrono>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/debug.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

struct Store {
  fs::path dir = PlayerPrefs::DefaultDirectory();
  bool loaded = false;
  std::map<std::string, std::string> values;
};

Store& S() {
  static Store s;
  return s;
}

void MoveAside(const fs::path& file, const std::string& why) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path aside = file;
  aside += ".unreadable-" + std::to_string(stamp);
  for (int n = 1; fs::exists(aside); ++n) {
    aside = file;
    aside += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Debug::LogError("Error - PlayerPrefs: " + file.string() + " is unreadable (" + why +
                    ") and could not be moved aside: " + ec.message());
  } else {
    Debug::LogError("Error - PlayerPrefs: " + file.string() + " is unreadable (" + why +
                    "); kept as " + aside.string() + ", starting empty");
  }
}

void EnsureLoaded() {
  auto& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  fs::path file = PlayerPrefs::FilePath();
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    auto j = nlohmann::json::parse(buf.str());
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) {
      if (v.is_string()) s.values[k] = v.get<std::string>();
      else s.values[k] = v.dump();  // tolerate hand edits: keep the text of the value
    }
  } catch (const std::exception& e) {
    s.values.clear();
    MoveAside(file, e.what());
  }
}

}  // namespace

fs::path PlayerPrefs::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pizza";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "pizza";
  return fs::current_path() / "save";
}

void PlayerPrefs::SetDirectory(const fs::path& dir) {
  S().dir = dir;
  Reload();
}

fs::path PlayerPrefs::Directory() { return S().dir; }
fs::path PlayerPrefs::FilePath() { return S().dir / "prefs.json"; }

void PlayerPrefs::Reload() {
  S().loaded = false;
  S().values.clear();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  return TryGetString(key).value_or(fallback);
}

std::optional<std::string> PlayerPrefs::TryGetString(const std::string& key) {
  EnsureLoaded();
  auto& v = S().values;
  if (auto it = v.find(key); it != v.end()) return it->second;
  return std::nullopt;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  S().values[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureLoaded();
  return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureLoaded();
  S().values.erase(key);
}

void PlayerPrefs::DeleteAll() {
  EnsureLoaded();
  S().values.clear();
}

bool PlayerPrefs::Save() {
  EnsureLoaded();
  auto& s = S();
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string text = j.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(s.dir, ec);
  fs::path file = FilePath();
  fs::path tmp = file;
  tmp += ".tmp";
  {
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      Debug::LogError("Error - PlayerPrefs: cannot write " + tmp.string());
      return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      Debug::LogError("Error - PlayerPrefs: writing " + tmp.string() + " failed");
      fs::remove(tmp, ec);
      return false;
    }
  }
  if (fs::exists(file, ec)) {
    fs::path bak = file;
    bak += ".bak";
    // Copy, not move, so that prefs.json exists at every instant; the rename below is atomic.
    fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    Debug::LogError("Error - PlayerPrefs: cannot replace " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace platform
