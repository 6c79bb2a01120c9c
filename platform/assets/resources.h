#pragma once
// Built-in resources: files under the content root, addressed by a path relative to it
// ("sections/s0.json", "ui/Orders.json"). Typed loads go through loaders that each
// subsystem registers for its own resource type (meshes, window templates, clips...).
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Resources {
 public:
  // The content root: $PIZZA_CONTENT, else content/ beside the executable, else
  // ../share/pizza from the executable's folder (an installed game), else the source tree's
  // content/ (set at build time).
  static std::filesystem::path ContentRoot();
  static void SetContentRoot(const std::filesystem::path& root);

  static std::filesystem::path PathOf(const std::string& path);
  static bool Exists(const std::string& path);
  // Raw text of a resource; nullopt when it does not exist or cannot be read.
  static std::optional<std::string> LoadText(const std::string& path);
  // Parsed JSON; nullopt and an error in *error when missing or malformed.
  static std::optional<nlohmann::json> LoadJson(const std::string& path, std::string* error = nullptr);
  // Paths (relative to the root, sorted) of the files in a folder with the given extension.
  static std::vector<std::string> List(const std::string& folder, const std::string& extension);

  // Typed loads. A loader turns a path into a shared asset or nullptr when it names nothing.
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

  template <typename T>
  static void RegisterLoader(Loader<T> loader) {
    std::lock_guard lock(LoaderMutex());
    Loaders()[std::type_index(typeid(T))] = [loader](const std::string& p) -> std::shared_ptr<void> {
      return loader(p);
    };
  }
  template <typename T>
  static bool HasLoader() {
    std::lock_guard lock(LoaderMutex());
    return Loaders().count(std::type_index(typeid(T))) > 0;
  }
  // Loads afresh each call (caching is ResourcesCache's job); nullptr if nothing is there.
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    std::function<std::shared_ptr<void>(const std::string&)> fn;
    {
      std::lock_guard lock(LoaderMutex());
      auto it = Loaders().find(std::type_index(typeid(T)));
      if (it == Loaders().end()) return nullptr;
      fn = it->second;
    }
    return std::static_pointer_cast<T>(fn(path));
  }
  // Every asset of a type in a folder (files with the extension, in path order).
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder, const std::string& extension) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : List(folder, extension))
      if (auto a = Load<T>(p)) out.push_back(std::move(a));
    return out;
  }

 private:
  using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;
  static std::unordered_map<std::type_index, AnyLoader>& Loaders();
  static std::mutex& LoaderMutex();
};

}  // namespace platform
