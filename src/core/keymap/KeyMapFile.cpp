#include "keymap/KeyMapFile.h"

#include <algorithm>
#include <cstdint>

#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr std::size_t kMax16 = 0xFFFF;

void put16(std::string& out, std::size_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

std::size_t encodedSize(const std::vector<KeyMapEntry>& rows) {
  std::size_t size = 2;
  for (const auto& e : rows) {
    size += 8 + e.key.size();
    for (const auto& t : e.texts) size += 2 + t.size();
  }
  return size;
}

// Reads from the data and never past it.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  std::size_t pos() const { return pos_; }
  std::size_t size() const { return data_.size(); }

  std::optional<std::uint32_t> u16() { return little(2); }
  std::optional<std::uint32_t> u32() { return little(4); }

  // A text of `length` bytes, taken up to its first zero byte; nothing when
  // the data ends first.
  std::optional<std::string> text(std::size_t length) {
    if (data_.size() - pos_ < length) return std::nullopt;
    std::string_view t = data_.substr(pos_, length);
    pos_ += length;
    return std::string(t.substr(0, t.find('\0')));
  }

 private:
  std::optional<std::uint32_t> little(std::size_t width) {
    if (data_.size() - pos_ < width) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
    pos_ += width;
    return v;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
};

// Fills `entry` field by field; false when the data ran out.
bool readEntry(Reader& in, KeyMapEntry& entry) {
  const auto textCount = in.u16();
  if (!textCount) return false;
  const auto image = in.u32();
  if (!image) return false;
  entry.imageIndex = static_cast<std::int32_t>(*image);
  const auto keyLength = in.u16();
  if (!keyLength) return false;
  auto key = in.text(*keyLength);
  if (!key) return false;
  entry.key = std::move(*key);
  for (std::uint32_t t = 0; t < *textCount; ++t) {
    const auto length = in.u16();
    if (!length) return false;
    auto text = in.text(*length);
    if (!text) return false;
    entry.texts.push_back(std::move(*text));
  }
  return true;
}

// The smallest entry (no texts, an empty key) takes 8 bytes: a count that
// the data cannot hold reserves no more than the data could.
constexpr std::size_t kSmallestEntry = 8;

std::string number(std::size_t n) { return toDecimal(static_cast<std::int64_t>(n)); }

std::string byteCount(std::size_t n) { return number(n) + (n == 1 ? " Byte" : " Bytes"); }

}  // namespace

std::optional<std::string> encodeKeyMap(const std::vector<KeyMapEntry>& rows, std::string& problem) {
  if (rows.size() > kMax16) {
    problem = "Die KeyMap hat " + std::to_string(rows.size()) +
              " Ereignisse; eine KeyMap-Datei fasst höchstens 65535."_cp1252;
    return std::nullopt;
  }
  std::string out;
  out.reserve(encodedSize(rows));
  put16(out, rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const KeyMapEntry& e = rows[i];
    bool tooLong = e.key.size() > kMax16 || e.texts.size() > kMax16;
    for (const auto& t : e.texts) tooLong = tooLong || t.size() > kMax16;
    if (tooLong) {
      problem = "Das Ereignis Nr. " + std::to_string(i + 1) +
                " ist zu lang für eine KeyMap-Datei (höchstens 65535 Bytes je Text)."_cp1252;
      return std::nullopt;
    }
    put16(out, e.texts.size());
    put32(out, e.imageIndex);
    put16(out, e.key.size());
    out += e.key;
    for (const auto& t : e.texts) {
      put16(out, t.size());
      out += t;
    }
  }
  // What is saved must load again, and a read takes no more than this.
  if (out.size() > kKeyMapFileMostBytes) {
    problem = "Die KeyMap ergäbe eine Datei von "_cp1252 + byteCount(out.size()) +
              "; eine KeyMap-Datei fasst höchstens "_cp1252 + byteCount(kKeyMapFileMostBytes) + ".";
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<KeyMapEntry>> decodeKeyMap(std::string_view bytes, KeyMapFileFault& fault) {
  fault = KeyMapFileFault{};
  fault.fileSize = bytes.size();
  Reader in(bytes);
  const auto count = in.u16();
  if (!count) return std::nullopt;
  fault.entryCount = *count;
  std::vector<KeyMapEntry> rows;
  rows.reserve(std::min<std::size_t>(*count, (bytes.size() - in.pos()) / kSmallestEntry));
  for (std::uint32_t i = 0; i < *count; ++i) {
    rows.emplace_back();
    if (!readEntry(in, rows.back())) {
      fault.entry = i + 1;
      return std::nullopt;
    }
  }
  if (in.pos() != in.size()) {
    fault.kind = KeyMapFileFault::Kind::BytesAfterLastEntry;
    fault.entriesEnd = in.pos();
    return std::nullopt;
  }
  return rows;
}

std::string describeKeyMapFault(const KeyMapFileFault& fault) {
  if (fault.kind == KeyMapFileFault::Kind::BytesAfterLastEntry) {
    const std::size_t extra = fault.fileSize - fault.entriesEnd;
    return std::string("nach ihrem letzten Ereignis ") + (extra == 1 ? "folgt" : "folgen") + " noch " +
           byteCount(extra) + "; die Ereignisse enden nach " + byteCount(fault.entriesEnd);
  }
  if (fault.fileSize == 0) return "sie ist leer";
  const std::string where =
      fault.entry == 0 ? std::string("mitten in der Zahl der Ereignisse")
                       : "mitten in Ereignis Nr. " + number(fault.entry) + " von " + number(fault.entryCount);
  return "sie endet nach " + byteCount(fault.fileSize) + ", " + where;
}

}  // namespace fw
