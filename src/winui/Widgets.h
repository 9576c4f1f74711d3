#pragma once
// The widget of each kind of control. Drawn by their surface: labels and
// pictures; with a window of their own: buttons, check boxes, edits,
// memos, drop-down lists, list boxes, panels and the media player.
#include <memory>
#include <string>
#include <vector>

#include "ChildWidget.h"

namespace fw::winui {

class DrawnWidget : public Widget {
 public:
  DrawnWidget(FormWindow& window, Control& control, Surface& surface)
      : Widget(window), control_(control), surface_(surface) {}
  ~DrawnWidget() override { surface_.redraw(); }

  const Component& component() const override { return control_; }
  bool drawn() const override { return control_.visible(); }
  RECT bounds() const override { return bounds_; }
  bool click() override;
  void doubleClick() override;
  void hover() override;
  bool pointsAsHand() const override { return control_.cursor() == "crHandPoint"; }

 protected:
  // Where it is now; the surface is drawn again where it was and is.
  void moveTo(RECT bounds);

  Control& control_;
  Surface& surface_;
  RECT bounds_{};
};

class LabelWidget : public DrawnWidget {
 public:
  using DrawnWidget::DrawnWidget;
  void show() override;
  void paint(HDC dc) override;
  // Its text centred across its width (the clock).
  void setCentred(bool centred) { centred_ = centred; }
  const std::wstring& text() const { return text_; }
  // The font it draws its text in now.
  HFONT font() const { return font_; }

 private:
  UINT format() const;
  HFONT fittingFont(HDC dc, UINT format);
  std::wstring text_;
  HFONT font_ = nullptr;
  bool centred_ = false;
};

class PictureWidget : public DrawnWidget {
 public:
  using DrawnWidget::DrawnWidget;
  void show() override;
  void paint(HDC dc) override;
  int picture() const { return picture_; }

 private:
  int picture_ = 0;
};

class ButtonWidget : public ChildWidget {
 public:
  ButtonWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
};

class CheckBoxWidget : public ChildWidget {
 public:
  CheckBoxWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
  SIZE contentSize() const override;
};

class EditWidget : public ChildWidget {
 public:
  EditWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
  bool isField() const override { return true; }
};

class MemoWidget : public ChildWidget {
 public:
  MemoWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
  bool isField() const override { return true; }
  bool input(UINT message, WPARAM, LPARAM) override;

 private:
  std::wstring shown_;
};

class ComboBoxWidget : public ChildWidget {
 public:
  ComboBoxWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
  int windowHeight(int) const override { return 240; }
  bool busy() const override;
  bool isField() const override { return true; }
  bool input(UINT message, WPARAM, LPARAM) override;

 private:
  void takeChoice();
  void takeTypedText();
  std::wstring typedText() const;
  std::vector<std::string> shownItems_;
  HWND edit_ = nullptr;
  // The user's present action (a key, an opened list) has made its choice.
  bool choiceTaken_ = false;
};

class ListBoxWidget : public ChildWidget {
 public:
  ListBoxWidget(FormWindow& window, Control& control, Surface& surface);
  void command(WORD code) override;

 protected:
  void showContent() override;
  bool isField() const override { return true; }

 private:
  std::vector<std::string> shownItems_;
};

// The player's own buttons; it is driven by the program alone.
class MediaPlayerWidget : public ChildWidget {
 public:
  MediaPlayerWidget(FormWindow& window, Control& control, Surface& surface);

 protected:
  void showContent() override;
  SIZE contentSize() const override { return {2 * kButton + 1, kButton}; }

 private:
  static constexpr int kButton = 23;
  HWND buttons_[2] = {};
};

class PanelWidget : public Widget {
 public:
  PanelWidget(FormWindow& window, Control& control, Surface& surface);
  const Component& component() const override { return control_; }
  HWND handle() const override { return inside_.handle(); }
  void show() override;
  Surface& inside() { return inside_; }

 private:
  Control& control_;
  Surface inside_;
};

}  // namespace fw::winui
