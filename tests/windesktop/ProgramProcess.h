#pragma once
// fernwink.exe as a test under wine starts it: a program folder of its
// own (FERNWINK_HOME) with a config.ini that links to the phone's COM port
// at start and the KeyMaps of the case, the program with its standard
// error in a file of that folder, and what its log says.
#include <windows.h>

#include <string>
#include <vector>

namespace fw::windesktop::test {

inline constexpr const char* kLinked = "status ok und stoppe timeouttimer";

// A fresh folder in the temporary folder, its name ending in `suffix`;
// removed with its files.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& suffix = "");
  ~ProgramFolder();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }
  // config.ini as the program writes it: CR LF lines, `port` on the
  // second, connect at start, load lastkm.kmap, disconnect when closed
  // unless `autoTrenn` is false.
  void writeConfig(const std::string& port, bool autoTrenn = true) const;
  // A KeyMap file from fernwink-kmap's text form; false when the text is bad.
  bool writeKeyMap(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

std::string readFile(const std::string& path);

class ProgramProcess {
 public:
  // Starts fernwink.exe with FERNWINK_HOME set to `folder` (or to `home`,
  // another spelling of it), its standard error in `log` and its standard
  // output in `out` there.
  ProgramProcess(const ProgramFolder& folder, const std::vector<std::string>& args = {},
                 const std::string& log = "fernwink.log", const std::string& out = "fernwink.out",
                 const std::string& home = {});
  // Starts `commandLine` as the system starts a command line of its own
  // (the Run value at logon): no FERNWINK_HOME, the program taken from the
  // line; standard error in fernwink.log of `folder`.
  ProgramProcess(const ProgramFolder& folder, const std::wstring& commandLine);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  // The exit code, or -1 when it did not end in time.
  long waitForExit(DWORD milliseconds);

  std::string log() const;
  int logCount(const std::string& text) const;
  bool waitForLog(const std::string& text, int count = 1, DWORD milliseconds = 15000) const;
  // The program's top-level windows that are shown, of its main thread.
  HWND mainWindow() const;
  // A box (message box or file dialog) the program shows, or none.
  HWND shownBox() const;

 private:
  void start(const wchar_t* program, std::wstring commandLine, const std::string& out);

  const ProgramFolder& folder_;
  std::string log_;
  PROCESS_INFORMATION process_{};
};

// Dispatches this thread's messages for about `milliseconds`, or until
// `done` holds.
template <class Done>
bool pumpUntil(Done done, DWORD milliseconds = 10000) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

}  // namespace fw::windesktop::test
