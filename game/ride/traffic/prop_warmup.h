#pragma once
// Builds every mesh the props use (the eighteen vehicles, the set pieces, the moving scenery)
// on the loader's worker once the first scene is up, so that the first crossing, train or
// crane of a ride costs its frame nothing. Meshes asked for before then are built on the
// spot, as always. No frame waits for it (headless ones included).
namespace game {

class PropWarmup {
 public:
  static void AfterFirstScene();  // idempotent
  static void Start();
  // Builds them now, on this thread.
  static void BuildAll();
};

}  // namespace game
