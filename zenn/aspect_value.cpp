/*
 * Finds the entries whose ratios enclose the given one and interpolates linearly between them. The
 * extremes are handled first, which lets the later search count on a neighbour on both sides.
 * Entries may be in any order.
 */
#include "zenn/aspect_value.h"

#include <algorithm>
#include <stdexcept>

#include "zenn/aspect.h"

namespace Zenn {

float AspectValue::GetAspect(Aspect a) {
  switch (a) {
    case Aspect::sixteenNine: return 1.7777778f;
    case Aspect::fourThree: return 1.3333334f;
    case Aspect::sixteenTen: return 1.6f;
    case Aspect::nineteenPointFiveNine: return 2.1666667f;
    case Aspect::threeTwo: return 1.5f;
  }
  return 1.0f;
}

// The Zenn:: qualifier is needed because the nested enum Aspect hides the class of that name here.
float AspectValue::Evaluate() const { return Evaluate(Zenn::Aspect::aspect()); }

float AspectValue::Evaluate(float aspect) const {
  if (entries.empty()) throw std::logic_error("AspectValue has no entries");
  // First entry in list order wins every tie.
  const Entry* smallest = &entries[0];
  const Entry* largest = &entries[0];
  for (const Entry& e : entries) {
    if (GetAspect(e.aspect) < GetAspect(smallest->aspect)) smallest = &e;
    if (GetAspect(e.aspect) > GetAspect(largest->aspect)) largest = &e;
  }
  // Written as a negation so that NaN also takes this exit, before lower and upper are
  // dereferenced.
  if (!(aspect > GetAspect(smallest->aspect))) return smallest->value;
  if (aspect > GetAspect(largest->aspect)) return largest->value;
  const Entry* lower = nullptr;  // largest ratio strictly below
  const Entry* upper = nullptr;  // smallest ratio at or above
  for (const Entry& e : entries) {
    float r = GetAspect(e.aspect);
    if (r < aspect && (!lower || r > GetAspect(lower->aspect))) lower = &e;
    if (r >= aspect && (!upper || r < GetAspect(upper->aspect))) upper = &e;
  }
  float rl = GetAspect(lower->aspect), ru = GetAspect(upper->aspect);
  // With 4:3 holding 10 and 16:9 holding 20, an aspect of 1.5 gives t = 0.375 and the result
  // 13.75.
  float t = rl == ru ? 0.0f : std::clamp((aspect - rl) / (ru - rl), 0.0f, 1.0f);
  return lower->value + t * (upper->value - lower->value);
}

}  // namespace Zenn
