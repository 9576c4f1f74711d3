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

  void ber1Click();
  void Panel4Click();
  void Image4Click();
  void Label8Click();
  void Hilfe2Click();

 private:
  TForm1& form_;
  Dialogs& dialogs_;
  Shell& shell_;
  std::string website_;
};

}  // namespace fw
