/*
 * Copies the primary screen's width and height into a ScreenSize, value-initialised when there is
 * no screen.
 */
#include "QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fw::qt {

ScreenSize QtScreen::size() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QSize pixels = screen->size();
  return {pixels.width(), pixels.height()};
}

}  // namespace fw::qt
