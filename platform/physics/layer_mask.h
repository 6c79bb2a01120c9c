#pragma once
// Physics layers by name and bit masks of them. A GameObject's `layer` is an index 0..31;
// a mask has bit i set for layer i. The names and which layers collide are content
// (tuning/physics_layers.json), read on first use.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1) != 0; }

  static constexpr int kLayerCount = 32;
  static constexpr int Everything = -1;
  static constexpr int IgnoreRaycastLayer = 2;
  // What casts hit when no mask is given: everything but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

  // Layer index of a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // Name of a layer index, or "" when it is unnamed or out of range.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are logged (a content mistake) and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  template <typename... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace platform
