/*
 * Derives world placement from each transform's local position, rotation and scale, and keeps the
 * links between parents and children consistent. World setters convert their argument to a local
 * value through the parent, and storing it marks the subtree dirty only when its bits change.
 * World readers pull: UpdateWorld brings the parent up to date first, recursively up to the root,
 * then caches a matrix and a rotation until the next mark. Both inverses are made separately on
 * request and dropped whenever those world values are rebuilt.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace platform {
namespace {
constexpr float kDeg = 0.017453292f;
constexpr float kRad = 57.29578f;

// Brings degrees into [0, 360): -90 becomes 270 and 725 becomes 5. A tiny negative angle plus 360
// can round to a full turn, so anything within 1e-4 of 360 snaps to 0.
float Wrap360(float a) {
  // fmod leaves a value already within a turn as it is; most angles are.
  if (!(a >= 0.0f && a < 360.0f)) a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}
}  // namespace

glm::quat Transform::Euler(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
  // The rightmost factor acts on a vector first, so z turns first and y last.
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto M = [&](int r, int c) { return m[c][r]; };  // glm is column-major
  // Rounding can push the sine just past 1, where asin would give NaN.
  float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    // Both arguments carry the same factor cos(x), which cancels in atan2; the same holds for z
    // below.
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {  // gimbal lock: put everything into y
    // With x near 90 or 270, cos(x) vanishes and only a combination of y and z can be recovered:
    // Euler(90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-M(2, 0), M(0, 0));
    z = 0.0f;
  }
  return {Wrap360(x * kRad), Wrap360(y * kRad), Wrap360(z * kRad)};
}

float Transform::ToEulerZ(const glm::quat& q) {
  // ToEuler's z alone, by the same steps (the same bits), without the other two angles.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto M = [&](int r, int c) { return m[c][r]; };
  float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
  // The limit has to match ToEuler's, or the two would disagree close to gimbal lock.
  float z = std::abs(sx) < 0.99999f ? std::atan2(M(1, 0), M(1, 1)) : 0.0f;
  return Wrap360(z * kRad);
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { Assign(localRotation_, Euler(d)); }

glm::mat4 Transform::localMatrix() const {
  // Translation, rotation and scale written straight in (no general products with the
  // identity's zeros and ones).
  glm::mat3 r = glm::mat3_cast(localRotation_);
  // Scaling the rotation's columns equals translation * rotation * scale: a point is scaled, then
  // turned, then moved.
  return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                   glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

namespace {
// a * b for matrices whose last rows are (0, 0, 0, 1), as every placement is.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 m;
  // The axis columns of b have w = 0, so a's translation enters only the last column.
  for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
  m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
  return m;
}
}  // namespace

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // Asking for the parent's matrix also cleans the parent, so a clean transform has no dirty
    // ancestor. MarkDirty depends on that when it stops early.
    world_ = AffineProduct(parent_->localToWorldMatrix(), localMatrix());
    // Rotation is chained on its own because the matrix columns also carry scale.
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = localMatrix();
    worldRotation_ = localRotation_;
  }
  inverseValid_ = false;
  inverseRotationValid_ = false;
  dirty_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  UpdateWorld();
  if (!inverseValid_) {
    inverseWorld_ = glm::inverse(world_);
    inverseValid_ = true;
  }
  return inverseWorld_;
}

glm::vec3 Transform::position() const {
  // A root's world position is its local one, so no matrix is built and the transform may stay
  // dirty.
  if (!parent_) return localPosition_;
  UpdateWorld();
  return glm::vec3(world_[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2,
  // 0, 0).
  Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

const glm::quat& Transform::inverseRotation() const {
  // Must come before the flag is tested, since UpdateWorld is what clears it after a change. The
  // returned reference is to the cache, whose value a later call may replace.
  UpdateWorld();
  if (!inverseRotationValid_) {
    inverseRotation_ = glm::inverse(parent_ ? worldRotation_ : localRotation_);
    inverseRotationValid_ = true;
  }
  return inverseRotation_;
}

glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  // Solves parent * local = world for local; normalizing keeps rounding drift from building up.
  Assign(localRotation_, glm::normalize(parent_ ? parent_->inverseRotation() * world : world));
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
float Transform::eulerAngleZ() const { return ToEulerZ(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

glm::vec3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so under a turned, unevenly scaled parent it
  // only approximates the real stretch.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return inverseRotation() * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  // With w = 0 the translation column drops out.
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

// A local delta is turned but not scaled: (1, 0, 0) on an object turned 90 degrees about z moves
// it one world unit along +y, whatever its scale.
void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
  if (inWorldSpace) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& euler, bool inWorldSpace) {
  glm::quat r = Euler(euler);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (inWorldSpace) SetRotation(r * rotation());
  else SetLocalRotation(localRotation_ * r);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++hierarchyRevision_;
  MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  // The world values and active state must be read while the old parent is still linked; later
  // they would come from the new one.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  bool wasActive = gameObject_->activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  ++hierarchyRevision_;
  MarkDirty();
  gameObject_->InvalidateActiveCache();
  if (worldPositionStays) {
    // The setters now work through the new parent, so they yield the local values that reproduce
    // the saved placement.
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is
    // practically zero, the world scale is stored undivided.
    auto safe = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  // Comes last, when links and placement are settled, and passes on the active state from before
  // the move.
  gameObject_->OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The size no longer counts this child, so the top index means the end: in A, B, C, moving A to
  // 2 gives B, C, A. Placement doesn't depend on sibling order, so nothing is marked dirty.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject_->name == head) {
      if (slash == std::string::npos) return c;
      // A failed descent goes on to the next child of the same name, so "a/b" is found even if
      // only the second "a" has a "b".
      if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

// Counts a transform as its own child; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace platform
