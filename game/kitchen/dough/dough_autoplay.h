#pragma once
// The autopilot at the dough counter (when AutoFinger is active): a good flick, a stop timed
// for the ring and taps on the right plates (now and then a wrong one first). Every touch is
// a real gesture through AutoFinger, so the scene's own rules judge it; a little seeded error
// makes the scores vary. The retry message is pressed by the finger's message reader.
#include "platform/core/component.h"

namespace game {

class DoughAutoplay : public platform::Component {
 public:
  void Start() override;
  void Update() override;

  // Where the dough comes to rest if the stop is pressed `framesUntilPress` frames from now:
  // the dough's rules played forward with this frame step and physics step, the physics clock
  // `stepPhase` (0..1) of a step along.
  static float PredictRestingFlatness(float flatness, float spinSpeed, float dt, float fixedDt, int framesUntilPress,
                                      float stepPhase);

 private:
  void Flick();
  void TapPlates();
  float aim_ = 1.0f;            // the size it stops for
  float wrongChance_ = 0.0f;    // chance of tapping a wrong plate first
  bool wrongTried_ = false;
  float readyAt_ = 0.0f;        // unscaled time before which it does not act
};

}  // namespace game
