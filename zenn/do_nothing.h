#pragma once
// An empty action for places that require one.

namespace Zenn {

struct DoNothing {
  static void Invoke() {}
};

}  // namespace Zenn
