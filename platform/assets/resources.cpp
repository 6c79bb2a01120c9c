#include "platform/assets/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
    fs::path beside = ExecutableDir() / "content";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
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

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // Resource paths are ours, but never let one climb out of the content root.
  if (path.find("..") != std::string::npos) return std::nullopt;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path, std::string* error) {
  auto text = LoadText(path);
  if (!text) {
    if (error) *error = "missing resource " + path;
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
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
