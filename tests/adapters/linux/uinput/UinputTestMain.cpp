// The tests run with the recording stand-in for /dev/uinput preloaded: a
// program started without it starts itself again with it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const char* preload = getenv("LD_PRELOAD");
  if (!preload || std::string(preload).find(FERNWINK_UINPUT_SHIM) == std::string::npos) {
    setenv("LD_PRELOAD", FERNWINK_UINPUT_SHIM, 1);
    execv("/proc/self/exe", argv);
    std::perror("the uinput tests cannot start again with their shim");
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
