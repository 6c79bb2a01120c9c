#pragma once
// The low-poly meshes of the bike and the trailers, built in code. Each is made in the
// space of the object that carries it (see the notes), so that putting that object on its
// body's pose puts the model in the right place.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace game {

struct BikeTuning;
struct TrailerTuning;

namespace RideModels {

struct Palette {
  glm::vec4 frame{1.0f, 0.74f, 0.16f, 1.0f};     // a sunny yellow bicycle
  glm::vec4 frameDark{0.2f, 0.2f, 0.24f, 1.0f};
  glm::vec4 chrome{0.78f, 0.8f, 0.84f, 1.0f};
  glm::vec4 tyre{0.14f, 0.14f, 0.16f, 1.0f};
  glm::vec4 rim{0.85f, 0.86f, 0.9f, 1.0f};
  glm::vec4 saddle{0.22f, 0.16f, 0.13f, 1.0f};
  glm::vec4 grip{0.2f, 0.2f, 0.22f, 1.0f};
  glm::vec4 trailer{0.9f, 0.2f, 0.18f, 1.0f};    // the pizzeria's red
  glm::vec4 trailerStripe{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 trailerFloor{0.55f, 0.13f, 0.12f, 1.0f};
  glm::vec4 lid{1.0f, 0.96f, 0.9f, 1.0f};
  glm::vec4 box{0.87f, 0.71f, 0.5f, 1.0f};       // cardboard
  glm::vec4 boxLogo{0.85f, 0.18f, 0.16f, 1.0f};
  glm::vec4 basket{0.62f, 0.4f, 0.22f, 1.0f};
};
const Palette& palette();

// The frame with saddle, handlebar, head tube and front basket, in the frame body's space.
std::shared_ptr<platform::Mesh> BikeFrame(const BikeTuning& t);
// A spoked wheel's parts: tyre and rim (turns with the body), spokes (their own object).
// The axle is z; the wheel lies in the x-y plane.
std::shared_ptr<platform::Mesh> WheelTyre(float radius);
std::shared_ptr<platform::Mesh> WheelSpokes(float radius, int spokes = 8);
// The front fork from its top (origin) down to the hub at -offset, and the rear stays from
// the hub (origin) to the bottom bracket and the seat cluster.
std::shared_ptr<platform::Mesh> FrontFork(const BikeTuning& t);
std::shared_ptr<platform::Mesh> RearStays(const BikeTuning& t);
// Crank arms about the axle (z), each arm `length` long, chainring on the right (-z).
std::shared_ptr<platform::Mesh> Crank(float length);
std::shared_ptr<platform::Mesh> Pedal();
// A soft round shadow lying in the x-z plane (drawn blended).
std::shared_ptr<platform::Mesh> BlobShadow(float radiusX, float radiusZ, float alpha);

// The trailer body (floor and four walls with a white band), from the outline's extent, in
// the frame body's space; the hitch bar runs from the front wall to the hitch point.
std::shared_ptr<platform::Mesh> TrailerBody(const TrailerTuning& t, const std::vector<glm::vec2>& outline);
// Axle and wheel, built around the y axis: the trailer's axle rotation (-angle, 90, 90)
// stands it up in the x-y plane spinning about z.
std::shared_ptr<platform::Mesh> TrailerWheel(float radius);
// The cover: a plate with a skirt hanging `skirt` down to the walls.
std::shared_ptr<platform::Mesh> Lid(const glm::vec2& size, float depth, float skirt = 0.0f);
std::shared_ptr<platform::Mesh> PizzaBox(const glm::vec2& size);

}  // namespace RideModels
}  // namespace game
