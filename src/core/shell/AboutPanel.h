#pragma once
// The about panel over the KeyMap list, its link to the maker's web site,
// and the help: the message that points to that site, or the user's guide
// installed with the program when no site is configured.
#include <string>

namespace fw {

class Dialogs;
class Files;
class LogPane;
class Shell;
class TForm1;
struct Environment;

class AboutPanel {
 public:
  AboutPanel(TForm1& form, Dialogs& dialogs, Shell& shell, Files& files, LogPane& log, const Environment& env);

  void ber1Click();    // shows the about panel
  void Panel4Click();  // hides it
  void Image4Click();  // hides it
  void Label8Click();  // opens the maker's web site
  void Hilfe2Click();  // the help

 private:
  bool hasWebsite() const;
  void openGuide();

  TForm1& form_;
  Dialogs& dialogs_;
  Shell& shell_;
  Files& files_;
  LogPane& log_;
  const Environment& env_;
};

}  // namespace fw
