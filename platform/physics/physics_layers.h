#pragma once
// The named physics layers and the layer collision matrix. Loaded from
// content/tuning/physics_layers.json on first use:
//   {
//     "layers": [ { "id": 0, "name": "Default" }, { "id": 8, "name": "Road" }, ... ],
//     "ignore": [ ["Bike", "Trailer"], ["Debris", "Bike"], ... ]
//   }
// Every pair of layers collides unless it is listed under "ignore". A bad entry is logged
// and skipped; the rest of the file still applies. Without the file the built-in names
// (Default, TransparentFX, Ignore Raycast, Water, UI) are used and everything collides.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class PhysicsLayers {
 public:
  static constexpr const char* kContentPath = "tuning/physics_layers.json";

  static const std::string& Name(int layer);
  static int Find(std::string_view name);  // -1 when unknown
  static void SetName(int layer, const std::string& name);

  // Collision matrix (symmetric).
  static bool Collides(int a, int b);
  static void SetCollides(int a, int b, bool collides);
  // Mask of the layers that layer `a` collides with.
  static uint32_t CollisionMask(int a);
  static void SetCollisionMask(int a, uint32_t mask);

  // Replaces names and matrix with the built-in defaults, then applies `config`.
  // Returns false (and logs each problem) when any part of it was unusable.
  static bool Load(const nlohmann::json& config, const std::string& source = "physics layers");
  // Reloads from the content file (also what first use does).
  static bool LoadFromContent();
  static void ResetToDefaults();

  // Bumped whenever the matrix changes, so the world can re-filter existing contacts.
  static int revision();

 private:
  static void EnsureLoaded();
};

}  // namespace platform
