#pragma once
// A level section's template: the road and everything placed on it, read from the
// "template" object of content/sections/<id>.json (beside the record keys id, difficulty
// and distance, which LevelInfo reads). Loaded by address, the address being the id: the
// file is read, checked and its meshes built on the loader's worker; Instantiate makes the
// scene object on the main thread.
//
// The format:
//
//   "template": {
//     "theme": "c",               c, g or w; a transition names both themes: "c2w", "w2g"...
//     "road": "asphalt",          asphalt, lane or boardwalk; a transition gives two,
//                                 ["asphalt", "boardwalk"], the road before and after blendAt
//     "blendAt": 5,               transitions only: x where one theme gives way to the other
//                                 (default: half the distance)
//     "path": [[0, 0], [3, 0], [6, 1], [9, 1], ...],
//                                 the road line as cubic bezier control points in the section's
//                                 own space: anchor, control, control, anchor, ... (3n + 1
//                                 points). It begins at (0, 0) and runs towards +x; x rises
//                                 strictly along the sampled road, and the last anchor's x is
//                                 the section's distance, so sections join end to start.
//     "vertexSpacing": 0.2,       optional: distance between the road's sampled vertices
//     "startLine": 13,            "s0" only: x of the start line, where the rider begins
//     "customerSpot": [22, 0],    end sections only: where the customer stands (x, y)
//     "props": [                  things placed on the road, filled in by the traffic and
//       { "type": "Boost",        scenery work: a type, a position (x, y or x, y, z) and
//         "position": [12, 0.1],  the component's fields. Types without a registered
//         "fields": { ... } }     builder (SectionProps) are skipped with a warning.
//     ]
//   }
//
// Every mistake is reported with the section's id and what is wrong, and such a template is
// not used. Coordinates, the sampled road and the props are bounded (kMaxCoordinate ...).
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Mesh;
}  // namespace platform

namespace game {

class SectionTemplate {
 public:
  enum class RoadStyle { asphalt, lane, boardwalk };

  struct Prop {
    std::string type;
    glm::vec3 position{0.0f};
    nlohmann::json fields = nlohmann::json::object();
  };

  static constexpr float kDefaultVertexSpacing = 0.2f;
  // The road collider is a body this deep under the road line.
  static constexpr float kColliderDepth = 50.0f;
  // How far a path's horizontal extent may differ from the record's distance.
  static constexpr float kDistanceTolerance = 0.01f;
  // Bounds that keep a damaged file from costing the game all its memory: every coordinate
  // lies within +-kMaxCoordinate, sampling the road makes at most kMaxVertices vertices, and
  // a section holds at most kMaxProps props (five times the busiest road: a thousand props
  // piled on one spot kept the physics engine pairing them for minutes on end).
  static constexpr float kMaxCoordinate = 10000.0f;
  static constexpr double kMaxVertices = 100000.0;
  static constexpr size_t kMaxProps = 100;

  std::string id;
  float distance = 0.0f;  // the record's distance
  char theme = 'c';       // the theme at the start of the section
  char blendTo = 0;       // transitions: the theme at its end; 0 for one-theme sections
  float blendAt = 0.0f;
  RoadStyle road = RoadStyle::asphalt;
  RoadStyle roadTo = RoadStyle::asphalt;  // the road after blendAt (same as road without a blend)
  std::vector<glm::vec2> controlPoints;
  float vertexSpacing = kDefaultVertexSpacing;
  std::optional<float> startLine;
  std::optional<glm::vec2> customerSpot;
  std::vector<Prop> props;

  // The road's sampled vertices in the section's space, as the section's BezierPath gives them.
  std::vector<glm::vec3> vertices;

  // Built with the template (on the loader's worker), shared by every copy.
  struct Meshes {
    std::shared_ptr<platform::Mesh> road, ground, scenery;
  };
  Meshes meshes;

  // Horizontal extent of the road: x of the last vertex minus x of the first.
  float PathLength() const;
  // Road height at local x (the road line between its vertices; ends held flat beyond).
  float HeightAt(float x) const;
  // The theme at local x (a transition switches at blendAt).
  char ThemeAt(float x) const { return blendTo && x >= blendAt ? blendTo : theme; }
  RoadStyle RoadAt(float x) const { return blendTo && x >= blendAt ? roadTo : road; }

  // The road collider's outline, as ColliderFromCurve builds it: the road's vertices, then
  // the last and the first moved kColliderDepth down.
  std::vector<glm::vec2> ColliderPoints() const;

  // A new scene object at the top level: the road's BezierPath, its collider on the "Road"
  // layer, the road, ground and scenery meshes, the start line, the customer spot and props.
  platform::GameObject* Instantiate() const;

  // Reads a whole section file (record keys and "template"). nullptr with the reason in
  // *error, which names the section. `expectedId`, when given, must be the file's id.
  // Builds no meshes (see BuildMeshes).
  static std::shared_ptr<SectionTemplate> FromJson(const nlohmann::json& file, std::string* error,
                                                   const std::string& expectedId = "");
  // Reads content/sections/<id>.json and builds the meshes. nullptr with the reason.
  static std::shared_ptr<SectionTemplate> Load(const std::string& id, std::string* error);
  void BuildMeshes();

  static const char* RoadStyleName(RoadStyle style);
  static std::optional<RoadStyle> ParseRoadStyle(const std::string& name);
  // The road of a theme when a file does not say.
  static RoadStyle DefaultRoad(char theme);
};

// What an address load of a section delivers: the template, or why there is none. A load
// always delivers one of these (never nothing), so the waiting ride can tell a failure.
struct SectionTemplateLoad {
  std::shared_ptr<const SectionTemplate> section;
  std::string error;
};

// Registers the address loader for SectionTemplateLoad with Addressables (idempotent).
// Successful loads are kept for the life of the process, as every loaded asset is.
void RegisterSectionTemplateLoader();
// Forgets the kept templates (tools and tests that rewrite section files).
void ClearSectionTemplateCache();

}  // namespace game
