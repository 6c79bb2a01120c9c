#pragma once
// The low-poly meshes of the moving scenery, built in code and shared: birds and their
// wings, the windmill and its sails, the wind turbine, the water wheel and grass tufts.
#include <memory>
#include <string>

#include "platform/render/mesh.h"

namespace game::SceneryModels {

enum class Species { pigeon, sparrow, gull };
Species SpeciesFor(const std::string& name, char theme);

// A bird standing on y = 0, its head towards -x, about 0.3 long, wings folded.
std::shared_ptr<platform::Mesh> Bird(Species species);
// An open wing reaching out along +x of its own object (the left one) or -x (the right one).
std::shared_ptr<platform::Mesh> Wing(Species species, bool left);

// The windmill's body standing on y = 0: the tower at z = kTowerZ, its cap and the shaft out
// to the hub at (0, kHubHeight, kHubZ).
std::shared_ptr<platform::Mesh> Windmill();
// Its sails in their own x-z plane: three long sails (along +x, +z and -z) and the stub of a
// broken one (along -x), each kSailLength long.
std::shared_ptr<platform::Mesh> Sails();
constexpr float kMillTowerZ = 2.9f, kMillHubHeight = 5.4f, kMillHubZ = 0.55f, kSailLength = 5.0f;

// The wind turbine: the tower standing on y = 0 at z = kTurbineTowerZ up to the nacelle; the
// nacelle, in a frame whose -x points back at the tower; three blades in their own y-z plane,
// blade 0 along +y, each kBladeLength long.
std::shared_ptr<platform::Mesh> TurbineTower();
std::shared_ptr<platform::Mesh> TurbineNacelle();
std::shared_ptr<platform::Mesh> TurbineBlades();
constexpr float kTurbineTowerZ = 1.6f, kTurbineHubHeight = 3.05f, kTurbineHubZ = 0.75f, kBladeLength = 2.6f;

// The water wheel about its axle (z): rims, spokes and paddles reaching radius + 0.15; and
// its frame in the water (standing on y = -radius - 1.5 under the axle at the origin).
std::shared_ptr<platform::Mesh> WaterWheel(float radius);
std::shared_ptr<platform::Mesh> WaterWheelFrame(float radius);

// One tuft of grass standing on y = 0.
std::shared_ptr<platform::Mesh> GrassTuft();

}  // namespace game::SceneryModels
