#include "WinSound.h"

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

std::wstring wide(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), size);
  return out;
}

std::string ansi(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(size - 1));
  return out;
}

// MCI's own words for the error, quoted after its number.
std::string mciText(MCIERROR error) {
  wchar_t text[256] = L"";
  const std::string german = "MCI-Fehler " + std::to_string(error);
  if (!mciGetErrorStringW(error, text, 256) || !text[0]) return german;
  return withSystemMessage(german, ansi(text));
}

}  // namespace

WinSound::WinSound(ServiceReporter& reporter) : reporter_(reporter) {}

WinSound::~WinSound() { close(); }

void WinSound::beep(Beep kind) {
  const UINT type = kind == Beep::Information ? MB_ICONINFORMATION : MB_ICONERROR;
  if (MessageBeep(type)) return;
  const DWORD error = GetLastError();
  reporter_.failed(kBeepService,
                   withSystemMessage(std::string(kind == Beep::Information ? "MB_ICONINFORMATION" : "MB_ICONERROR") +
                                         ": MessageBeep fehlgeschlagen",
                                     systemErrorText(error)));
}

bool WinSound::open(std::string_view file) {
  close();
  const std::wstring name = wide(file);
  // MCI would take a device name for a file that is missing.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (name.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reporter_.failed(kFilesService, std::string(file) + ": nicht vorhanden oder nicht lesbar");
    return false;
  }
  MCI_OPEN_PARMSW parms{};
  parms.lpstrElementName = name.c_str();
  const MCIERROR error = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parms));
  if (error) {
    tell(std::string(file), error);
    return false;
  }
  device_ = parms.wDeviceID;
  file_ = std::string(file);
  return true;
}

void WinSound::play() {
  if (!device_) return;
  MCI_PLAY_PARMS parms{};
  parms.dwFrom = 0;
  if (const MCIERROR error = mciSendCommandW(device_, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&parms)))
    tell(file_ + ": abspielen", error);
}

void WinSound::stop() {
  if (!device_) return;
  MCI_GENERIC_PARMS parms{};
  if (const MCIERROR error = mciSendCommandW(device_, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parms)))
    tell(file_ + ": anhalten", error);
}

void WinSound::close() {
  if (!device_) return;
  MCI_GENERIC_PARMS parms{};
  mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parms));
  device_ = 0;
  file_.clear();
}

void WinSound::tell(const std::string& what, MCIERROR error) { reporter_.failed(kFilesService, what + ": " + mciText(error)); }

}  // namespace fw::windows
