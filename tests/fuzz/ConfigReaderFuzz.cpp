// Any bytes as config.ini: the start-up reads and applies them, greets a
// first start where they do not serve, and an exit writes lines that read
// back as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ConfigFile.h"
#include "app/Program.h"
#include "fake/StandInProgram.h"

using namespace fw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fake::StandInProgram world;
  world.serial.setPorts({"COM1", "COM4", "/dev/rfcomm0"});
  world.files.content[world.path("config.ini")] = bytes;
  Program& program = world.start({"am"});
  world.clock.advance(20000);
  // An automatic connect may have linked: the close then waits for it.
  const bool linked = world.serial.isOpen();
  program.requestClose();
  world.clock.advance(6000);

  const auto& lines = program.form1().ListBox4.items();
  if (lines.size() < 9) std::abort();
  if (!linked && !program.ended()) std::abort();
  if (program.ended() && splitConfigText(world.files.content[world.path("config.ini")]) != lines) std::abort();
  return 0;
}
