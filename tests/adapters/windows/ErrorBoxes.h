#pragma once
// The error boxes a core routine showed, kept as their texts; the other
// boxes and dialogs are not expected from the routines under test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace fw::windows::test {

struct ErrorBoxes : Dialogs {
  std::vector<std::string> errors;

  void message(std::string_view text) override { ADD_FAILURE() << "message box: " << text; }
  bool confirm(std::string_view text) override {
    ADD_FAILURE() << "question: " << text;
    return false;
  }
  std::optional<std::string> openFile(std::string_view) override { return {}; }
  std::optional<std::string> saveFile(std::string_view) override { return {}; }
  void error(std::string_view text) override { errors.emplace_back(text); }
  void showFolderOf(std::string_view) override {}
  void dismissAll() override { ADD_FAILURE() << "boxes dismissed"; }
};

}  // namespace fw::windows::test
