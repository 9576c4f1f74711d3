#pragma once
// The log pane Memo1: every part of the program reports here through
// appendLog. It empties itself after 100 changes while autoclear is on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class Dialogs;
class Files;
class TForm1;
struct Environment;
struct StateFlags;

class LogPane {
 public:
  LogPane(TForm1& form, StateFlags& state, Files& files, Dialogs& dialogs, const Environment& env);

  // The pane's text becomes its text, a carriage return and the message.
  void appendLog(std::string_view message);
  // After every change of the pane's text: appended or typed.
  void Memo1Change();
  void Button9Click();   // clear the pane
  void Button13Click();  // save the pane to logfile.txt
  // A failed evaluation of a phone key: Button14 counts one more.
  void countFailure();

  // Every message handed to appendLog, as it is appended.
  void addListener(std::function<void(std::string_view)> listener);

 private:
  TForm1& form_;
  StateFlags& state_;
  Files& files_;
  Dialogs& dialogs_;
  const Environment& env_;
  std::vector<std::function<void(std::string_view)>> listeners_;
};

}  // namespace fw
