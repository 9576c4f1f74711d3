#pragma once
// What with_pulse.sh records from the null sink's monitor (8 kHz, mono,
// s16le), read through wine's Z: drive as it grows.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fw::windows::test {

class SinkRecording {
 public:
  static constexpr int kAudible = 1000;

  SinkRecording() {
    const char* path = std::getenv("FERNWINK_SINK_RECORDING");
    if (!path) return;
    std::wstring name = L"Z:";
    for (const char* c = path; *c; ++c) name.push_back(*c == '/' ? L'\\' : static_cast<wchar_t>(*c));
    file_ = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) SetFilePointer(file_, 0, nullptr, FILE_END);
  }
  ~SinkRecording() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  SinkRecording(const SinkRecording&) = delete;
  SinkRecording& operator=(const SinkRecording&) = delete;

  bool open() const { return file_ != INVALID_HANDLE_VALUE; }

  // Whether the recording grows at all: the monitor is being heard.
  bool growsWithin(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end)
      if (take() >= 0) return true;
    return false;
  }

  bool hearsSoundWithin(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end)
      if (take() > kAudible) return true;
    return false;
  }

  int loudestDuring(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    int loudest = 0;
    while (GetTickCount64() < end) loudest = std::max(loudest, take());
    return loudest;
  }

 private:
  // The loudest sample of what arrived since the last look, -1 for nothing.
  int take() {
    Sleep(20);
    char buffer[16384];
    DWORD got = 0;
    if (!ReadFile(file_, buffer, sizeof buffer, &got, nullptr) || got < 2) return -1;
    int loudest = 0;
    for (DWORD i = 0; i + 1 < got; i += 2) {
      const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(buffer[i]) |
                                                    (static_cast<unsigned char>(buffer[i + 1]) << 8));
      loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // An odd byte left over belongs to the next look.
    if (got % 2) SetFilePointer(file_, -1, nullptr, FILE_CURRENT);
    return loudest;
  }

  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace fw::windows::test
