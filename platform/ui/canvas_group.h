#pragma once
// Settings for a whole subtree: its alpha multiplies every element below (popups fade),
// interactable false makes the buttons below ignore touches, blocksRaycasts false lets
// touches fall through the subtree. ignoreParentGroups stops the groups above from applying.
#include "platform/core/component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace platform
