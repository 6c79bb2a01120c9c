#pragma once
// The eighteen vehicles of the crossings, built in code in the game's low-poly look: small
// cars, saloons, a taxi, vans, a pickup, an ice-cream van, a tractor, and the buses and
// coaches (2, 3, 6, 7, 8 and 10). Each is registered as the object template "v1".."v18":
// one object whose first renderer is the body (length along z, the front towards -z, wheels
// on y = 0), with a soft shadow under it.
#include <memory>
#include <string>

#include "platform/render/mesh.h"

namespace platform {
class GameObject;
}

namespace game {

class VehicleModels {
 public:
  // What vehicle `id` is ("hatchback", "city bus"...); "" for an id out of 1..18.
  static const char* Name(int id);
  // Its body mesh (built once, shared); nullptr for an id out of range.
  static std::shared_ptr<platform::Mesh> Body(int id);
  // A new vehicle object.
  static platform::GameObject* Build(int id);
  // Registers "v1".."v18" (idempotent).
  static void RegisterTemplates();
};

}  // namespace game
