#pragma once
// A material: a shader by name plus named float, colour and texture properties, and the
// main texture's offset and scale. Game code sets properties by the names its shaders use
// ("_Angle", "_TintColor", "_Brightness", "_Arc1", "_TransitionTex", "_Value", "_Blur",
// "_Size", "_Colour", "_Drops"); the renderer passes each to the uniform of the same name
// (a vector array to a vec4 array uniform).
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

class Material {
 public:
  explicit Material(std::string shaderName = "Lit") : shader(std::move(shaderName)) {}
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string shader;
  std::string name;
  glm::vec4 color{1.0f};  // "_Color"
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};
  int renderQueue = 2000;  // >= 3000 draws as transparent

  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  float GetFloat(const std::string& n, float fallback = 0.0f) const {
    auto it = floats.find(n);
    return it == floats.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& n) const { return floats.count(n) > 0; }
  void SetColor(const std::string& n, const glm::vec4& c) {
    if (n == "_Color") color = c;
    else colors[n] = c;
  }
  glm::vec4 GetColor(const std::string& n, const glm::vec4& fallback = glm::vec4(1.0f)) const {
    if (n == "_Color") return color;
    auto it = colors.find(n);
    return it == colors.end() ? fallback : it->second;
  }
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) {
    if (n == "_MainTex") mainTexture = t;
    else textures[n] = std::move(t);
  }
  std::shared_ptr<Texture> GetTexture(const std::string& n) const {
    if (n == "_MainTex") return mainTexture;
    auto it = textures.find(n);
    return it == textures.end() ? nullptr : it->second;
  }

  void SetVectorArray(const std::string& n, std::vector<glm::vec4> values) { vectorArrays[n] = std::move(values); }
  const std::vector<glm::vec4>* GetVectorArray(const std::string& n) const {
    auto it = vectorArrays.find(n);
    return it == vectorArrays.end() ? nullptr : &it->second;
  }

  // Offset and scale of any texture property; shaders see them as <name>_ST =
  // (scale.x, scale.y, offset.x, offset.y). "_MainTex" maps onto the fields above.
  void SetTextureOffset(const std::string& n, const glm::vec2& offset) {
    if (n == "_MainTex") mainTextureOffset = offset;
    else textureTransforms[n] = glm::vec4(GetTextureScale(n), offset);
  }
  void SetTextureScale(const std::string& n, const glm::vec2& scale) {
    if (n == "_MainTex") mainTextureScale = scale;
    else textureTransforms[n] = glm::vec4(scale, GetTextureOffset(n));
  }
  glm::vec2 GetTextureOffset(const std::string& n) const {
    if (n == "_MainTex") return mainTextureOffset;
    auto it = textureTransforms.find(n);
    return it == textureTransforms.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
  }
  glm::vec2 GetTextureScale(const std::string& n) const {
    if (n == "_MainTex") return mainTextureScale;
    auto it = textureTransforms.find(n);
    return it == textureTransforms.end() ? glm::vec2(1.0f) : glm::vec2(it->second.x, it->second.y);
  }

  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> colors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  std::map<std::string, glm::vec4> textureTransforms;  // scale.xy, offset.xy
  std::map<std::string, std::vector<glm::vec4>> vectorArrays;
};

}  // namespace platform
