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

  void Button8Click();   // opens the wide view
  void Button12Click();  // back to the narrow view
  void Label11Click();   // every fourth click opens the wide view

 private:
  TForm1& form_;
  StateFlags& state_;
};

}  // namespace fw
