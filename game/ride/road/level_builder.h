#pragma once
// Builds the ride's road from level sections. The templates of an order's layout are loaded
// by address ahead of time (the order board starts it when an order is accepted); in the
// ride scene the builder places them one after another in front of the rider, each at the
// end point of the previous section's path, and destroys those the rider has left 20 units
// behind. While templates load, time stands still, the ride's canvas is hidden and, after a
// moment, a "Loading road…" spinner shows (LoadingRoad).
//
// The load state is static: it survives scene changes, so a ride that is opened again for
// the same order starts at once.
//
// The rider's position comes from `riderPosition`, which the ride scene connects to the
// bike's `player` (the rider's body). Until it is connected the rider counts as standing
// at the start line (world x 0).
//
// When a template cannot be loaded (no such file, or a malformed one) the builder logs the
// id and the reason, sets `loadFailed` and `loadError`, and the ride scene shows a message
// whose button leads back to the first scene, with time running again.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/ride/road/section_template.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class VertexPath;
}

namespace game {

class LevelBuilder : public platform::Component {
 public:
  using TemplatePtr = std::shared_ptr<const SectionTemplate>;

  // One placed section.
  struct Section {
    platform::Ref<platform::GameObject> gameObject;
  };

  // Piece ids of the level in ride order ("s0" first) and their templates, slot by slot
  // (empty while that load is pending).
  inline static std::vector<std::string> sectionsToLoad;
  inline static std::vector<TemplatePtr> sectionPrefabs;
  inline static bool loadingSectionPrefabs = false;
  // A template of the current load could not be had; loadError says which and why.
  inline static bool loadFailed = false;
  inline static std::string loadError;
  static LevelBuilder* instance;

  std::vector<Section> sections;
  int sectionsLoaded = 0;
  // The ride's canvas, hidden while the templates load.
  platform::Ref<platform::GameObject> canvas;
  // Where the rider is (the bike's `player`); unset: at the start line.
  std::function<glm::vec3()> riderPosition;

  // Distances (world units) from the end of the built road at which the next section is
  // placed, and past the end of a section at which it is removed.
  static constexpr float kPlaceAhead = 20.0f;
  static constexpr float kRemoveBehind = 20.0f;
  // Where the first section's origin goes.
  static constexpr glm::vec3 kFirstSectionPosition{-13.0f, 0.0f, 0.0f};
  static constexpr const char* kFailureMessage =
      "Sorry, this delivery's road could not be loaded.\nLet's head back and try again.";

  // Starts loading every template of a level at once ("s0" followed by the order's ids).
  static void LoadSectionPrefabs(const std::vector<std::string>& ids);
  // Horizontal extent of a path: x of its last local vertex minus x of its first.
  static float PathLength(const platform::VertexPath& path);
  static float PathLength(const std::vector<glm::vec3>& localVertices);

  // How a load is started; replaced by tests to complete loads when and in what order they
  // like. `done` must be called on the main thread. The default goes through Addressables.
  using LoadRequest = std::function<void(const std::string& id, std::function<void(SectionTemplateLoad)> done)>;
  static void SetLoadRequest(LoadRequest request);  // empty: back to Addressables
  // Forgets the static load state (tests, or a fresh start).
  static void ResetLoadState();

  bool firstSectionLoaded() const { return !sections.empty(); }
  // Length of the whole level: 5 while loading, then the templates' path extents added up, minus 5.
  float totalLevelLength() const;
  // World-space end point of a section's path.
  glm::vec3 GetFurthestPathPoint(const Section& section) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  glm::vec3 furthestPathPoint() const;
  float RiderX() const;
  void LoadSection();
  void ShowLoadFailure();
  static void Completed(uint64_t generation, size_t index, SectionTemplateLoad result);

  bool waitingForSections_ = false;
  // The "Loading road…" spinner while waiting.
  platform::Ref<platform::GameObject> loadingSpinner_;
  bool failureShown_ = false;
};

}  // namespace game
