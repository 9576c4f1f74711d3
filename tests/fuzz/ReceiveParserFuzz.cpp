// Any bytes, cut into any chunks, short or long, received in any state of
// the link: no crash, no read past a buffer, the link's flags stay
// consistent, and what a chunk makes (key lines, log text) grows no faster
// than the chunk itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Program.h"
#include "fake/StandInProgram.h"
#include "link/KeyLines.h"

using namespace fw;

namespace {

// The first byte picks how far the link gets before the data arrives.
void prepare(Program& program, fake::FakeSerialPort& serial, fake::VirtualClock& clock, std::uint8_t mode) {
  performClick(program.form1().Button1);
  clock.advance(100);
  if (mode % 4 >= 1) serial.receive("\r\nERROR\r\n");  // waiting for the second form
  if (mode % 4 >= 2) serial.receive("\r\nOK\r\n");     // linked
  if (mode % 4 == 3) performClick(program.form1().Button1);  // disconnect pending
  if (mode & 4) program.state().phoneKeyCapture = 1;
}

// A length byte below 255 is the chunk's length; 255 takes two more bytes
// for a long chunk, so that long runs of one byte can be tried.
std::size_t chunkLength(const std::uint8_t* data, std::size_t size, std::size_t& i) {
  std::size_t length = data[i++];
  if (length == 255 && i + 2 <= size) {
    length = data[i] | static_cast<std::size_t>(data[i + 1]) << 8;
    i += 2;
  }
  return length;
}

// Every piece of a chunk is at least one byte; what it may make of it.
constexpr std::size_t kLineBytesPerByte = kMaxPhoneKeyLength + 1;
constexpr std::size_t kLogBytesPerByte = 128;
constexpr std::size_t kLogBytesAnyChunk = 4096;

void checkLinearGrowth(const std::string& chunk, std::size_t logBytes) {
  std::size_t lineBytes = 0;
  for (const KeyLine& line : parseKeyLines(chunk)) {
    if (line.phoneKey.size() < 2 || line.pressFlag.size() > 1) std::abort();
    lineBytes += line.phoneKey.size() + line.pressFlag.size();
  }
  if (lineBytes > kLineBytesPerByte * chunk.size()) std::abort();
  if (logBytes > kLogBytesPerByte * chunk.size() + kLogBytesAnyChunk) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fake::StandInProgram world;
  world.serial.setPorts({"COM4"});
  Program& program = world.start();
  fake::FakeSerialPort& serial = world.serial;
  fake::VirtualClock& clock = world.clock;
  prepare(program, serial, clock, data[0]);
  std::size_t logBytes = 0;
  program.log().addListener([&](std::string_view message) { logBytes += message.size() + 1; });

  // Then: a length, that many bytes as one chunk, and so on.
  std::size_t i = 1;
  while (i < size) {
    const std::size_t length = chunkLength(data, size, i);
    const std::size_t take = length < size - i ? length : size - i;
    const std::string chunk(reinterpret_cast<const char*>(data + i), take);
    i += take;
    logBytes = 0;
    serial.receive(chunk);
    checkLinearGrowth(chunk, logBytes);
    clock.advance(37);
  }
  const StateFlags& s = program.state();
  if (s.awaitKf1 > 1 || s.awaitV2 > 1 || s.awaitOff > 1) std::abort();
  if (s.badStatusCount1 < 0 || s.badStatusCount1 >= 5 || s.badStatusCount2 < 0 || s.badStatusCount2 >= 5)
    std::abort();
  return 0;
}
