#pragma once
// What a rider can read of a set piece ahead: where it closes the lane and when. Every
// hazard that can crush the rider or a trailer (crossing cars, trains, the roundabout, the
// crane's load, windmills and wind turbines) registers itself while it is enabled, and
// predicts from its own cycle whether a stretch of the lane will be blocked a few seconds
// from now. The autopilot times its crossings with it; nothing else depends on it.
#include <string>
#include <vector>

namespace game {

class Hazard {
 public:
  Hazard() = default;
  Hazard(const Hazard&) = delete;
  Hazard& operator=(const Hazard&) = delete;
  virtual ~Hazard();

  // The kind of hazard, as crash statistics name it ("car", "train", "roundabout"...).
  virtual const char* hazardKind() const = 0;
  // World x range within which the hazard can ever close the lane.
  virtual float reachFrom() const = 0;
  virtual float reachTo() const = 0;
  // Whether anything of the lane between world x0 and x1 (x0 <= x1) will be blocked
  // `secondsFromNow` seconds of game time from now, at the height of the rider and trailers.
  virtual bool Blocks(float secondsFromNow, float x0, float x1) const = 0;
  // A set piece the rider must take at speed (a loop): the autopilot does not brake for it.
  virtual float speedNeeded() const { return 0.0f; }
  // Whether it can catch the rider, or only the trailers behind (a wind turbine's blades).
  virtual bool harmsRider() const { return true; }

  // Hazards enabled in the scene now, in the order they were enabled.
  static const std::vector<Hazard*>& All();

 protected:
  // Components call these from OnEnable and OnDisable.
  void RegisterHazard();
  void UnregisterHazard();

 private:
  bool registered_ = false;
};

}  // namespace game
