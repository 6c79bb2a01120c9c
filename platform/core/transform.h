#pragma once
// Placement of a game object: local position, rotation (quaternion) and scale relative
// to its parent, and the ordered list of children. World values are derived on demand.
//
// Conventions: x right, y up, z away from the viewer. Euler angles are degrees, applied
// about z first, then x, then y; eulerAngles() reports each in [0, 360).
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // Local placement.
  // Setting a value equal to the present one changes nothing (the world values stay cached).
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) { Assign(localRotation_, glm::normalize(q)); }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World placement.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  float eulerAngleZ() const;  // eulerAngles().z, at a fraction of the cost (2D code turns about z)
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void Translate(const glm::vec3& delta, bool inWorldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by name; a path "a/b" descends.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;

  // Euler helpers (degrees, z then x then y).
  static glm::quat Euler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);
  static float ToEulerZ(const glm::quat& q);  // ToEuler(q).z

  // Counts changes of parent anywhere, so that an order by depth can be kept until it moves.
  static uint64_t hierarchyRevision() { return hierarchyRevision_; }

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  // World values are cached and recomputed on demand. A dirty transform's descendants are
  // always dirty too, so marking can stop at the first one that already is.
  void MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
  }
  void UpdateWorld() const;
  const glm::quat& inverseRotation() const;
  // Equal bit for bit (so -0 still replaces 0, as an assignment would).
  template <typename T>
  void Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    MarkDirty();
  }
  inline static uint64_t hierarchyRevision_ = 0;

  GameObject* gameObject_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The inverse of world_, made when first asked for after world_ changed (children placed
  // in world space share it).
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable bool inverseValid_ = false;
  mutable glm::quat inverseRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // of the world rotation, likewise
  mutable bool inverseRotationValid_ = false;
};

}  // namespace platform
