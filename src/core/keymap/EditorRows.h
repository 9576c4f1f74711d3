#pragma once
// The rows the event editor's four lists start with, and the action list's
// header rows, which group the list and cannot be chosen.
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr std::size_t kActionCaptureRow = 3;
inline constexpr const char* kCaptureCommand = "Aufnehmen...";
inline constexpr const char* kProgramPrefix = "Progr";
inline constexpr const char* kProgramStart = "Programm starten: ";

// Row of the sound list that asks for a sound file, and of the KeyMap list
// that asks for a KeyMap file.
inline constexpr int kSoundFileRow = 2;
inline constexpr int kKeyMapFileRow = 1;

// ComboBox1: 39 rows, action names, headers, explanations and commands.
const std::vector<std::string>& actionRows();
bool isActionHeader(std::string_view text);

// ComboBox4, with its explanation row.
const std::vector<std::string>& popupRows();

// ComboBox2 and ComboBox5 at start, each with its explanation row; the
// editor's reset refills them without it.
std::vector<std::string> soundRowsAtStart();
std::vector<std::string> keyMapRowsAtStart();
std::vector<std::string> soundRows();
std::vector<std::string> keyMapRows();

}  // namespace fw
