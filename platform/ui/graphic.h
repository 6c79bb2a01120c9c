#pragma once
// The base of everything a canvas draws (images, raw images, text). A graphic produces
// its geometry in local units; the UI system places it on screen, multiplies in the alpha of
// the canvas groups above, and batches it.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/ui/ui_mesh.h"

namespace platform {

class RectTransform;

struct UiBuildContext {
  // Screen pixels per canvas unit (the canvas scale factor); text rasterises at this density.
  float pixelsPerUnit = 1.0f;
};

class Graphic : public Component {
 public:
  void Awake() override;

  glm::vec4 color{1.0f};
  // Hit by the pointer (and so takes touches), even where fully transparent.
  bool raycastTarget = true;
  // nullptr draws with the default UI shader.
  std::shared_ptr<Material> material;

  // A colour multiplied on top of `color`, owned by feedback effects (button press tints)
  // so that they never overwrite the colour game code sets.
  glm::vec4 tint{1.0f};

  RectTransform* rectTransform() const;
  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }

  // Appends this graphic's geometry, in local units, with its colour applied.
  virtual void PopulateMesh(UiMesh& mesh, const UiBuildContext& ctx) = 0;
  // Is a point (local units) on this graphic? Default: inside the rect.
  virtual bool Raycast(glm::vec2 localPoint) const;

 protected:
  glm::vec4 finalColor() const { return color * tint; }
};

}  // namespace platform
