// Qt's standard buttons in the program's language, loaded as the desktop
// program loads it at start.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "QtGerman.h"
#include "QtText.h"

namespace fw::ui {
namespace {

QString buttonText(QDialogButtonBox::StandardButton which) {
  QDialogButtonBox box(which);
  return box.button(which)->text().remove(QLatin1Char('&'));
}

// ./test installs the translation (scripts/packages.sh): without it this fails.
TEST(QtGerman, StandardButtonsSpeakGerman) {
  ASSERT_TRUE(QFileInfo::exists(qtTranslationsFolder() + QStringLiteral("/qtbase_de.qm")))
      << "qtbase_de.qm is not in " << qtTranslationsFolder().toStdString()
      << " (Debian package qt6-translations-l10n, scripts/packages.sh)";
  ASSERT_EQ(loadQtGerman(*QCoreApplication::instance()), "");
  const struct {
    QDialogButtonBox::StandardButton button;
    const char* german;
  } cases[] = {
      {QDialogButtonBox::Cancel, "Abbrechen"}, {QDialogButtonBox::Open, "Öffnen"},
      {QDialogButtonBox::Save, "Speichern"},   {QDialogButtonBox::Yes, "Ja"},
      {QDialogButtonBox::No, "Nein"},          {QDialogButtonBox::Close, "Schließen"},
  };
  for (const auto& c : cases) EXPECT_EQ(buttonText(c.button), QString::fromUtf8(c.german)) << c.german;
}

TEST(QtGerman, AMissingTranslationIsToldWithItsFolderAndPackage) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QString before = buttonText(QDialogButtonBox::Cancel);
  const std::string why = loadQtGerman(*QCoreApplication::instance(), empty.path());
  EXPECT_EQ(toQt(why), QStringLiteral("qtbase_de.qm fehlt in %1 (Debian-Paket qt6-translations-l10n); "
                                      "Qts eigene Dialoge und Knöpfe bleiben englisch")
                           .arg(empty.path()));
  EXPECT_EQ(buttonText(QDialogButtonBox::Cancel), before) << "a failed load leaves the texts as they were";
}

}  // namespace
}  // namespace fw::ui
