#pragma once
// What a run has done, for its summary (--summary): the scenes visited in order, the orders
// completed, the purchases and price rises since the run began, and whether the profile on
// disk agreed with the one in memory after every change of scene (each change saves it).
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class RunRecord {
 public:
  // Starts recording (idempotent): watches every scene load from now on, and notes the
  // profile as the first scene finds it.
  static void Start();
  // The "progress" object of the summary.
  static nlohmann::ordered_json Json();
  // Forgets everything (tests).
  static void Reset();
};

}  // namespace game
