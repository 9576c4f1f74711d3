#pragma once
// Rounding to the nearest integer with halves to even, within the signed
// 32-bit range: values beyond it are clamped, never wrapped.
#include <cstdint>

namespace fw {

std::int32_t roundHalfEven(double value);
// value × 7 / 10 rounded so, exactly, in integers.
std::int32_t seventyPercent(std::int32_t value);
// a + b, clamped to the signed 32-bit range.
std::int32_t clampedSum(std::int64_t a, std::int64_t b);

}  // namespace fw
