#pragma once
// An object template: something that can be copied into the scene. Simple templates are
// data; rigs are built by code. Either way a template is registered under its name and
// instantiated by a build function that creates a fresh object tree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class Prefab {
 public:
  using Build = std::function<GameObject*()>;
  Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  // A new copy, at the root or under parent. Without worldPositionStays the copy's local
  // placement is the template's; with it, its world placement is.
  GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

  // Templates by name ("Avatar", "Pizza Receipt Item", "v3"...). Registering a name again
  // replaces the template.
  static void Register(const std::string& name, Build build);
  static std::shared_ptr<Prefab> Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  std::string name_;
  Build build_;
};

}  // namespace platform
