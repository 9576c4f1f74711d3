#include "link/CmerChoice.h"

#include <algorithm>

namespace fw {

namespace {

// Values beyond these are no +CMER setting; a range past them would only
// fill memory.
constexpr int kLargestValue = 255;

class AnswerReader {
 public:
  explicit AnswerReader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  bool take(char c) {
    skipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  std::optional<int> number() {
    skipBlanks();
    int value = 0;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && value <= kLargestValue)
      value = value * 10 + (text_[pos_++] - '0');
    if (pos_ == start || value > kLargestValue) return std::nullopt;
    return value;
  }

  // A value or a range "a-b", added to the list.
  bool item(std::vector<int>& list) {
    const auto first = number();
    if (!first) return false;
    int last = *first;
    if (take('-')) {
      const auto upper = number();
      if (!upper || *upper < *first) return false;
      last = *upper;
    }
    for (int v = *first; v <= last; ++v)
      if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
    return true;
  }

  std::optional<std::vector<int>> group() {
    std::vector<int> list;
    if (!take('(')) {
      if (!item(list)) return std::nullopt;
      return list;
    }
    do {
      if (!item(list)) return std::nullopt;
    } while (take(','));
    if (!take(')')) return std::nullopt;
    return list;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool listed(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::optional<int> firstListed(const std::vector<int>& values, std::initializer_list<int> preferred) {
  for (const int v : preferred)
    if (listed(values, v)) return v;
  return std::nullopt;
}

}  // namespace

std::optional<CmerLists> parseCmerLists(std::string_view answer) {
  const std::size_t at = answer.rfind("+CMER:");
  if (at == std::string_view::npos) return std::nullopt;
  AnswerReader reader(answer.substr(at + 6));
  CmerLists result;
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (i > 0 && !reader.take(',')) return std::nullopt;
    auto values = reader.group();
    if (!values) return std::nullopt;
    result[i] = std::move(*values);
  }
  return result;
}

std::optional<std::string> chooseCmer(const CmerLists& lists) {
  const auto mode = firstListed(lists[0], {3, 2, 1, 0});
  const auto keyp = firstListed(lists[1], {1, 2});
  if (!mode || !keyp) return std::nullopt;
  std::string command = "AT+CMER=" + std::to_string(*mode) + "," + std::to_string(*keyp);
  for (std::size_t i = 2; i < lists.size(); ++i)
    command += "," + std::to_string(listed(lists[i], 0) ? 0 : lists[i].front());
  return command;
}

}  // namespace fw
