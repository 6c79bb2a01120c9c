#pragma once
// Our studio's animated logo on the splash: eight coloured drops swell one after another and
// melt together into the studio's mark, the tag line springs up from below, the mark flashes
// white and settles into its colours with a burst of confetti, then the whole logo swings on
// a hinge and drops out of view.
//
// The mark is a sprite drawn by the "ZennLogo" shader: the drops (metaballs, in the sprite's
// own units) reveal its picture, painted in the two colours of one colour option; "_Exposure"
// is the flash (1 white, 0 none).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "zenn/animation_curve.h"

namespace platform {
class Material;
class ParticleSystem;
class SpriteRenderer;
class Texture;
}  // namespace platform

namespace game {

class ZennLogo : public platform::Component {
 public:
  struct Drop {
    glm::vec2 position{0.0f};
    float radius = 0.0f;
    glm::vec4 GetVector4() const { return {position.x, position.y, radius, 0.0f}; }
  };
  struct ColourOption {
    glm::vec4 colour1{1.0f};
    glm::vec4 colour2{1.0f};
  };

  static constexpr const char* Drops = "_Drops";
  static constexpr int kDropCount = 8;
  static constexpr float kDropRadius = 1.5f;

  std::vector<ColourOption> colourOptions;
  std::vector<Drop> drops;  // exactly eight
  platform::Ref<platform::ParticleSystem> particleSystem;
  Zenn::AnimationCurve websiteAnimation;
  platform::Ref<platform::GameObject> website;  // the tag line
  platform::Ref<platform::SpriteRenderer> bg;
  std::shared_ptr<platform::Material> material;  // the mark's

  // The option chosen for this showing (-1 before Start).
  int colourIndex() const { return colourIndex_; }
  // Whether the flash has happened.
  bool flashed() const { return flashed_; }

  // Builds the whole logo (mark, tag line, confetti, hinge) in the current scene, inactive.
  static ZennLogo* Build();
  // The studio's mark: alpha is the shape, red picks colour 1 (1) or colour 2 (0), green shades.
  static std::shared_ptr<platform::Texture> MarkTexture();
  // The default curve of the tag line and the logo's rise: up with a small overshoot.
  static Zenn::AnimationCurve DefaultWebsiteAnimation();

  void Start() override;
  void LateUpdate() override;

 private:
  void Reset();
  void Play();
  platform::Routine Animate();
  platform::Routine AnimateDrop(int index, float delay);

  int colourIndex_ = -1;
  bool flashed_ = false;
};

}  // namespace game
