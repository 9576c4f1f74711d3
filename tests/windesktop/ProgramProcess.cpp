#include "ProgramProcess.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "KmapText.h"
#include "keymap/KeyMapFile.h"

namespace fw::windesktop::test {

namespace {

// The program's path as the build gives it (a Linux path, which wine
// reaches through its Z: drive).
std::wstring programPath() {
  std::wstring path = L"Z:";
  for (const char c : std::string(FERNWINK_PROGRAM)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

HANDLE inheritableFile(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ProgramFolder::ProgramFolder(const std::string& suffix) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + "fernwink-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(GetTickCount64()) + suffix;
  CreateDirectoryA(path_.c_str(), nullptr);
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ProgramFolder::writeConfig(const std::string& port, bool autoTrenn) const {
  const std::vector<std::string> lines = {
      "autostartfalse", port,           "autoconnecttrue", "autolastkmtrue", "stopsound2000",
      "stopsplash2000", "nodisconfalse", autoTrenn ? "autotrenntrue" : "autotrennfalse",  "noshfalse",      "e2e"};
  std::string config;
  for (const auto& line : lines) config += line + "\r\n";
  std::ofstream(file("config.ini"), std::ios::binary) << config;
}

bool ProgramFolder::writeKeyMap(const std::string& name, const std::string& text) const {
  kmap::TextError error;
  const auto entries = kmap::parseText(text, error);
  std::string problem;
  const auto bytes = entries ? encodeKeyMap(*entries, problem) : std::nullopt;
  if (!bytes) return false;
  std::ofstream(file(name), std::ios::binary) << *bytes;
  return true;
}

ProgramProcess::ProgramProcess(const ProgramFolder& folder, const std::vector<std::string>& args,
                               const std::string& log, const std::string& out, const std::string& home)
    : folder_(folder), log_(folder.file(log)) {
  SetEnvironmentVariableA("FERNWINK_HOME", (home.empty() ? folder.path() : home).c_str());
  const std::wstring path = programPath();
  std::wstring commandLine = L"\"" + path + L"\"";
  // Each byte as the character of that number: Windows-1252's for the
  // letters the tests pass.
  for (const std::string& arg : args) {
    commandLine += L' ';
    for (const char c : arg) commandLine += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  start(path.c_str(), std::move(commandLine), out);
}

ProgramProcess::ProgramProcess(const ProgramFolder& folder, const std::wstring& commandLine)
    : folder_(folder), log_(folder.file("fernwink.log")) {
  SetEnvironmentVariableA("FERNWINK_HOME", nullptr);
  start(nullptr, commandLine, "fernwink.out");
}

void ProgramProcess::start(const wchar_t* program, std::wstring commandLine, const std::string& out) {
  // No update check reaches out of the test.
  SetEnvironmentVariableA("FERNWINK_UPDATE_HOST", "127.0.0.1");
  const HANDLE err = inheritableFile(log_), output = inheritableFile(folder_.file(out));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = output;
  startup.hStdError = err;
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process_))
    process_ = {};
  CloseHandle(err);
  CloseHandle(output);
}

ProgramProcess::~ProgramProcess() {
  if (!started()) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
  WaitForSingleObject(process_.hProcess, 5000);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

long ProgramProcess::waitForExit(DWORD milliseconds) {
  if (!started()) return -1;
  if (!pumpUntil([this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }, milliseconds))
    return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<long>(code);
}

std::string ProgramProcess::log() const { return readFile(log_); }

int ProgramProcess::logCount(const std::string& text) const {
  std::istringstream lines(log());
  int count = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

bool ProgramProcess::waitForLog(const std::string& text, int count, DWORD milliseconds) const {
  return pumpUntil([&] { return logCount(text) >= count; }, milliseconds);
}

HWND ProgramProcess::shownBox() const {
  HWND found = nullptr;
  EnumThreadWindows(
      process_.dwThreadId,
      [](HWND window, LPARAM data) -> BOOL {
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (!IsWindowVisible(window) || std::string(className) != "#32770") return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND ProgramProcess::mainWindow() const {
  struct Search {
    DWORD thread;
    HWND found = nullptr;
  } search{process_.dwThreadId};
  EnumThreadWindows(
      search.thread,
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace fw::windesktop::test
