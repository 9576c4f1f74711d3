#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <random>

#include "ToolPlatform.h"
#include "windows/WinFiles.h"
#include "wintext/CodePageText.h"

namespace fw::tools {

Files& diskFiles() {
  static windows::WinFiles files;
  return files;
}

PathRules systemPathRules() { return PathRules::windows(); }

std::string makeTemporaryFolder(const std::string& stem) {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return {};
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder = base + windows::wideFromAnsi(stem) + L"-" + std::to_wstring(random());
    if (CreateDirectoryW(folder.c_str(), nullptr)) return windows::ansiFromWide(folder);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// The C runtime's text mode writes "\r\n" for every "\n": transcripts and
// dumps would differ from those of every other system.
void useBinaryStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace fw::tools
