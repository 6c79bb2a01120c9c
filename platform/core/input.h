#pragma once
// Pointer and touch input, and the screen. Positions are in pixels with the origin at the
// bottom left and y up. A backend (the SDL window, an --input script, a test) feeds events
// through the Feed* calls; the frame loop applies them at the start of each frame so that
// "pressed this frame" and "released this frame" hold for exactly one frame.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class Input {
 public:
  // Button 0 is the primary pointer (mouse button or first touch).
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static glm::vec2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool anyKeyDown();
  // A key went down this frame: letters (either case) and digits, by their character.
  static bool GetKeyDown(char key);

  // Backend side: queue events; applied by BeginFrame.
  static void FeedPointerDown(glm::vec2 pixel, int button = 0);
  static void FeedPointerUp(glm::vec2 pixel, int button = 0);
  static void FeedPointerMove(glm::vec2 pixel);
  // key: the character of a letter or digit key, or 0 for any other key.
  static void FeedKeyDown(char key = 0);
  static void BeginFrame();
  static void Reset();
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static void SetSize(int width, int height, float dpi = 160.0f);
  // A custom safe area (e.g. to preview a notch); cleared by SetSize.
  static void SetSafeArea(const Rect& area);
};

}  // namespace platform
