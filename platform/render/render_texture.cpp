/*
 * Sets up a texture as a linearly filtered render target and copies its contents back, from the
 * current renderer or, without one, from its own CPU pixels.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <cstring>

#include "platform/render/renderer.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depthBits(depth) {
  isRenderTarget = true;
  filterLinear = true;
}

bool RenderTexture::ReadPixels(Texture& into) const {
  std::vector<uint8_t> rgba;
  Renderer* r = Renderer::current();
  if (r) {
    if (!r->ReadRenderTexture(*this, rgba)) return false;
  } else {
    rgba = pixels();
  }
  // The row copies below rely on this exact size to stay inside the buffer.
  if (rgba.size() != static_cast<size_t>(width()) * height() * 4) return false;
  int w = std::min(width(), into.width()), h = std::min(height(), into.height());
  auto& dst = into.pixels();
  for (int y = 0; y < h; ++y)
    std::memcpy(&dst[static_cast<size_t>(y) * into.width() * 4], &rgba[static_cast<size_t>(y) * width() * 4],
                static_cast<size_t>(w) * 4);
  into.MarkDirty();
  return true;
}

}  // namespace platform
