#include "Pictures.h"

#include <array>
#include <cstdio>
#include <map>

#include "PictureIds.h"
#include "wintext/StandardError.h"

namespace fw::winui {

namespace {

struct PictureName {
  std::string_view form;  // empty: on every window
  std::string_view name;
  int id;
};

constexpr std::array kPictures{
    PictureName{"", "Image1", FW_BITMAP_BACKGROUND},
    PictureName{"TForm2", "Image2", FW_BITMAP_INFO},
    PictureName{"", "Image3", FW_BITMAP_SWITCH_ACTIVE},
    PictureName{"", "Image5", FW_BITMAP_SWITCH_INACTIVE},
    PictureName{"", "Image4", FW_BITMAP_ABOUT},
    PictureName{"", "yellowico", FW_BITMAP_TRAY_YELLOW},
    PictureName{"", "greenico", FW_BITMAP_TRAY_GREEN},
    PictureName{"", "blaico", FW_BITMAP_TRAY_BLUE},
};

HINSTANCE module() { return GetModuleHandleW(nullptr); }

// GDI draws a bitmap's alpha only when its colours are premultiplied.
void premultiply(HBITMAP bitmap) {
  DIBSECTION dib{};
  if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits) return;
  auto* pixel = static_cast<BYTE*>(dib.dsBm.bmBits);
  const long count = static_cast<long>(dib.dsBm.bmWidth) * std::labs(dib.dsBm.bmHeight);
  for (long i = 0; i < count; ++i, pixel += 4)
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<BYTE>(pixel[c] * pixel[3] / 255);
}

HICON loadIcon(int id, int size) {
  return static_cast<HICON>(LoadImageW(module(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace

int pictureId(std::string_view formName, std::string_view pictureName) {
  for (const PictureName& p : kPictures)
    if (p.name == pictureName && (p.form.empty() || p.form == formName)) return p.id;
  return 0;
}

HBITMAP pictureBitmap(int id) {
  static std::map<int, HBITMAP> loaded;
  const auto found = loaded.find(id);
  if (found != loaded.end()) return found->second;
  auto* bitmap = static_cast<HBITMAP>(LoadImageW(module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bitmap)
    premultiply(bitmap);
  else
    windows::printErrorLine("fernwink: Bild " + std::to_string(id) + " fehlt in den Ressourcen des Programms (Fehler " +
                            std::to_string(GetLastError()) + ")");
  loaded[id] = bitmap;
  return bitmap;
}

HICON trayIcon(TrayIcon icon) {
  switch (icon) {
    case TrayIcon::Yellow: return loadIcon(FW_ICON_TRAY_YELLOW, GetSystemMetrics(SM_CXSMICON));
    case TrayIcon::Green: return loadIcon(FW_ICON_TRAY_GREEN, GetSystemMetrics(SM_CXSMICON));
    case TrayIcon::Blue: return loadIcon(FW_ICON_TRAY_BLUE, GetSystemMetrics(SM_CXSMICON));
  }
  return nullptr;
}

HICON programIcon() { return loadIcon(FW_ICON_PROGRAM, GetSystemMetrics(SM_CXICON)); }

}  // namespace fw::winui
