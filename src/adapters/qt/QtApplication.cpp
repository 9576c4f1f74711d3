#include "QtApplication.h"

#include <QCoreApplication>

namespace fw::qt {

void QtApplication::quit() { QCoreApplication::quit(); }

}  // namespace fw::qt
