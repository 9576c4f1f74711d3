// Any bytes as config.ini: the start-up reads and applies them, greets a
// first start where they do not serve, and an exit writes lines that read
// back as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ConfigFile.h"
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

using namespace fw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  fake::FakeSerialPort serial(transcript);
  serial.setPorts({"COM1", "COM4", "/dev/rfcomm0"});
  fake::RecordingTray tray(transcript);
  fake::RecordingApplication application(transcript);
  fake::MemoryFiles files;
  fake::ActionStandIns actions(transcript, nullptr);
  fake::ShellStandIns shell(transcript, nullptr);
  files.content["/f/config.ini"] = bytes;

  Program program(Ports{clock, dialogs, files, serial, tray, application, actions.ports(), shell.ports()},
                  Environment{"/f", "/f/fernwink", {"am"}});
  program.start();
  clock.advance(20000);
  // An automatic connect may have linked: the close then waits for it.
  const bool linked = serial.isOpen();
  program.requestClose();
  clock.advance(6000);

  const auto& lines = program.form1().ListBox4.items();
  if (lines.size() < 9) std::abort();
  if (!linked && !program.ended()) std::abort();
  if (program.ended() && splitConfigText(files.content["/f/config.ini"]) != lines) std::abort();
  return 0;
}
