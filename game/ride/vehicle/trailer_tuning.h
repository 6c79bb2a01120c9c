#pragma once
// The trailers' scene values, read once from content/tuning/trailer.json: the frame outline
// of the small and the big trailer, masses, frictions, the wheel, the lid, the five pizza
// slots and the layers pizzas may touch. Positions are in the trailer's own frame: the
// origin is the hitch point at its front (where it hangs on the bike or the trailer before
// it), x forward, y up; pizza slots and lid are in the frame body's space.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct TrailerTuning {
  static constexpr const char* kContentPath = "tuning/trailer.json";

  glm::vec2 framePosition{-0.53f, 0.05f};  // the frame body's origin: middle of the floor's underside
  // An open box; the floor is thick so a box landing hard cannot pass through it in one step.
  std::vector<glm::vec2> outline{{-0.31f, 0.0f}, {0.31f, 0.0f}, {0.31f, 0.22f}, {0.28f, 0.22f},
                                 {0.28f, 0.06f}, {-0.28f, 0.06f}, {-0.28f, 0.22f}, {-0.31f, 0.22f}};
  float frameMass = 0.6f;
  float frameFriction = 0.6f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  float depth = 0.62f;  // of the model, along z

  glm::vec2 wheelPosition{-0.53f, -0.1f};
  float wheelRadius = 0.1f;
  float wheelMass = 0.35f;
  float wheelFriction = 0.9f;

  glm::vec2 rearHitch{-0.84f, 0.0f};  // where the next trailer hangs
  // How far (degrees, either way) a trailer may turn on its hitch against what pulls it.
  float hitchLimit = 25.0f;
  // The hitch's pull back into line (see Trailer::hitchTorque, hitchStiffness).
  float hitchTorque = 6.0f;
  float hitchStiffness = 10.0f;

  // Above the top box of a full stack (boxes keep a small gap between them). The lid's
  // collider has skirts at both ends down to the walls' top, like its model.
  glm::vec2 lidPosition{0.0f, 0.315f};
  glm::vec2 lidSize{0.62f, 0.03f};
  glm::vec2 offset{0.0f, 0.0f};  // the model relative to the frame body

  struct Big {
    std::vector<glm::vec2> colliderPoints{{-0.81f, 0.0f}, {0.31f, 0.0f}, {0.31f, 0.22f}, {0.28f, 0.22f},
                                          {0.28f, 0.06f}, {-0.78f, 0.06f}, {-0.78f, 0.22f}, {-0.81f, 0.22f}};
    glm::vec2 lidPosition{-0.25f, 0.315f};
    glm::vec2 lidSize{1.12f, 0.03f};
    glm::vec2 rearHitch{-1.34f, 0.0f};
  } big;

  struct Pizza {
    glm::vec2 size{0.5f, 0.07f};
    float mass = 0.12f;
    float friction = 0.5f;
    float bounciness = 0.0f;
    // Frame body space; slots 3 and 4 only fit in the big trailer.
    std::vector<glm::vec2> slots{{0.0f, 0.105f}, {0.0f, 0.176f}, {0.0f, 0.247f}, {-0.53f, 0.105f}, {-0.53f, 0.176f}};
    std::vector<std::string> safeLayers{"SafeForPizza", "Pizza"};
  } pizza;

  std::string frameLayer = "SafeForPizza";
  std::string wheelLayer = "Trailer";
  std::string pizzaLayer = "Pizza";
  float shadowLift = 0.05f;
  float shadowRadius = 0.45f;

  static const TrailerTuning& Get();
  static TrailerTuning FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
  static void Reload();
  static void Override(const TrailerTuning& t);
};

}  // namespace game
