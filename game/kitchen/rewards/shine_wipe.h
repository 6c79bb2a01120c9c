#pragma once
// A glint that sweeps once across a UI image, a little while after the image is set up:
// after a random wait between delayMin and delayMax seconds, over `duration` the
// "_ShineWipeTex" offset of the image's material runs from x = -1 to 1. The material is the
// image's own (shared by every image that uses it); an image without one gets the
// "ShineWipe" shader's material.
#include <memory>

#include "platform/core/component.h"
#include "zenn/co.h"

namespace game {

class ShineWipe : public platform::Component {
 public:
  static constexpr const char* kProperty = "_ShineWipeTex";
  static constexpr const char* kShader = "ShineWipe";

  float duration = 0.5f;
  float delayMin = 2.0f;
  float delayMax = 4.0f;

  void Start() override;
  void OnDestroy() override;

 private:
  Zenn::Co::RoutinePtr sweep_;
};

}  // namespace game
