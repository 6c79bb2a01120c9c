#pragma once
// The traffic's and scenery's sounds (cars and buses passing, the train, boost pads, things
// breaking, birds, windmills, the crane's clang). They are rendered from their recipes in
// the background once the first scene is up, so a section never waits for its sounds; one
// asked for before it has arrived is rendered there and then.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
}

namespace game {

class TrafficSounds {
 public:
  static const std::vector<std::string>& Names();
  // Starts the background loads right after the first scene has loaded (idempotent).
  static void PreloadAfterFirstScene();
  static void Preload();
  static std::shared_ptr<platform::AudioClip> Get(const std::string& name);
};

}  // namespace game
