/*
 * Copies textures into new ones, then uses the copies to freeze what a raw image shows or to write
 * a PNG. The ToTexture2D overload for any texture chooses the path: a render target goes to the
 * read-back overload, a plain one is rebuilt from its pixels. Bake and SaveTextureAsPNG both go
 * through that overload, so they work on a copy and leave the source's pixels alone.
 */
#include "zenn/edge_helpers_textures.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/debug.h"

namespace Zenn::EdgeHelpers {

std::shared_ptr<platform::Texture> ToTexture2D(const platform::RenderTexture& rTex) {
  auto out = std::make_shared<platform::Texture>(rTex.width(), rTex.height());
  // A failed read-back only warns: the caller still gets a texture of the right size, never null.
  if (!rTex.ReadPixels(*out)) platform::Debug::LogWarning("ToTexture2D - nothing drawn into the render texture yet");
  out->MarkDirty();
  return out;
}

}  // namespace Zenn::EdgeHelpers

namespace Zenn::ExtensionMethods {

std::shared_ptr<platform::Texture> ToTexture2D(const platform::Texture& texture) {
  // The cast has no run-time check, so isRenderTarget may be true only on objects that really are
  // a RenderTexture.
  if (texture.isRenderTarget)
    return EdgeHelpers::ToTexture2D(static_cast<const platform::RenderTexture&>(texture));
  auto out = platform::Texture::FromPixels(texture.width(), texture.height(), texture.pixels());
  out->filterLinear = texture.filterLinear;
  out->repeat = texture.repeat;
  out->name = texture.name;
  return out;
}

void Bake(platform::RawImage* rawImage) {
  if (!rawImage || !rawImage->texture || !rawImage->texture->isRenderTarget) {
    platform::Debug::LogError("Error - Bake only works for render textures!");
    return;
  }
  // The copy is finished before the assignment drops the raw image's hold on the render texture it
  // was read from.
  rawImage->texture = ToTexture2D(*rawImage->texture);
}

bool SaveTextureAsPNG(const platform::Texture& texture, const std::string& fullPath) {
  auto copy = ToTexture2D(texture);
  const int w = copy->width(), h = copy->height();
  // The row loop below reads w * h * 4 bytes, 16 for a 2 x 2 texture, so a smaller buffer must
  // stop here.
  if (w <= 0 || h <= 0 || copy->pixels().size() < static_cast<size_t>(w) * h * 4) {
    platform::Debug::LogError("Error - SaveTextureAsPNG - the texture has no pixels");
    return false;
  }
  // Rows are stored bottom first; PNG wants the top first.
  const int stride = w * 4;
  std::vector<uint8_t> top(copy->pixels().size());
  // With h = 3, output row 0 takes stored row 2, row 1 stays, and row 2 takes stored row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(copy->pixels().data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                top.data() + static_cast<size_t>(y) * stride);
  // The PNG is built in memory first, so a failed encoding never creates or truncates the file.
  std::vector<uint8_t> png;
  // Captures nothing, so that it converts to the plain function pointer stb takes; the vector
  // comes in through context.
  auto sink = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &png, w, h, 4, top.data(), stride) || png.empty()) {
    platform::Debug::LogError("Error - SaveTextureAsPNG - could not encode " + fullPath);
    return false;
  }
  const size_t length = png.size();
  std::ofstream f(fullPath, std::ios::binary);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(length));
  // Catches a failed open as well: that sets the stream's fail state, and the write then does
  // nothing.
  if (!f) {
    platform::Debug::LogError("Error - SaveTextureAsPNG - could not write " + fullPath);
    return false;
  }
  // Integer division rounds down: 2047 bytes are logged as 1Kb, 1023 as 0Kb.
  platform::Debug::Log(std::to_string(length / 1024) + "Kb was saved as: " + fullPath);
  return true;
}

}  // namespace Zenn::ExtensionMethods
