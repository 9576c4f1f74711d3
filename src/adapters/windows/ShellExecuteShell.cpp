#include "ShellExecuteShell.h"

#include <objbase.h>
#include <shellapi.h>

#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

namespace {

const char* shellErrorWords(INT_PTR result) {
  switch (result) {
    case 0:
    case SE_ERR_OOM: return "zu wenig Speicher";
    case SE_ERR_FNF: return "Datei nicht gefunden";
    case SE_ERR_PNF: return "Pfad nicht gefunden";
    case SE_ERR_ACCESSDENIED: return "Zugriff verweigert";
    case ERROR_BAD_FORMAT: return "keine gültige Programmdatei"_cp1252;
    case SE_ERR_SHARE: return "Freigabeverletzung";
    case SE_ERR_ASSOCINCOMPLETE: return "unvollständige Dateizuordnung"_cp1252;
    case SE_ERR_DDETIMEOUT: return "DDE-Zeitüberschreitung"_cp1252;
    case SE_ERR_DDEFAIL: return "DDE-Vorgang fehlgeschlagen";
    case SE_ERR_DDEBUSY: return "DDE besetzt";
    case SE_ERR_NOASSOC: return "kein Programm für diesen Dateityp"_cp1252;
    case SE_ERR_DLLNOTFOUND: return "DLL nicht gefunden";
    default: return nullptr;
  }
}

}  // namespace

std::string shellExecuteErrorText(INT_PTR result, DWORD lastError) {
  if (const char* words = shellErrorWords(result)) return std::string(words) + " (" + std::to_string(result) + ")";
  return withSystemMessage("vom System abgelehnt", systemErrorText(lastError));
}

ShellExecuteShell::ShellExecuteShell(ServiceReporter& reporter, HWND owner) : reporter_(reporter), owner_(owner) {
  // Handlers of some file types are COM objects, which want an apartment.
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

ShellExecuteShell::~ShellExecuteShell() {
  if (comStarted_) CoUninitialize();
}

void ShellExecuteShell::open(std::string_view target) {
  const std::wstring file = wideFromAnsi(target);
  SetLastError(0);
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner_, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return;
  reporter_.failed(kService, "\"" + std::string(target) + "\": " + shellExecuteErrorText(result, GetLastError()));
}

}  // namespace fw::windows
