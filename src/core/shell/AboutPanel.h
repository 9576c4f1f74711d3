#pragma once
// The about panel over the KeyMap list, its link to the maker's web site,
// and the help message that points there.
#include <string>

namespace fw {

class Dialogs;
class Shell;
class TForm1;

class AboutPanel {
 public:
  AboutPanel(TForm1& form, Dialogs& dialogs, Shell& shell, std::string website);

  void ber1Click();    // shows the about panel
  void Panel4Click();  // hides it
  void Image4Click();  // hides it
  void Label8Click();  // opens the maker's web site
  void Hilfe2Click();  // the help message

 private:
  TForm1& form_;
  Dialogs& dialogs_;
  Shell& shell_;
  std::string website_;
};

}  // namespace fw
