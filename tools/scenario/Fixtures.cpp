#include "Fixtures.h"

#include <filesystem>

#include "keymap/KeyMapFile.h"
#include "ToolPlatform.h"

namespace fw::scenario {

std::string configText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

void writeFixture(const Command& c, const std::string& path, const std::string& bytes) {
  const auto folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw ScriptError(c.line, c.name + ": cannot make " + folder.string() + ": " + error.message());
  std::string reason;
  if (!tools::diskFiles().write(path, bytes, reason)) throw ScriptError(c.line, c.name + ": cannot write " + path + ": " + reason);
}

void KeyMapFixture::add(const Command& entry) {
  entries.push_back({entry.args.at(0).text, {entry.args.at(1).text}, 0});
}

std::string KeyMapFixture::bytes() const {
  std::string problem;
  const auto encoded = encodeKeyMap(entries, problem);
  if (!encoded) throw ScriptError(opening.line, opening.name + ": " + problem);
  return *encoded;
}

}  // namespace fw::scenario
