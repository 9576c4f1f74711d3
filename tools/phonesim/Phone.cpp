#include "Phone.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace fw::phonesim {

namespace {

using namespace std::chrono_literals;

const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";
const std::string kNoise = "\r\n+CREG: 1\r\n";
constexpr auto kSplitGap = 100ms;
constexpr std::size_t kLongestLine = 1024;
const std::array<std::string, 3> kCharsets = {"GSM", "UCS2", "IRA"};

std::string information(const std::string& text) { return "\r\n" + text + "\r\n" + kOk; }

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// One AT+CMER subparameter against its supported values; empty keeps the current.
std::optional<int> cmerValue(std::string_view text, int current, const std::vector<int>& supported) {
  if (text.empty()) return current;
  int value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (std::find(supported.begin(), supported.end(), value) == supported.end()) return std::nullopt;
  return value;
}

}  // namespace

Phone::Phone(Mode mode, PhoneIdentity identity, const Maker& maker)
    : mode_(mode), identity_(std::move(identity)), maker_(maker), echo_(mode == Mode::Echo) {}

bool Phone::reports(const CmerSetting& setting) const {
  return setting[1] != 0 && (!maker_.reportingMode || setting[0] == *maker_.reportingMode);
}

bool Phone::reportingOn() const { return reports(cmer_); }

std::string Phone::keyLine(const Key& key, bool pressed) const { return phonesim::keyLine(key, pressed, maker_.keyForm); }

void Phone::reset() {
  echo_ = mode_ == Mode::Echo;
  cmer_ = {};
  charset_ = "GSM";
}

std::vector<Write> Phone::receive(std::string_view bytes) {
  std::vector<Write> writes;
  for (const char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      // A line past any real command's length is cut short, and so unknown.
      if (pending_.size() < kLongestLine) pending_ += c;
      continue;
    }
    auto more = commandLine(pending_);
    pending_.clear();
    writes.insert(writes.end(), more.begin(), more.end());
  }
  return writes;
}

std::vector<Write> Phone::commandLine(const std::string& line) {
  if (mode_ == Mode::Silent || line.empty()) return {};
  std::vector<Write> writes;
  // The echo follows the setting that was in force when the line came in,
  // as a phone echoes each character while it arrives.
  if (echo_) writes.push_back({line + "\r", {}});
  const std::string command = upper(line);
  if (command.starts_with("AT+CMER=") && command != "AT+CMER=?") {
    auto reply = cmerSet(std::string_view(command).substr(8));
    writes.insert(writes.end(), reply.begin(), reply.end());
  } else {
    writes.push_back({execute(command), {}});
  }
  return writes;
}

std::string Phone::execute(const std::string& command) {
  if (!command.starts_with("AT")) return kError;
  const std::string_view rest = std::string_view(command).substr(2);
  if (rest.empty()) return kOk;
  if (rest == "Z") {
    reset();
    return kOk;
  }
  if (rest == "E" || rest == "E0" || rest == "E1") {
    echo_ = rest == "E1";
    return kOk;
  }
  if (rest.starts_with("+CSCS")) return charsetCommand(rest.substr(5));
  if (rest == "+CGMI") return information(identity_.manufacturer);
  if (rest == "+CGMM") return information(identity_.model);
  if (rest == "+CGMI=?" || rest == "+CGMM=?") return kOk;
  if (rest.starts_with("+CMER")) return cmerQuery(rest.substr(5));
  return kError;
}

std::string Phone::charsetCommand(std::string_view rest) {
  if (rest == "=?") return information("+CSCS: (\"GSM\",\"UCS2\",\"IRA\")");
  if (rest == "?") return information("+CSCS: \"" + charset_ + "\"");
  if (!rest.starts_with("=\"") || !rest.ends_with("\"") || rest.size() < 3) return kError;
  const std::string name(rest.substr(2, rest.size() - 3));
  if (std::find(kCharsets.begin(), kCharsets.end(), name) == kCharsets.end()) return kError;
  charset_ = name;
  return kOk;
}

std::string Phone::cmerQuery(std::string_view rest) const {
  if (rest == "=?") return information(cmerTestAnswer(maker_));
  if (rest != "?") return kError;
  std::string values;
  for (const int v : cmer_) values += (values.empty() ? "" : ",") + std::to_string(v);
  return information("+CMER: " + values);
}

bool Phone::acceptsEnable(int keyp) const {
  if (mode_ == Mode::Error) return false;
  if (mode_ == Mode::Fallback) return keyp != 1;
  return true;
}

std::vector<Write> Phone::cmerSet(std::string_view params) {
  const auto& supported = maker_.supported;
  CmerSetting next = cmer_;
  std::size_t field = 0;
  for (std::size_t start = 0;; ++field) {
    const std::size_t comma = params.find(',', start);
    const std::string_view text = params.substr(start, comma == std::string_view::npos ? params.npos : comma - start);
    const auto value = field < next.size() ? cmerValue(text, next[field], supported[field]) : std::nullopt;
    if (!value) return shapedReply(kError);
    next[field] = *value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const bool enable = reports(next);
  if (enable && !acceptsEnable(next[1])) return shapedReply(kError);
  cmer_ = next;
  return shapedReply(kOk);
}

std::vector<Write> Phone::shapedReply(const std::string& reply) const {
  if (mode_ == Mode::Noise) return {{kNoise + reply, {}}};
  if (mode_ == Mode::Split) {
    const std::size_t half = reply.size() / 2;
    return {{reply.substr(0, half), {}}, {reply.substr(half), kSplitGap}};
  }
  return {{reply, {}}};
}

}  // namespace fw::phonesim
