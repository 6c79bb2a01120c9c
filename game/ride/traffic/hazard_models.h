#pragma once
// The low-poly meshes of the set pieces, built in code and shared by every copy: crossing
// streets, the level crossing and its train, the roundabout, the crane, boost pads, loops
// and the breakable things. Each is made in the space of the object that carries it (see
// the notes); y = 0 is the road surface under the prop, z = 0 the bike's lane.
#include <memory>

#include "platform/render/mesh.h"

namespace game::HazardModels {

// A street crossing the road along z (width 3.2 across x), for a road theme ('c', 'g', 'w').
std::shared_ptr<platform::Mesh> CrossStreet(char theme);

// The level crossing: ballast, sleepers and rails along z, boards over the road, crossbuck
// signs; and the signal posts' lamps (one lamp, centred on its own origin).
std::shared_ptr<platform::Mesh> RailCrossing();
std::shared_ptr<platform::Mesh> SignalPost();
std::shared_ptr<platform::Mesh> SignalLamp();
// The train: a locomotive with its nose at x = 0 and four carriages behind it along +x, on
// rails along its own x (width across z). About 70 long.
std::shared_ptr<platform::Mesh> Train();
constexpr float kTrainLength = 70.0f;

// The roundabout's ring road and painted island around its centre.
std::shared_ptr<platform::Mesh> Roundabout(float radius);

// The tower crane: the tower and cab standing at the origin; the jib (from the tower's top
// out along -z, `reach` long, with the trolley at its tip); the hook block; the cable (a
// unit length hanging down from its origin); the girder (its top at the origin, hanging
// below it, 2.4 long along x).
std::shared_ptr<platform::Mesh> CraneTower(float height);
std::shared_ptr<platform::Mesh> CraneJib(float reach);
std::shared_ptr<platform::Mesh> CraneHook();
std::shared_ptr<platform::Mesh> CraneCable();
std::shared_ptr<platform::Mesh> Girder();
constexpr float kGirderLength = 2.4f, kGirderHeight = 0.22f;

// The boost pad: submesh 0 the plate, submesh 1 the arrows (drawn with "_Brightness"); and
// its glow, a soft additive patch over it.
std::shared_ptr<platform::Mesh> BoostPad();
std::shared_ptr<platform::Mesh> BoostGlow();

// A loop-the-loop track of the given inner radius, standing on the road with its centre at
// (0, radius): the ring, its rails and its feet.
std::shared_ptr<platform::Mesh> LoopTrack(float radius);

// Breakable things, each centred on its own origin: a crate (cube of `size`), a plank, a
// fence rail and post, a market stall's table top and awning, a barrel, fruit.
std::shared_ptr<platform::Mesh> Crate(float size);
std::shared_ptr<platform::Mesh> Plank(float length);
std::shared_ptr<platform::Mesh> FenceRail(float length);
std::shared_ptr<platform::Mesh> FencePost();
std::shared_ptr<platform::Mesh> StallTable();
std::shared_ptr<platform::Mesh> StallAwning();
std::shared_ptr<platform::Mesh> Barrel();

}  // namespace game::HazardModels
