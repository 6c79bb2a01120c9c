/*
 * Draws a single quad over the element's rectangle, mapping uvRect's origin and extent to its
 * corners.
 */
#include "platform/ui/raw_image.h"

#include "platform/ui/rect_transform.h"

namespace platform {

void RawImage::PopulateMesh(UiMesh& mesh, const UiBuildContext&) {
  Rect r = rectTransform()->rect();
  mesh.AddQuad(texture, r.min(), r.max(), {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
               finalColor());
}

}  // namespace platform
