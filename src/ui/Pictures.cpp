#include "Pictures.h"

#include <array>

// Outside any namespace, as Qt's resource macro needs.
static void loadPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace fw::ui {

namespace {

struct PictureName {
  std::string_view form;  // empty: on every window
  std::string_view name;
  const char* file;
};

constexpr std::array kPictures{
    PictureName{"", "Image1", "background.svg"},
    PictureName{"TForm2", "Image2", "info.svg"},
    PictureName{"", "Image3", "switch-active.svg"},
    PictureName{"", "Image5", "switch-inactive.svg"},
    PictureName{"", "Image4", "about.svg"},
    PictureName{"", "yellowico", "tray-yellow.svg"},
    PictureName{"", "greenico", "tray-green.svg"},
    PictureName{"", "blaico", "tray-blue.svg"},
};

QString resource(const char* file) {
  static const bool loaded = (loadPictureResources(), true);
  (void)loaded;
  return QStringLiteral(":/pictures/") + QString::fromLatin1(file);
}

}  // namespace

QString picturePath(std::string_view formName, std::string_view pictureName) {
  for (const PictureName& p : kPictures)
    if (p.name == pictureName && (p.form.empty() || p.form == formName)) return resource(p.file);
  return {};
}

QIcon trayIcon(TrayIcon icon) { return QIcon(picturePath("TForm1", trayIconName(icon))); }

QIcon programIcon() { return QIcon(resource("fernwink.svg")); }

}  // namespace fw::ui
