// Any bytes, cut into any chunks, received in any state of the link: no
// crash, no read past a buffer, and the link's flags stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/ShellStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  fake::FakeSerialPort serial(transcript);
  serial.setPorts({"COM4"});
  fake::RecordingTray tray(transcript);
  fake::RecordingApplication application(transcript);
  fake::MemoryFiles files;
  fake::ActionStandIns actions(transcript, nullptr);
  fake::ShellStandIns shell(transcript, nullptr);
  Program program(Ports{clock, dialogs, files, serial, tray, application, actions.ports(), shell.ports()},
                  Environment{"/f", "/f/fernwink", {}});
  program.start();
  prepare(program, serial, clock, data[0]);

  // Then: a length byte, that many bytes as one chunk, and so on.
  std::size_t i = 1;
  while (i < size) {
    const std::size_t length = data[i++];
    const std::size_t take = length < size - i ? length : size - i;
    const std::string chunk(reinterpret_cast<const char*>(data + i), take);
    i += take;
    for (const KeyLine& line : parseKeyLines(chunk))
      if (line.phoneKey.size() < 2 || line.pressFlag.size() > 1) std::abort();
    serial.receive(chunk);
    clock.advance(37);
  }
  const StateFlags& s = program.state();
  if (s.awaitKf1 > 1 || s.awaitV2 > 1 || s.awaitOff > 1) std::abort();
  if (s.badStatusCount1 < 0 || s.badStatusCount1 >= 5 || s.badStatusCount2 < 0 || s.badStatusCount2 >= 5)
    std::abort();
  return 0;
}
