#include "zenn/extension_methods_timed.h"

#include "platform/core/object.h"

namespace Zenn::ExtensionMethods {
namespace {

// Destruction is deferred to the end of the frame; once asked for, the object is as good as gone.
bool Gone(const platform::Ref<platform::GameObject>& g) { return !g || g->destroyed(); }

}  // namespace

Co::RoutinePtr Update(platform::GameObject* gameObject, std::function<void()> action) {
  platform::Ref<platform::GameObject> g(gameObject);
  return Co::DoUntil([g] { return Gone(g); },
                     [g, action = std::move(action)] {
                       if (g->activeInHierarchy()) action();
                     });
}

void LateUpdate(platform::GameObject* gameObject, std::function<void()> action) {
  Delayer::LateUpdateObject(gameObject, std::move(action));
}

Co::RoutinePtr OnDestroy(platform::GameObject* gameObject, std::function<void()> action) {
  platform::Ref<platform::GameObject> g(gameObject);
  return Co::WaitUntil([g] { return !g; })->Then(std::move(action));
}

}  // namespace Zenn::ExtensionMethods
