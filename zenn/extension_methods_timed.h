#pragma once
// Timed shortcuts bound to scene objects: per-frame and end-of-frame callbacks that stop
// by themselves when their object is destroyed, and a callback at destruction.
#include <functional>
#include <utility>

#include "platform/core/game_object.h"
#include "zenn/co.h"
#include "zenn/delayer.h"

namespace Zenn::ExtensionMethods {

// The delayer's DoAfterDelay; m only gives call sites a receiver to hang it on.
template <typename M>
void DoAfterDelay(const M& /*m*/, float delay, std::function<void()> action) {
  Delayer::DoAfterDelay(delay, std::move(action));
}

// Each frame while the object exists: action if it is active in the scene (inactive
// frames are skipped). The chain ends when the object is destroyed. First call at the
// end of the calling frame, as every chain begins.
Co::RoutinePtr Update(platform::GameObject* gameObject, std::function<void()> action);
// The delayer's LateUpdateObject: action at the end of each frame while the object is
// active, until it is destroyed.
void LateUpdate(platform::GameObject* gameObject, std::function<void()> action);
// action once the object no longer exists (polled once per frame).
Co::RoutinePtr OnDestroy(platform::GameObject* gameObject, std::function<void()> action);

}  // namespace Zenn::ExtensionMethods
