#pragma once
// The text field of the port selector. A device path is often wider than
// the field: while the user is not typing in it, the field shows the end
// of the path, where the device's name is, in whole characters after an
// ellipsis; the field's text stays the whole path. The edit control itself
// would show the path scrolled to its end, its first letter cut through.
#include <windows.h>

#include <string>

namespace fw::winui {

// The end of `text` that fits `width` pixels in the font selected into
// `dc`, after an ellipsis; the whole text when it fits.
std::wstring pathEndShown(HDC dc, const std::wstring& text, int width);

// Makes an edit window (a drop-down list's field) show a path so.
void showPathEnd(HWND edit);

// What the field shows while it has no focus, and how it draws it.
std::wstring pathFieldShown(HWND edit);
void paintPathField(HWND edit, HDC dc);

}  // namespace fw::winui
