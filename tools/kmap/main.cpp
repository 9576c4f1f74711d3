// fernwink-kmap: prints a .kmap KeyMap file as text, one entry a line, and
// builds the file back from such a text, byte for byte.
#include <iostream>
#include <string>

#include "KmapText.h"
#include "keymap/KeyMapFile.h"
#include "ToolPlatform.h"

namespace {

int usage() {
  std::cerr << "usage: fernwink-kmap dump FILE.kmap\n"
               "       fernwink-kmap build TEXT.txt OUT.kmap\n";
  return 2;
}

// The text of the largest KeyMap file, every byte of it escaped as \xHH:
// four times the file's cap.
constexpr std::size_t kTextMostBytes = 4 * fw::kKeyMapFileMostBytes;

std::optional<std::string> readFile(const std::string& path, std::size_t mostBytes) {
  std::string reason;
  auto bytes = fw::tools::diskFiles().read(path, mostBytes, reason);
  if (!bytes) std::cerr << "fernwink-kmap: cannot read " << path << ": " << reason << "\n";
  return bytes;
}

// The program's own check: a file whose counts and lengths do not fit its
// size is no KeyMap, and a dump of it would show entries that are not
// there. A text with a zero byte is read only up to it, as the program
// reads it; the dump says so, since building it back gives other bytes.
int dump(const std::string& path) {
  const auto bytes = readFile(path, fw::kKeyMapFileMostBytes);
  if (!bytes) return 1;
  fw::KeyMapFileFault fault;
  const auto entries = fw::decodeKeyMap(*bytes, fault);
  if (!entries) {
    std::cerr << "fernwink-kmap: " << path << " is not a KeyMap file: " << fw::kmap::faultText(fault) << "\n";
    return 1;
  }
  std::string problem;
  if (fw::encodeKeyMap(*entries, problem) != *bytes)
    std::cerr << "fernwink-kmap: warning: " << path
              << " holds a key or text with a zero byte; it is shown, and read by Fernwink, up to that byte\n";
  std::cout << fw::kmap::dumpText(*entries);
  return 0;
}

int build(const std::string& textPath, const std::string& outPath) {
  const auto text = readFile(textPath, kTextMostBytes);
  if (!text) return 1;
  fw::kmap::TextError error;
  const auto entries = fw::kmap::parseText(*text, error);
  if (!entries) {
    std::cerr << textPath << ":" << error.line << ": " << error.what << "\n";
    return 1;
  }
  std::string problem;
  const auto bytes = fw::encodeKeyMap(*entries, problem);
  if (!bytes) {
    std::cerr << "fernwink-kmap: " << problem << "\n";
    return 1;
  }
  std::string reason;
  if (!fw::tools::diskFiles().write(outPath, *bytes, reason)) {
    std::cerr << "fernwink-kmap: cannot write " << outPath << ": " << reason << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fw::tools::useBinaryStandardStreams();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return dump(argv[2]);
  if (command == "build" && argc == 4) return build(argv[2], argv[3]);
  return usage();
}
