#pragma once
// The main window's life in the tray: minimizing goes to the tray, the tray
// icon restores, a start from autostart goes there 50 ms after the show.
namespace fw {

class TForm1;
class Tray;

class TrayWindow {
 public:
  TrayWindow(TForm1& form, Tray& tray) : form_(form), tray_(tray) {}

  void Minimieren1Click();
  void CoolTrayIcon1Click();
  void Timer10Timer();

 private:
  TForm1& form_;
  Tray& tray_;
};

}  // namespace fw
