#pragma once
// A texture a camera draws into (colour plus depth). Use it like any texture: in a
// material, on a UI raw image. ReadPixels copies what was last drawn into a CPU texture.
// Under the null renderer it holds the camera's background colour after each pass.
#include "platform/render/texture.h"

namespace platform {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  int depthBits;
  // Copies the last drawn pixels (bottom row first) into `into`; where sizes differ the
  // overlapping lower-left part is copied. Returns false when nothing could be read.
  bool ReadPixels(Texture& into) const;
};

}  // namespace platform
