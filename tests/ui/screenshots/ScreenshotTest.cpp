// The windows as an X server draws them, grabbed by ImageMagick's import
// from their window ids: the right size, and more than one colour.
#include <QApplication>
#include <cstdio>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DesktopWindows.h"
#include "ProgramFixture.h"
#include "XvfbServer.h"

namespace {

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
  QTemporaryDir folder;
  std::unique_ptr<DesktopWindows> windows;

  void SetUp() override {
    serial.setPorts({"/dev/ttyUSB0"});
    start();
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
  // The centred window reaches past the screen's edge once wide, where the
  // X server draws nothing to grab.
  windows->main().move(0, 0);
  performClick(program->form1().Button8);
  const QImage wide = shot(windows->main(), "wide.png");
  EXPECT_EQ(wide.width(), 947);
  EXPECT_EQ(wide.height(), narrow.height());
}

TEST_F(Screenshots, TheEditorAndTheSettingsDialog) {
  program->form("TForm2")->show();
  const QImage editor = shot(windows->editor(), "editor.png");
  EXPECT_EQ(editor.size(), QSize(257, 231));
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
