#include "BthpropsPhoneNames.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <bluetoothapis.h>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"
#include "wintext/CodePageText.h"

namespace fw::windows {

struct BthpropsPhoneNames::Library {
  HMODULE module = nullptr;
  decltype(&BluetoothFindFirstRadio) findFirstRadio = nullptr;
  decltype(&BluetoothFindNextRadio) findNextRadio = nullptr;
  decltype(&BluetoothFindRadioClose) findRadioClose = nullptr;
  decltype(&BluetoothGetDeviceInfo) getDeviceInfo = nullptr;

  ~Library() {
    if (module != nullptr) FreeLibrary(module);
  }
};

namespace {

template <typename Function>
bool resolve(HMODULE module, const char* name, Function& function) {
  // Through void*, since FARPROC is of another function type.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

}  // namespace

BthpropsPhoneNames::BthpropsPhoneNames(Log log) : log_(std::move(log)) {}

BthpropsPhoneNames::~BthpropsPhoneNames() = default;

bool BthpropsPhoneNames::load() {
  if (loadTried_) return library_ != nullptr;
  loadTried_ = true;
  auto library = std::make_unique<Library>();
  library->module = LoadLibraryW(L"bthprops.cpl");
  if (library->module == nullptr) {
    tell(withSystemMessage("Bluetooth: bthprops.cpl nicht geladen, die Ports heißen nach ihren COM-Namen"_cp1252,
                           systemErrorText(GetLastError())));
    return false;
  }
  if (!resolve(library->module, "BluetoothFindFirstRadio", library->findFirstRadio) ||
      !resolve(library->module, "BluetoothFindNextRadio", library->findNextRadio) ||
      !resolve(library->module, "BluetoothFindRadioClose", library->findRadioClose) ||
      !resolve(library->module, "BluetoothGetDeviceInfo", library->getDeviceInfo)) {
    tell(withSystemMessage("Bluetooth: bthprops.cpl fehlt eine Funktion, die Ports heißen nach ihren COM-Namen"_cp1252,
                           systemErrorText(GetLastError())));
    return false;
  }
  library_ = std::move(library);
  return true;
}

// Each radio keeps its own paired devices: the first that knows the phone
// names it.
std::string BthpropsPhoneNames::nameOf(serial::BluetoothAddress address) {
  if (!load()) return {};
  BLUETOOTH_FIND_RADIO_PARAMS params{sizeof params};
  HANDLE radio = nullptr;
  const HBLUETOOTH_RADIO_FIND find = library_->findFirstRadio(&params, &radio);
  if (find == nullptr) {
    tell(withSystemMessage("Bluetooth: kein Funkadapter, der die Namen der Telefone kennen könnte"_cp1252,
                           systemErrorText(GetLastError())));
    return {};
  }
  std::string name;
  DWORD error = ERROR_SUCCESS;
  do {
    BLUETOOTH_DEVICE_INFO info{};
    info.dwSize = sizeof info;
    info.Address.ullLong = address;
    error = library_->getDeviceInfo(radio, &info);
    CloseHandle(radio);
    if (error == ERROR_SUCCESS) {
      info.szName[BLUETOOTH_MAX_NAME_SIZE - 1] = L'\0';
      name = bytesFromTyped(info.szName);
      break;
    }
  } while (library_->findNextRadio(find, &radio));
  library_->findRadioClose(find);
  if (error != ERROR_SUCCESS)
    tell(withSystemMessage("Bluetooth: kein Funkadapter kennt " + serial::formatBluetoothAddress(address),
                           systemErrorText(error)));
  else
    lastReason_.clear();
  return name;
}

void BthpropsPhoneNames::tell(const std::string& reason) {
  if (reason == lastReason_) return;
  lastReason_ = reason;
  log_(reason);
}

}  // namespace fw::windows
