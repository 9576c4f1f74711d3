// The windows as an X server draws them, grabbed by ImageMagick's import
// from their window ids: the right size, and more than one colour.
#include <QApplication>
#include <cstdio>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QDir>
#include <QScreen>
#include <gtest/gtest.h>

#include "DesktopWindows.h"
#include "ProgramFixture.h"
#include "model/Control.h"
#include "XvfbServer.h"
#include "startup/MakerAddresses.h"

namespace {

using fw::Environment;
using fw::ui::DesktopWindows;
using fw::ui::FormView;

QImage grab(const FormView& view, const QString& path) {
  QCoreApplication::processEvents();
  QProcess import;
  const QString id = "0x" + QString::number(view.winId(), 16);
  import.start("import", {"-window", id, path});
  if (!import.waitForFinished(20000) || import.exitCode() != 0)
    throw std::runtime_error("import failed: " + import.readAllStandardError().toStdString());
  return QImage(path);
}

int colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

void waitForDrawing(int ms) {
  const qint64 until = QDateTime::currentMSecsSinceEpoch() + ms;
  while (QDateTime::currentMSecsSinceEpoch() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Screenshots : ::testing::Test, fw::testing::ProgramFixture {
  // Kept after the run, to be looked at.
  QDir folder{QStringLiteral(FERNWINK_SCREENSHOT_DIR)};
  std::unique_ptr<DesktopWindows> windows;

  void SetUp() override {
    serial.setPorts({"/dev/ttyUSB0"});
    folder.mkpath(QStringLiteral("."));
    // The addresses the desktop program of this build starts with, so that
    // the guide's picture of the about panel shows what the user sees.
    Environment env{kFolder, path("fernwink"), {}};
    fw::startup::takeMakerAddresses(env);
    program = std::make_unique<fw::Program>(ports(), std::move(env));
    program->start();
    windows = std::make_unique<DesktopWindows>(*program);
    waitForDrawing(300);
  }
  void TearDown() override {
    windows.reset();
    program.reset();
  }
  QImage shot(const FormView& view, const char* name) {
    waitForDrawing(300);
    const QImage image = grab(view, folder.filePath(name));
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_GT(colours(image), 10) << name;
    return image;
  }
};

TEST_F(Screenshots, TheMainWindowNarrowAndWide) {
  const QImage narrow = shot(windows->main(), "narrow.png");
  EXPECT_EQ(narrow.width(), 385);
  EXPECT_EQ(narrow.height(), windows->main().height());
  EXPECT_GT(narrow.height(), 437);
  performClick(program->form1().ber1);
  shot(windows->main(), "about.png");
  performClick(program->form1().Image4);
  // The centred window would reach past the screen's edge once wide: it
  // moves back onto the screen, with the button that narrows it again.
  performClick(program->form1().Button8);
  const QImage wide = shot(windows->main(), "wide.png");
  EXPECT_EQ(wide.width(), 947);
  EXPECT_EQ(wide.height(), narrow.height());
  const QRect screen = windows->main().screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(windows->main().frameGeometry())) << windows->main().frameGeometry().x();
  // The button that narrows it again lies whole within the window, on the screen.
  const QWidget* narrowing = windows->main().widgetOf("Button12");
  EXPECT_EQ(narrowing->visibleRegion().boundingRect(), narrowing->rect());
  EXPECT_TRUE(screen.contains(QRect(narrowing->mapToGlobal(QPoint(0, 0)), narrowing->size())));
}

// Where the window was moved to the screen's edge and then widened.
TEST_F(Screenshots, AWindowWidenedAtTheScreensRightEdgeComesBackOntoIt) {
  FormView& main = windows->main();
  waitForDrawing(300);
  const QRect screen = main.screen()->availableGeometry();
  main.move(screen.right() - main.frameGeometry().width(), 10);
  waitForDrawing(300);
  performClick(program->form1().Button8);
  waitForDrawing(300);
  EXPECT_TRUE(screen.contains(main.frameGeometry())) << main.frameGeometry().x();
  EXPECT_EQ(main.frameGeometry().right(), screen.right());
}

TEST_F(Screenshots, ThePopupTheClockAndTheWarning) {
  actions.screen.setSize(1280, 1024);
  actions.localTime.setText("10:05:12");
  program->form("TForm4")->show();
  static_cast<fw::Control*>(program->form("TForm4")->find("Label1"))->setCaption("*");
  static_cast<fw::Control*>(program->form("TForm4")->find("Label2"))->setCaption("Key: Enter");
  EXPECT_EQ(shot(windows->popup(), "popup.png").size(), QSize(262, 105));
  program->form("TForm4")->hide();
  program->form("TForm5")->show();
  EXPECT_EQ(shot(windows->clock(), "clock.png").width(), 1280);
  program->form("TForm5")->hide();
  program->form("TForm6")->show();
  EXPECT_EQ(shot(windows->warning(), "warning.png").width(), 1280);
}

TEST_F(Screenshots, TheEditorAndTheSettingsDialog) {
  program->form("TForm2")->show();
  const QImage editor = shot(windows->editor(), "editor.png");
  EXPECT_EQ(editor.size(), QSize(257, 231));
  // The Ext option's explanation, as the pointer over its picture shows it.
  static_cast<fw::Control*>(program->form("TForm2")->find("Panel1"))->setVisible(true);
  shot(windows->editor(), "editor-ext.png");
  program->form("TForm2")->hide();
  performClick(program->form1().ndern1);
  const QImage settings = shot(windows->settings(), "settings.png");
  EXPECT_EQ(settings.size(), QSize(400, 297));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::test::XvfbServer xvfb;
  if (!xvfb.start(1280, 1024)) {
    std::fprintf(stderr, "no X server for the screenshots: %s\n", xvfb.error().c_str());
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
