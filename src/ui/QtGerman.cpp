#include "QtGerman.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "QtText.h"

namespace fw::ui {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

std::string loadQtGerman(QCoreApplication& app, const QString& folder) {
  // Owned by the application, so that it lives as long as the texts it gives.
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_de"), folder) && QCoreApplication::installTranslator(translator))
    return {};
  delete translator;
  return fromQt(QStringLiteral("qtbase_de.qm fehlt in %1 (Debian-Paket qt6-translations-l10n); "
                               "Qts eigene Dialoge und Knöpfe bleiben englisch")
                    .arg(QFileInfo(folder).absoluteFilePath()));
}

}  // namespace fw::ui
