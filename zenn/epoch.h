#pragma once
// Clock counts for timestamps in saves and analytics.
//
// The names are historical: secondsSince1980 is plain Unix time, and secondsSince2020
// counts from 2009-12-22 (1,261,440,000 s = 14,600 days after 1970). Stored values
// depend on these exact offsets, so they stay.
#include <chrono>
#include <cstdint>

namespace Zenn {

struct Epoch {
  static constexpr int64_t kOffset2020 = 1261440000;

  // Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t secondsSince1980() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
  static int32_t secondsSince2020() { return SecondsSince2020At(secondsSince1980()); }
  static int32_t daysSince2020() { return DaysSince2020At(secondsSince1980()); }

  // The same for a given Unix time: truncated to 32 bits, minus the offset, wrapping as a
  // 32-bit count does.
  static constexpr int32_t SecondsSince2020At(int64_t unixSeconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(unixSeconds) - static_cast<uint32_t>(kOffset2020));
  }
  // Whole days, the quotient truncated toward zero.
  static constexpr int32_t DaysSince2020At(int64_t unixSeconds) { return SecondsSince2020At(unixSeconds) / 86400; }
};

}  // namespace Zenn
