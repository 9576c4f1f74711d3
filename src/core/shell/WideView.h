#pragma once
// The main window's two widths: the narrow view, and the wide view with the
// log pane and the working lists, opened by every fourth click on the
// credit label.
namespace fw {

class TForm1;
struct StateFlags;

class WideView {
 public:
  WideView(TForm1& form, StateFlags& state);

  void Button8Click();
  void Button12Click();
  void Label11Click();

 private:
  TForm1& form_;
  StateFlags& state_;
};

}  // namespace fw
