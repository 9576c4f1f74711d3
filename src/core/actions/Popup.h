#pragma once
// The popup window for an entry: its key and description, shown for the
// stopsplash time or until clicked.
#include <cstddef>

namespace fw {

class SettingsLines;
class TForm1;
class TForm4;

class Popup {
 public:
  Popup(TForm1& form1, TForm4& form4, const SettingsLines& settings)
      : form1_(form1), form4_(form4), settings_(settings) {}

  // Shows the key and description of ListView1's row `row`. A stopsplash
  // time that is no decimal integer is an ActionFailure; nothing shows.
  void show(std::size_t row);

  void Timer6Timer();  // hides the popup
  void FormShow();     // starts Timer6
  void FormClick();    // hides the popup

 private:
  TForm1& form1_;
  TForm4& form4_;
  const SettingsLines& settings_;
};

}  // namespace fw
