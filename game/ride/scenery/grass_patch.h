#pragma once
// A patch of grass: on set-up a jittered density x density grid of tufts over the patch's
// unit square (x and z from -0.5 to 0.5, scaled by the patch's own scale), each tuft at
// ((c - density/2) / density + 0.5 / density + jx, 0, (r - density/2) / density + 0.5 / density + jz)
// with jx, jz uniform in [-randomisation, randomisation].
#include <memory>

#include "platform/assets/prefab.h"
#include "platform/core/component.h"

namespace game {

class GrassPatch : public platform::Component {
 public:
  std::shared_ptr<platform::Prefab> grassPrefab;
  int density = 10;
  float randomisation = 0.05f;

  // Fills the patch (also the authoring aid). Tufts made earlier stay.
  void Generate();
  // Set-up fills the patch unless it was filled already.
  void Start() override {
    if (!generated_) Generate();
  }

 private:
  bool generated_ = false;
};

}  // namespace game
