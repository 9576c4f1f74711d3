#include "link/CmerMemory.h"

#include <algorithm>

#include "base/LogPane.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

// What a kept command may be: a set command of printable bytes, so that
// nothing else ever goes to the phone from the file.
bool isCmerSetCommand(std::string_view command) {
  if (!command.starts_with("AT+CMER=") || command == "AT+CMER=?") return false;
  return std::all_of(command.begin(), command.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}

auto entryOf(CmerEntries& entries, const std::string& port) {
  return std::find_if(entries.begin(), entries.end(), [&port](const auto& entry) { return entry.first == port; });
}

}  // namespace

CmerEntries parseCmerFile(std::string_view text, std::size_t& skipped) {
  CmerEntries entries;
  skipped = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || !isCmerSetCommand(line.substr(tab + 1))) {
      ++skipped;
      continue;
    }
    entries.emplace_back(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  return entries;
}

std::string joinCmerFile(const CmerEntries& entries) {
  std::string text;
  for (const auto& [port, command] : entries) text += port + "\t" + command + "\r\n";
  return text;
}

CmerMemory::CmerMemory(Files& files, Dialogs& dialogs, LogPane& log, std::string path)
    : files_(files), dialogs_(dialogs), log_(log), path_(std::move(path)) {}

// A missing file is the usual case: no phone has needed a command of its own.
// One that cannot be read is taken alike.
CmerEntries CmerMemory::read() {
  std::string reason;
  const auto text = files_.read(path_, kCmerFileMostBytes, reason);
  if (!text) return {};
  std::size_t skipped = 0;
  CmerEntries entries = parseCmerFile(*text, skipped);
  if (skipped > 0) log_.appendLog(std::string(kCmerFileName) + ": " + toDecimal(static_cast<std::int64_t>(skipped)) + " Zeilen unlesbar, übergangen"_cp1252);
  return entries;
}

std::optional<std::string> CmerMemory::commandFor(const std::string& port) {
  CmerEntries entries = read();
  const auto entry = entryOf(entries, port);
  if (entry == entries.end()) return std::nullopt;
  return entry->second;
}

void CmerMemory::remember(const std::string& port, const std::string& command) {
  CmerEntries entries = read();
  const auto entry = entryOf(entries, port);
  if (entry != entries.end() && entry->second == command) return;
  if (entry != entries.end()) entry->second = command;
  else entries.emplace_back(port, command);
  write(entries);
}

void CmerMemory::forget(const std::string& port) {
  CmerEntries entries = read();
  const auto entry = entryOf(entries, port);
  if (entry == entries.end()) return;
  entries.erase(entry);
  write(entries);
}

// The link works without the file; only the next connect asks again.
void CmerMemory::write(const CmerEntries& entries) {
  std::string reason;
  if (files_.write(path_, joinCmerFile(entries), reason)) return;
  log_.appendLog(std::string(kCmerFileName) + " nicht geschrieben: " + reason);
  dialogs_.error(cannotCreateFile(path_, reason));
}

}  // namespace fw
