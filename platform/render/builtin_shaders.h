#pragma once
// The shaders that ship in the code; the registry serves them by name.
#include <vector>

#include "platform/render/shader_registry.h"

namespace platform {

std::vector<ShaderSource> BuiltInShaders();

// Names of the internal post-stage programs (not for materials).
inline constexpr const char* kPostBlurShader = "Hidden/PostBlur";
inline constexpr const char* kPostFinalShader = "Hidden/PostFinal";

}  // namespace platform
