#pragma once
// The UI's per-frame work, outside any component:
//   BuildDrawList  the provider the renderer calls each frame: every active root canvas in
//                  sorting order, each element in hierarchy order, as screen-pixel batches
//                  (merged while texture, material and clip agree). It appends to the list.
//   Raycast        the topmost graphic under a screen point that takes touches
//   Install        registers pointer routing (EventSystem::Process) on Engine::Hook::AfterInput
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/input.h"
#include "platform/render/draw_list_2d.h"

namespace platform {

class Canvas;
class Graphic;
class RectTransform;

struct UiElementRecord {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  glm::mat4 hitMatrix{1.0f};   // local units -> screen pixels (layout only)
  glm::mat4 drawMatrix{1.0f};  // as drawn (with press feedback)
  float alpha = 1.0f;          // product of the canvas groups above
  bool blocksRaycasts = true;  // every canvas group above lets touches hit
  bool receivesTouches = false;  // the canvas has a GraphicRaycaster
  bool clip = false;
  Rect clipRect;               // screen pixels
  float pixelsPerUnit = 1.0f;
};

class UiSystem {
 public:
  static void BuildDrawList(DrawList2D& out);
  // Every enabled graphic of every active root canvas, bottom first.
  static std::vector<UiElementRecord> CollectElements();
  // Topmost graphic that takes touches at a screen pixel, or nullptr.
  static Graphic* Raycast(glm::vec2 screen);
  // All of them, topmost first.
  static std::vector<Graphic*> RaycastAll(glm::vec2 screen);
  // Local units of an element -> screen pixels (world units when not under a canvas).
  static glm::mat4 ElementMatrix(RectTransform& rt);
  // A screen pixel in an element's local units; false when the element is collapsed (scale 0).
  static bool ScreenPointToLocal(RectTransform& rt, glm::vec2 screen, glm::vec2& local);

  // Pointer routing each frame after input is applied. Idempotent; returns the hook id.
  static int Install();
  static void Uninstall();
  static bool Installed();
};

}  // namespace platform
