#pragma once
// A UI image: a sprite (or plain colour when there is none) drawn into the element's rect.
//   Simple  the sprite stretched over the rect (or fitted, with preserveAspect)
//   Sliced  9-slice: the sprite's border keeps its size, the middle stretches; borders
//           shrink evenly when the rect is too small for them (so a round-ended sprite
//           stays a pill at any height)
//   Filled  only a part is drawn: fillAmount (0..1) of the rect, growing from fillOrigin
//           horizontally, vertically, or as a pie slice around the centre (Radial360,
//           fillOrigin 0 bottom, 1 right, 2 top, 3 left, clockwise by default). Horizontal
//           and vertical fills of a bordered sprite cut its 9-slice, so a pill bar keeps
//           its round start.
#include <memory>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;          // Sliced: draw the middle
  bool preserveAspect = false;     // Simple and Filled
  // Sliced: higher values make the border thinner (border pixels per canvas unit).
  float pixelsPerUnitMultiplier = 1.0f;

  void PopulateMesh(UiMesh& mesh, const UiBuildContext& ctx) override;
  // The border sizes (left, bottom, right, top) a sliced image uses now, in local units.
  glm::vec4 SlicedBorders() const;
  // Resizes the rect to the sprite's natural size.
  void SetNativeSize();

 private:
  struct Quad {
    glm::vec2 min, max, uvMin, uvMax;
  };
  std::vector<Quad> SlicedQuads(Rect r) const;
  void Simple(UiMesh& mesh, Rect r, glm::vec4 uv, const glm::vec4& c);
  void Sliced(UiMesh& mesh, Rect r, const glm::vec4& c);
  void Filled(UiMesh& mesh, Rect r, glm::vec4 uv, const glm::vec4& c);
  Rect AspectFitted(Rect r) const;
};

}  // namespace platform
