#pragma once
// The crush rule every crushing hazard shares: a collider tagged "Player" (the rider's body)
// crushes the rider through the bike's CrushPlayer, one tagged "Trailer" its trailer through
// CrushTrailer; both checks are made, "Player" first. The hazard's kind is kept as the cause
// of the crash, for the run's statistics.
#include <map>
#include <string>

namespace platform {
class Collider2D;
}

namespace game {

class Crush {
 public:
  static void Hit(const platform::Collider2D& other, const char* hazardKind);

  // What crushed the rider last ("car", "train"...); empty until then. Cleared by Reset.
  static const std::string& lastCause() { return lastCause_; }
  // Trailers crushed so far, by any hazard.
  static int trailersCrushed() { return trailersCrushed_; }
  // ... and by which kind of hazard.
  static const std::map<std::string, int>& trailersCrushedBy() { return trailerCauses_; }
  static void Reset();

 private:
  inline static std::string lastCause_;
  inline static int trailersCrushed_ = 0;
  inline static std::map<std::string, int> trailerCauses_;
};

}  // namespace game
