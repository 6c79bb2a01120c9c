#pragma once
// Shared measures of the shop pictures' models, for lettering painted onto them.
#include "platform/render/mesh_builder.h"

namespace game {

struct IconModels {
  // The range sign's board: its face at z = -0.12, centred at x = 0.
  static constexpr float kBoardWidth = 1.9f, kBoardHeight = 0.75f, kBoardCentreY = 1.35f, kBoardFaceZ = -0.12f;
  static void RangeSign(platform::MeshBuilder& b);
};

}  // namespace game
