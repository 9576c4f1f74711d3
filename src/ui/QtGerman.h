#pragma once
// Qt's own dialogs and buttons (file dialogs, "Cancel", "Open") in German,
// as the program's boxes are, whatever the desktop's locale: the program
// speaks German only, so an English "Cancel" beside a German question reads
// as a fault.
#include <QString>
#include <string>

class QCoreApplication;

namespace fw::ui {

// Where Debian's qt6-translations-l10n puts Qt's own translations.
QString qtTranslationsFolder();

// Installs qtbase_de from `folder` for the rest of the run. Empty when it
// was loaded, else why not (a German message, Windows-1252 bytes).
std::string loadQtGerman(QCoreApplication& app, const QString& folder = qtTranslationsFolder());

}  // namespace fw::ui
