#pragma once
// Pointer callbacks for any UI element: a press that lands on this element (or on a graphic
// below it in the hierarchy with no handler of its own) calls onPointerDown; its release calls
// onPointerUp wherever the pointer is; onPointerClick when it is released over the element.
#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace platform {

class PointerEvents : public Component {
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;
  UiEvent onPointerClick;
};

}  // namespace platform
