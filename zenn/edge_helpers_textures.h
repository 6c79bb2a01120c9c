#pragma once
// Copies of textures that code can read (render targets read back into plain RGBA
// textures), and writing a texture to a PNG file (a developer's tool; the game saves none).
#include <memory>
#include <string>

#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/ui/raw_image.h"

namespace Zenn::EdgeHelpers {

// What was last drawn into the render texture, as a new readable RGBA texture of its size.
std::shared_ptr<platform::Texture> ToTexture2D(const platform::RenderTexture& rTex);

}  // namespace Zenn::EdgeHelpers

namespace Zenn::ExtensionMethods {

// A readable RGBA copy of any texture (render targets are read back).
std::shared_ptr<platform::Texture> ToTexture2D(const platform::Texture& texture);
// Replaces the raw image's render texture by a read-back copy, freezing what it shows;
// anything else is an error in the log ("Error - Bake only works for render textures!").
void Bake(platform::RawImage* rawImage);
// Writes the texture as a PNG and logs "<KiB>Kb was saved as: <path>". False, with an
// error line, when it cannot be written.
bool SaveTextureAsPNG(const platform::Texture& texture, const std::string& fullPath);

}  // namespace Zenn::ExtensionMethods
