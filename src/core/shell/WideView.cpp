#include "shell/WideView.h"

#include "base/StateFlags.h"
#include "base/TForm1.h"

namespace fw {

namespace {
constexpr int kClicksToWideView = 4;
}  // namespace

WideView::WideView(TForm1& form, StateFlags& state) : form_(form), state_(state) {
  form_.Button8.onClick = [this] { Button8Click(); };
  form_.Button12.onClick = [this] { Button12Click(); };
  form_.Label11.onClick = [this] { Label11Click(); };
}

void WideView::Button8Click() { form_.setClientWidth(TForm1::kWideClientWidth); }

// The outer width: the narrow client area and the window's border.
void WideView::Button12Click() { form_.setWidth(TForm1::kNarrowClientWidth + TForm1::kFrameWidth); }

// Counted before compared: clicks 4, 8, 12 ... open the wide view.
void WideView::Label11Click() {
  ++state_.aboutClickCount;
  if (state_.aboutClickCount != kClicksToWideView) return;
  state_.aboutClickCount = 0;
  performClick(form_.Button8);
}

}  // namespace fw
