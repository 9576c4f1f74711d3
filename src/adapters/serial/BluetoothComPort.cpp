#include "BluetoothComPort.h"

#include <cctype>
#include <cstdio>

#include "text/Windows1252Literal.h"

namespace fw::serial {
namespace {

constexpr std::string_view kBluetoothEnumerator = "BTHENUM\\";
constexpr std::size_t kAddressDigits = 12;

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upper(text[i]) != upper(prefix[i])) return false;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<BluetoothAddress> parseAddress(std::string_view digits) {
  if (digits.size() != kAddressDigits) return std::nullopt;
  BluetoothAddress address = 0;
  for (char c : digits) {
    const int value = hexValue(c);
    if (value < 0) return std::nullopt;
    address = (address << 4) | static_cast<BluetoothAddress>(value);
  }
  return address;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string formatBluetoothAddress(BluetoothAddress address) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", unsigned(address >> 40 & 0xFF),
                unsigned(address >> 32 & 0xFF), unsigned(address >> 24 & 0xFF), unsigned(address >> 16 & 0xFF),
                unsigned(address >> 8 & 0xFF), unsigned(address & 0xFF));
  return text;
}

bool isBluetoothHardwareId(std::string_view hardwareId) { return startsWithNoCase(hardwareId, kBluetoothEnumerator); }

PortPhone phoneOfUniqueId(std::string_view uniqueId) {
  uniqueId = trimmed(uniqueId);
  if (uniqueId == "0") return {PortPhone::Kind::Incoming};
  const std::size_t hash = uniqueId.rfind('#');
  if (hash == std::string_view::npos) return {PortPhone::Kind::Unreadable};
  std::string_view rest = uniqueId.substr(hash + 1);
  const std::size_t underscore = rest.find('_');
  if (underscore == std::string_view::npos) return {PortPhone::Kind::Unreadable};
  const std::optional<BluetoothAddress> address = parseAddress(rest.substr(0, underscore));
  if (!address) return {PortPhone::Kind::Unreadable};
  if (*address == 0) return {PortPhone::Kind::Incoming};
  return {PortPhone::Kind::Outgoing, *address};
}

PortPhone phoneOfDevice(const ComPortDevice& device) {
  bool bluetooth = false;
  for (const auto& id : device.hardwareIds) bluetooth = bluetooth || isBluetoothHardwareId(id);
  if (!bluetooth) return {};
  if (!device.uniqueId) return {PortPhone::Kind::Unreadable};
  return phoneOfUniqueId(*device.uniqueId);
}

std::string portDisplayName(const std::string& port, const std::vector<ComPortDevice>& devices, PhoneNames& names,
                            const std::function<void(const std::string&)>& log) {
  for (const auto& device : devices) {
    const PortPhone phone = phoneOfDevice(device);
    if (phone.kind == PortPhone::Kind::Unreadable) {
      log("Bluetooth-Port " + port + ": keine Telefonadresse in Bluetooth_UniqueID \"" +
          device.uniqueId.value_or("") + "\"");
      continue;
    }
    if (phone.kind != PortPhone::Kind::Outgoing) continue;
    const std::string phoneName = names.nameOf(phone.address);
    if (!phoneName.empty()) return port + " (" + phoneName + ")";
    log("Bluetooth-Port " + port + ": das System kennt keinen Namen für "_cp1252 + formatBluetoothAddress(phone.address));
  }
  return port;
}

}  // namespace fw::serial
