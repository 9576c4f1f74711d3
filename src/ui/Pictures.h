#pragma once
// The program's own pictures (SVG in the resources), found by the names the
// window designs give them. The tray adapter takes its icons from here too.
#include <QIcon>
#include <QString>
#include <string_view>

#include "platform/Tray.h"

namespace fw::ui {

// The resource path of a design's picture name on a window, or an empty
// string for a name without a picture. The same name can mean different
// pictures on different windows (Image1 is each window's background).
QString picturePath(std::string_view formName, std::string_view pictureName);

QIcon trayIcon(TrayIcon icon);
QIcon programIcon();

}  // namespace fw::ui
