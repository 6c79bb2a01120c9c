/*
 * Picks a folder and an unused file name, has the renderer write its picture there, and tells the
 * player the outcome. Take runs the steps in order: Folder, NewFile, Renderer::Screenshot, then a
 * message with the path shortened by ForDisplay. It returns an empty path when the write fails.
 * Environment variables are read on each call, so a changed setting counts at the next picture.
 */
#include "platform/render/desktop_screenshot.h"

#include <cstdlib>
#include <fstream>

#include "platform/render/renderer.h"
#include "platform/ui/screen_message.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// $HOME at the start of a user-dirs value; other values are taken as they stand.
fs::path ExpandHome(std::string v) {
  const char* home = std::getenv("HOME");
  // "$HOME/Pictures" loses six characters, leaving "Pictures". A slash kept at the front would
  // make the rest absolute, and the path operator would then discard the home folder.
  if (v.rfind("$HOME", 0) == 0) return fs::path(home ? home : "") / v.substr(v.size() > 5 && v[5] == '/' ? 6 : 5);
  return v;
}

// XDG_PICTURES_DIR="..." from the user-dirs file (the format xdg-user-dirs writes).
fs::path FromUserDirs() {
  fs::path config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
  else if (const char* h = std::getenv("HOME"); h && *h) config = fs::path(h) / ".config";
  else return {};
  std::ifstream f(config / "user-dirs.dirs");
  for (std::string line; std::getline(f, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string v = line.substr(at + key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // The first matching line decides; an empty value gives an empty path, which IsDirectory turns
    // down.
    return v.empty() ? fs::path() : ExpandHome(v);
  }
  return {};
}

// The folder as the player would type it: the home folder as "~".
std::string ForDisplay(const fs::path& p) {
  std::string s = p.string();
  const char* home = std::getenv("HOME");
  std::string h = home ? home : "";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // The character after the match must be a slash or the end: with home "/home/a", "/home/ab/x"
  // stays as it is.
  if (h.size() > 1 && s.rfind(h, 0) == 0 && (s.size() == h.size() || s[h.size()] == '/')) return "~" + s.substr(h.size());
  return s;
}

bool IsDirectory(const fs::path& p) {
  // The error_code overload does not throw, so a folder that cannot be examined counts as absent.
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

fs::path DesktopScreenshot::Folder(const fs::path& saveDirectory) {
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env && IsDirectory(ExpandHome(env)))
    return ExpandHome(env);
  if (fs::path p = FromUserDirs(); IsDirectory(p)) return p;
  return saveDirectory;
}

fs::path DesktopScreenshot::NewFile(const fs::path& folder, std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
  std::error_code ec;
  fs::path p = folder / (std::string("pizza-") + stamp + ".png");
  for (int n = 2; fs::exists(p, ec) && n < 1000; ++n) p = folder / (std::string("pizza-") + stamp + "-" + std::to_string(n) + ".png");
  return p;
}

fs::path DesktopScreenshot::Take(Renderer& renderer, const fs::path& saveDirectory) {
  fs::path folder = Folder(saveDirectory);
  fs::path file = NewFile(folder, std::time(nullptr));
  if (!renderer.Screenshot(file.string())) {
    ScreenMessage::Show("Could not save a screenshot in " + ForDisplay(folder));
    return {};
  }
  ScreenMessage::Show("Screenshot saved: " + ForDisplay(file));
  return file;
}

}  // namespace platform
