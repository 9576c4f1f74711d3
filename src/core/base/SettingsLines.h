#pragma once
// The lines of config.ini as the program holds them: the items of ListBox4.
#include <optional>
#include <string>
#include <vector>

#include "model/Control.h"

namespace fw {

class SettingsLines {
 public:
  explicit SettingsLines(Control& listBox) : box_(listBox) {}

  const std::vector<std::string>& all() const { return box_.items(); }
  void replaceAll(std::vector<std::string> lines) { box_.setItems(std::move(lines)); }
  // Line n, or nothing when the list is shorter.
  std::optional<std::string> line(std::size_t n) const;
  // Replaces line n; a list too short to have it is left as it is.
  void setLine(std::size_t n, std::string text);

 private:
  Control& box_;
};

}  // namespace fw
