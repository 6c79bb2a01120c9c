/*
 * Instantiates the tufts as children of the patch, so they follow its scale.
 */
#include "game/ride/scenery/grass_patch.h"

#include "platform/core/core.h"

namespace game {

void GrassPatch::Generate() {
  // Set before the early return, so Start does not retry a patch without prefab or density.
  generated_ = true;
  if (!grassPrefab || density <= 0) return;
  const float n = static_cast<float>(density);
  for (int r = 0; r < density; ++r)
    for (int c = 0; c < density; ++c) {
      float jx = platform::Random::Range(-randomisation, randomisation);
      float jz = platform::Random::Range(-randomisation, randomisation);
      platform::GameObject* tuft = grassPrefab->Instantiate(&transform());
      // With density 10 and no jitter the columns run from -0.45 to 0.45.
      tuft->transform().SetLocalPosition({(c - n / 2) / n + 0.5f / n + jx, 0.0f, (r - n / 2) / n + 0.5f / n + jz});
    }
}

}  // namespace game
