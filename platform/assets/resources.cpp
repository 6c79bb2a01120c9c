#include "platform/assets/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/assets/bounded_json.h"
#include "platform/assets/safe_file.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

fs::path& RootOverride() {
  static fs::path root;
  return root;
}

fs::path ExecutableDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  return fs::path(buf).parent_path();
}

}  // namespace

fs::path Resources::ContentRoot() {
  if (!RootOverride().empty()) return RootOverride();
  static const fs::path root = [] {
    if (const char* env = std::getenv("PIZZA_CONTENT"); env && *env) return fs::path(env);
    fs::path exe = ExecutableDir();
    std::error_code ec;
    if (fs::path beside = exe / "content"; fs::is_directory(beside, ec)) return beside;
    // An installed game: <prefix>/bin/pizza with its content in <prefix>/share/pizza. The
    // templates folder tells it from some other program's share/pizza.
    if (fs::path installed = exe.parent_path() / "share" / "pizza"; fs::is_directory(installed / "ui", ec))
      return installed.lexically_normal();
    return fs::path(PIZZA_CONTENT_DIR);
  }();
  return root;
}

void Resources::SetContentRoot(const fs::path& root) { RootOverride() = root; }

fs::path Resources::PathOf(const std::string& path) { return ContentRoot() / path; }

bool Resources::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(PathOf(path), ec);
}

namespace {

// Regular files within a limit only: a content file replaced by a FIFO or a link to an
// endless device must not hang the game or exhaust its memory.
std::optional<std::string> ReadResource(const std::string& path, std::string* error) {
  // Resource paths are ours, but never let one climb out of the content root.
  if (path.find("..") != std::string::npos) {
    if (error) *error = "resource path " + path + " leaves the content folder";
    return std::nullopt;
  }
  std::string text, why;
  switch (SafeFile::Read(Resources::PathOf(path), SafeFile::kMaxReadBytes, &text, &why)) {
    case SafeFile::ReadStatus::ok: return text;
    case SafeFile::ReadStatus::missing:
      if (error) *error = "missing resource " + path;
      return std::nullopt;
    default:
      if (error) *error = "resource " + path + " cannot be read: " + why;
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) { return ReadResource(path, nullptr); }

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path, std::string* error) {
  auto text = ReadResource(path, error);
  if (!text) return std::nullopt;
  try {
    return BoundedJson::Parse(*text);
  } catch (const std::exception& e) {
    if (error) *error = path + ": " + e.what();
    return std::nullopt;
  }
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = PathOf(folder);
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    if (!extension.empty() && e.path().extension() != extension) continue;
    out.push_back((fs::path(folder) / e.path().filename()).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::unordered_map<std::type_index, Resources::AnyLoader>& Resources::Loaders() {
  static std::unordered_map<std::type_index, AnyLoader> loaders;
  return loaders;
}

std::mutex& Resources::LoaderMutex() {
  static std::mutex m;
  return m;
}

}  // namespace platform
