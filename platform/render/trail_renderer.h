#pragma once
// A ribbon left behind a moving object (skid marks, speed streaks): a point is recorded
// whenever the object has moved minVertexDistance, each point lives `time` seconds, and the
// ribbon faces the camera. Width and colour run from the head (0, the object) to the tail (1).
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/render_component.h"

namespace platform {

class TrailRenderer : public RenderComponent {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  bool useWidthCurve = false;  // widthCurve (times widthMultiplier) instead of start/end width
  Curve widthCurve;
  float widthMultiplier = 1.0f;
  Gradient colorGradient{glm::vec4(1.0f), glm::vec4(1.0f)};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const;  // oldest first
  void AddPosition(const glm::vec3& worldPosition);
  float WidthAt(float t) const;

  void OnEnable() override;
  void LateUpdate() override;
  Bounds bounds() const override;
  void Collect(RenderQueue& queue, const CameraView& view) override;
  const char* DefaultShader() const override { return "Sprite"; }

 private:
  struct Point {
    glm::vec3 position;
    float born;
  };
  void Expire(float now);
  std::vector<Point> points_;  // oldest first
};

}  // namespace platform
