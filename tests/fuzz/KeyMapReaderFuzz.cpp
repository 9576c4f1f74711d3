// Any bytes as a .kmap file: the reader never reads past the data; it
// either refuses the bytes with a fault that fits them, or reads a KeyMap
// the writer can hold, that reads back the same and that writes back to
// the same bytes (shorter only where a text held a zero byte); one byte
// more after an accepted file is refused. The event editor reads each
// description back to one it writes the same way again. That last holds
// only where every slash separates segments: a value ending in a slash,
// written with its closing blank, reads as one more separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "keymap/EditorDescription.h"
#include "keymap/KeyMapFile.h"
#include "keymap/TForm2.h"

using namespace fw;

namespace {

constexpr std::size_t kDescriptionsTried = 8;

// Every slash stands at the start of the text or after a blank, and has a
// blank after it.
bool onlySeparatorSlashes(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '/') continue;
    const bool before = i == 0 || text[i - 1] == ' ';
    const bool after = i + 1 < text.size() && text[i + 1] == ' ';
    if (!before || !after) return false;
  }
  return true;
}

void checkEditorReadBack(const std::string& description) {
  TForm2 first;
  loadDescriptionIntoEditor(first, description);
  const std::string built = buildDescription(first);
  if (!onlySeparatorSlashes(description)) return;
  TForm2 second;
  loadDescriptionIntoEditor(second, built);
  if (buildDescription(second) != built) std::abort();
}

void checkRefusal(const std::string& bytes, const KeyMapFileFault& fault) {
  if (fault.fileSize != bytes.size() || describeKeyMapFault(fault).empty()) std::abort();
  if (fault.kind == KeyMapFileFault::Kind::BytesAfterLastEntry) {
    if (fault.entriesEnd >= bytes.size()) std::abort();
    // The entries before the extra bytes are a KeyMap of their own.
    KeyMapFileFault inner;
    if (!decodeKeyMap(std::string_view(bytes).substr(0, fault.entriesEnd), inner)) std::abort();
  } else if (fault.entry > fault.entryCount) {
    std::abort();
  }
}

void checkAccepted(const std::string& bytes, const std::vector<KeyMapEntry>& rows) {
  if (rows.size() > 0xFFFF) std::abort();
  std::string problem;
  const auto again = encodeKeyMap(rows, problem);
  if (!again || again->size() > bytes.size()) std::abort();
  if (again->size() == bytes.size() && *again != bytes) std::abort();
  KeyMapFileFault fault;
  const auto reread = decodeKeyMap(*again, fault);
  if (!reread || *reread != rows) std::abort();
  if (decodeKeyMap(bytes + 'x', fault) || fault.kind != KeyMapFileFault::Kind::BytesAfterLastEntry ||
      fault.entriesEnd != bytes.size())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KeyMapFileFault fault;
  const auto rows = decodeKeyMap(bytes, fault);
  if (!rows) {
    checkRefusal(bytes, fault);
    return 0;
  }
  checkAccepted(bytes, *rows);
  for (std::size_t i = 0; i < rows->size() && i < kDescriptionsTried; ++i)
    checkEditorReadBack((*rows)[i].description());
  return 0;
}
