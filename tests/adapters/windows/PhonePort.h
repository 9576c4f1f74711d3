#pragma once
// The COM port the test's wrapper (with_phone.py) linked to the simulated
// phone's pseudo-terminal in the wine prefix.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fw::windows::test {

inline std::string phonePort() {
  const char* port = std::getenv("FERNWINK_TEST_PORT");
  return port ? port : "";
}

// A script line for the phone (without --script): with_phone.py passes it on.
inline void tellPhone(const std::string& action) {
  std::printf("phone< %s\n", action.c_str());
  std::fflush(stdout);
}

// The phone's script ends: it ends too, unless it stays.
inline void endPhoneScript() {
  std::printf("phone<end\n");
  std::fflush(stdout);
}

}  // namespace fw::windows::test
