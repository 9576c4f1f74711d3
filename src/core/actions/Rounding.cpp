/*
 * Integer rounding and clamping for the pointer's speed, timer interval and position.
 */
#include "actions/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

namespace {
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t clamp64(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kMin, kMax));
}
}  // namespace

std::int32_t roundHalfEven(double value) {
  // NaN and out-of-range values leave before the cast to an integer, which would be undefined for
  // them.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value <= static_cast<double>(kMin)) return kMin;
  const double floor = std::floor(value);
  const double rest = value - floor;
  auto result = static_cast<std::int64_t>(floor);
  // Floor also suits negatives: -2.5 gives floor -3 and rest 0.5, and the odd -3 goes up to -2.
  if (rest > 0.5 || (rest == 0.5 && result % 2 != 0)) result += 1;
  return clamp64(result);
}

std::int32_t seventyPercent(std::int32_t value) {
  const std::int64_t scaled = std::int64_t{value} * 7;
  std::int64_t quotient = scaled / 10;
  std::int64_t rest = scaled % 10;
  // Division truncates toward zero, so a negative rest is turned into a floor: -35 gives -3 rest
  // -5, then -4 rest 5, and the even -4 stays.
  if (rest < 0) {
    rest += 10;
    quotient -= 1;
  }
  if (rest > 5 || (rest == 5 && quotient % 2 != 0)) quotient += 1;
  return clamp64(quotient);
}

std::int32_t clampedSum(std::int64_t a, std::int64_t b) { return clamp64(a + b); }

}  // namespace fw
