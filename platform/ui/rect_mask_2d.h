#pragma once
// Clips the elements below to this element's rectangle (its screen-aligned bounds), for
// drawing and for touches alike. Nested masks intersect.
#include "platform/core/component.h"

namespace platform {

class RectMask2D : public Component {};

}  // namespace platform
