#include <algorithm>
#include <cstdlib>

#include "DesignColors.h"
#include "DesignFonts.h"
#include "FormWindow.h"
#include "Pictures.h"
#include "wintext/CodePageText.h"
#include "Widgets.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

bool DrawnWidget::click() {
  if (!control_.onClick) return false;
  control_.onClick();
  return true;
}

void DrawnWidget::doubleClick() {
  if (control_.onDblClick) control_.onDblClick();
}

void DrawnWidget::hover() {
  if (control_.onHover) control_.onHover();
}

void DrawnWidget::moveTo(RECT bounds) {
  InvalidateRect(surface_.handle(), &bounds_, FALSE);
  bounds_ = bounds;
  InvalidateRect(surface_.handle(), &bounds_, FALSE);
}

// A label's text starts at its top left corner, whatever its height, on
// one line as its caption breaks it.
UINT LabelWidget::format() const { return DT_NOPREFIX | DT_TOP | (centred_ ? DT_CENTER : DT_LEFT); }

namespace {

int textWidth(HDC dc, HFONT font, const std::wstring& text, UINT format) {
  RECT size{0, 0, 0, 0};
  HGDIOBJ before = SelectObject(dc, font);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, format | DT_CALCRECT);
  SelectObject(dc, before);
  return size.right;
}

}  // namespace

// A centred label (the clock) whose text is wider than its place, as a
// twelve-hour time or a locale's longer format is in the font the screen's
// width sets, draws it in the largest smaller font that fits.
HFONT LabelWidget::fittingFont(HDC dc, UINT format) {
  LOGFONTW logFont = designLogFont(control_.font(), window_.form().font(), control_.fontStyle(), window_.dpi());
  const int room = window_.px(control_.place().width);
  const LONG sign = logFont.lfHeight < 0 ? -1 : 1;
  const auto sized = [&](int height) {
    logFont.lfHeight = sign * height;
    return window_.fonts().font(logFont);
  };
  const int designed = std::abs(logFont.lfHeight);
  HFONT font = sized(designed);
  if (!centred_ || room <= 0 || designed <= 1 || textWidth(dc, font, text_, format) <= room) return font;
  int small = 1;  // the largest height known to fit, or the least there is
  int large = designed;  // a height known not to fit
  while (large - small > 1) {
    const int middle = (small + large) / 2;
    (textWidth(dc, sized(middle), text_, format) <= room ? small : large) = middle;
  }
  return sized(small);
}

void LabelWidget::show() {
  text_ = wideForDisplay(control_.piecesOf(control_.caption()));
  const Place& p = control_.place();
  HDC dc = GetDC(surface_.handle());
  font_ = fittingFont(dc, format());
  RECT size{0, 0, 0, 0};
  HGDIOBJ before = SelectObject(dc, font_);
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &size, format() | DT_CALCRECT);
  SelectObject(dc, before);
  ReleaseDC(surface_.handle(), dc);
  const int left = window_.px(p.left);
  const int top = window_.px(p.top);
  const int width = p.width > 0 ? window_.px(p.width) : size.right;
  const int height = p.height > 0 ? window_.px(p.height) : size.bottom;
  moveTo({left, top, left + width, top + height});
}

void LabelWidget::paint(HDC dc) {
  if (const auto color = designColor(control_.color())) {
    HBRUSH brush = CreateSolidBrush(*color);
    FillRect(dc, &bounds_, brush);
    DeleteObject(brush);
  }
  const std::string& textName = control_.font().color.empty() ? control_.fontColor() : control_.font().color;
  const COLORREF color = designColor(textName).value_or(GetSysColor(COLOR_WINDOWTEXT));
  SetTextColor(dc, control_.enabled() ? color : GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ before = SelectObject(dc, font_ ? font_ : window_.fontOf(control_));
  RECT area = bounds_;
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &area, format());
  SelectObject(dc, before);
}

// A picture fills the control's whole place; a place of no size takes
// the picture's own, whose pixels are the design's units.
void PictureWidget::show() {
  picture_ = pictureId(window_.form().name(), control_.picture());
  const Place& p = control_.place();
  int width = p.width;
  int height = p.height;
  BITMAP size{};
  if (HBITMAP bitmap = picture_ ? pictureBitmap(picture_) : nullptr; bitmap && (width == 0 || height == 0)) {
    GetObjectW(bitmap, sizeof size, &size);
    width = width ? width : size.bmWidth;
    height = height ? height : size.bmHeight;
  }
  const int left = window_.px(p.left);
  const int top = window_.px(p.top);
  moveTo({left, top, left + window_.px(width), top + window_.px(height)});
}

void PictureWidget::paint(HDC dc) {
  HBITMAP bitmap = picture_ ? pictureBitmap(picture_) : nullptr;
  if (!bitmap) return;
  BITMAP size{};
  GetObjectW(bitmap, sizeof size, &size);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ before = SelectObject(source, bitmap);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  SetStretchBltMode(dc, HALFTONE);
  AlphaBlend(dc, bounds_.left, bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top, source, 0, 0,
             size.bmWidth, size.bmHeight, blend);
  SelectObject(source, before);
  DeleteDC(source);
}

}  // namespace fw::winui
