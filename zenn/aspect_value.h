#pragma once
// A value keyed by landscape screen shapes, evaluated for the current screen by blending
// between the two neighbouring entries.
#include <cstdint>
#include <vector>

namespace Zenn {

class AspectValue {
 public:
  enum class Aspect : int32_t { sixteenNine = 0, fourThree = 1, sixteenTen = 2, nineteenPointFiveNine = 3, threeTwo = 4 };
  struct Entry {
    Aspect aspect;
    float value;
  };

  std::vector<Entry> entries;

  float Evaluate() const;
  // entries must not be empty (throws std::logic_error otherwise).
  float Evaluate(float aspect) const;
  static float GetAspect(Aspect aspect);
};

}  // namespace Zenn
