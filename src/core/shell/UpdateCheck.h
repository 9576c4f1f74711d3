#pragma once
// The update check: asks the script on the maker's server for its version
// text and compares it with the program's own. Nothing is downloaded.
#include <string>

namespace fw {

class Dialogs;
class Http;
class LogPane;
class TForm1;
struct Environment;

class UpdateCheck {
 public:
  UpdateCheck(TForm1& form, Dialogs& dialogs, Http& http, LogPane& log, const Environment& env);

  void AufUpdateberprfen1Click();  // asks the maker's server for a newer version

  // The address asked: plain HTTP, the update host and the script's path.
  std::string updateUrl() const;

 private:
  std::string fetchAnswer();
  void tell(const std::string& answer);

  TForm1& form_;
  Dialogs& dialogs_;
  Http& http_;
  LogPane& log_;
  const Environment& env_;
};

}  // namespace fw
