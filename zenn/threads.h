#pragma once
// Background work with a main-thread follow-up. The game itself runs on one thread; this
// is for the rare job that must not stall a frame.
#include <functional>

namespace Zenn {

class Threads {
 public:
  // Runs action on a new background thread. When then is given, it is called on the main
  // thread, in the first frame in which a routine chain sees the action finished (never
  // before the action returned; at the earliest at the end of the calling frame);
  // everything the action wrote is visible to it. The action must not touch scene objects. If the action
  // throws, the error is logged from the worker and then is never called.
  static void Start(std::function<void()> action, std::function<void()> then = {});
};

}  // namespace Zenn
