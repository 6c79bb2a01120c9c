#pragma once
// The look of one transition type, as data: a mask texture for the "Transition" shader and
// the numbers that drive it while the screen is covered and uncovered. All types live in
// content/tuning/transitions.json:
//
//   { "types": [ { "type": "curtains", "texture": "curtains",
//                  "animationIn":  { "duration": 0.5, "curve": [[0,0],[1,1]], "offset": [0,0],
//                                    "scale": [1,1], "startValue": 0, "endValue": 1,
//                                    "startBlur": 0, "endBlur": 0 },
//                  "animationOut": { ... } }, ... ] }
//
// "texture" is a procedural mask by name (see TransitionMasks) or a content path of a PNG
// whose alpha is the mask and whose colour is the cover's art. Every animation field is
// optional and has the default below. A bad entry is reported and skipped; the others load.
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "zenn/animation_curve.h"

namespace Zenn {

class TransitionSettings {
 public:
  struct Animation {
    float duration = 0.5f;
    AnimationCurve curve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    float startValue = 0.0f, endValue = 0.0f;
    float startBlur = 0.0f, endBlur = 0.0f;
  };

  int type = 0;  // a Transition::Type
  std::string textureName;
  std::shared_ptr<platform::Texture> texture;
  Animation animationIn;
  Animation animationOut;

  static constexpr const char* kPath = "tuning/transitions.json";

  // Every settings entry of the content file (textures made or loaded); problems are logged
  // as "Error - Transition - ..." lines.
  static std::vector<TransitionSettings> LoadAll(const std::string& path = kPath);
  // The same from JSON in memory; problems are appended to *problems.
  static std::vector<TransitionSettings> FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
  static Animation AnimationFromJson(const nlohmann::json& j);
};

}  // namespace Zenn
