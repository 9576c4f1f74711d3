// A program that writes down how it was started: its command line as
// UTF-8, a line end, and its working folder, into the file named by the
// environment variable FERNWINK_TEST_RECORD.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, bytes.data(), length, nullptr, nullptr);
  bytes.resize(bytes.size() - 1);
  return bytes;
}

}  // namespace

int main() {
  wchar_t record[MAX_PATH];
  if (!GetEnvironmentVariableW(L"FERNWINK_TEST_RECORD", record, MAX_PATH)) return 2;
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  const std::string text = utf8(GetCommandLineW()) + "\n" + utf8(folder) + "\n";
  // Written beside the record and renamed over it, so that a reader never
  // sees half of it.
  const std::wstring partial = std::wstring(record) + L".part";
  FILE* out = _wfopen(partial.c_str(), L"wb");
  if (!out) return 1;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return MoveFileExW(partial.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
