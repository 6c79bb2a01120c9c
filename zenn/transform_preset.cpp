/*
 * Copies a placement between the three fields and the object's transform. The fields do not record
 * which space they were captured in, so GetGlobal pairs with SetGlobal and GetLocal with SetLocal;
 * mixing them would read world values as local ones. Scale is local in both pairs.
 */
#include "zenn/transform_preset.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace Zenn {

void TransformPreset::SetGlobal() {
  auto& t = transform();
  t.SetPosition(position);
  t.SetEulerAngles(eulerAngles);
  t.SetLocalScale(localScale);
}

void TransformPreset::SetLocal() {
  auto& t = transform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(eulerAngles);
  t.SetLocalScale(localScale);
  platform::Debug::Log("Setting preset for " + gameObject()->name);
}

void TransformPreset::GetGlobal() {
  const auto& t = transform();
  position = t.position();
  eulerAngles = t.eulerAngles();
  localScale = t.localScale();
}

void TransformPreset::GetLocal() {
  const auto& t = transform();
  position = t.localPosition();
  eulerAngles = t.localEulerAngles();
  localScale = t.localScale();
}

}  // namespace Zenn
