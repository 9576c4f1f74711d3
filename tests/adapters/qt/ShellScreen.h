#pragma once
// The size of the screen the shell tests run on.

namespace fw::test {

constexpr int kScreenWidth = 1152;
constexpr int kScreenHeight = 864;

}  // namespace fw::test
