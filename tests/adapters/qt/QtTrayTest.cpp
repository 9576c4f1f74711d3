#include "qt/QtTray.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QWindow>

#include "EventLoop.h"
#include "ReportLog.h"
#include "TrayHost.h"

namespace fw::qt {
namespace {

using test::clickAt;
using test::spinUntil;

QIcon filled(Qt::GlobalColor colour) {
  QPixmap picture(16, 16);
  picture.fill(colour);
  return QIcon(picture);
}

// The toolkit's own window of the icon, which the tray host embeds.
QWidget* iconWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0) return widget;
  return nullptr;
}

// The icon takes clicks once the host has embedded and shown it.
bool docked() {
  QWidget* window = iconWindow();
  return window && window->windowHandle() && window->windowHandle()->isExposed();
}

QPoint iconCentre() {
  QWidget* window = iconWindow();
  return window->mapToGlobal(window->rect().center());
}

TrayPictures pictures() { return {filled(Qt::yellow), filled(Qt::green), filled(Qt::blue)}; }

// The colour the icon shows now.
QRgb shownColour(const QSystemTrayIcon& icon) {
  return icon.icon().pixmap(16, 16).toImage().pixel(8, 8);
}

struct TrayFixture : ::testing::Test {
  test::TrayHost host;
  test::ReportLog reporter;

  void SetUp() override { ASSERT_TRUE(host.start()) << host.error().toStdString(); }
};

TEST_F(TrayFixture, TheIconAppearsWithTooltipAndTheNotConnectedPicture) {
  QtTray tray(reporter, pictures());
  EXPECT_TRUE(tray.available());
  ASSERT_TRUE(spinUntil([&] { return !tray.icon().geometry().isEmpty(); }, 5000));
  EXPECT_TRUE(spinUntil(docked, 5000));
  EXPECT_TRUE(tray.icon().isVisible());
  EXPECT_EQ(tray.icon().toolTip(), "Fernwink");
  EXPECT_EQ(shownColour(tray.icon()), QColor(Qt::blue).rgb());
  EXPECT_TRUE(reporter.lines.empty());
}

TEST_F(TrayFixture, SetIconShowsThePictureOfTheState) {
  QtTray tray(reporter, pictures());
  const std::pair<TrayIcon, Qt::GlobalColor> table[] = {
      {TrayIcon::Yellow, Qt::yellow}, {TrayIcon::Green, Qt::green}, {TrayIcon::Blue, Qt::blue}};
  for (const auto& [state, colour] : table) {
    tray.setIcon(state);
    EXPECT_EQ(shownColour(tray.icon()), QColor(colour).rgb()) << trayIconName(state);
  }
}

TEST_F(TrayFixture, ALeftClickOnTheIconCallsTheHandler) {
  QtTray tray(reporter, pictures());
  int clicks = 0;
  tray.setOnClick([&] { ++clicks; });
  ASSERT_TRUE(spinUntil(docked, 5000));
  ASSERT_TRUE(clickAt(iconCentre(), 1));
  ASSERT_TRUE(spinUntil([&] { return clicks > 0; }, 5000));
  EXPECT_FALSE(tray.menu().isVisible());
}

TEST_F(TrayFixture, ARightClickOpensTheMenuWhoseItemsRun) {
  QtTray tray(reporter, pictures());
  int clicks = 0;
  tray.setOnClick([&] { ++clicks; });
  QAction* restore = tray.menu().addAction(QString::fromUtf8("Развернуть"));
  tray.menu().addSeparator();
  QAction* connect = tray.menu().addAction(QString::fromUtf8("Соединить/Разъединить"));
  int connects = 0;
  int restores = 0;
  QObject::connect(connect, &QAction::triggered, [&] { ++connects; });
  QObject::connect(restore, &QAction::triggered, [&] { ++restores; });
  ASSERT_TRUE(spinUntil(docked, 5000));

  ASSERT_TRUE(clickAt(iconCentre(), 3));
  ASSERT_TRUE(spinUntil([&] { return tray.menu().isVisible(); }, 5000));
  test::spin(100);  // the menu takes clicks once it has grabbed the pointer
  const QPoint item = tray.menu().mapToGlobal(tray.menu().actionGeometry(connect).center());
  ASSERT_TRUE(clickAt(item, 1));
  ASSERT_TRUE(spinUntil([&] { return connects > 0; }, 5000));
  EXPECT_EQ(restores, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(spinUntil([&] { return !tray.menu().isVisible(); }, 5000));
}

// The state _NET_WM_STATE of the window, as another X client reads it.
QString windowState(QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"});
  xprop.waitForFinished(5000);
  return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The program hides the button before it hides the window and shows it
// before the window comes back, so the window is unmapped at each change.
TEST_F(TrayFixture, AHiddenTaskbarButtonKeepsTheWindowOffTheTaskbar) {
  QtTray tray(reporter, pictures());
  QWidget window;
  tray.setMainWindow(&window);
  EXPECT_TRUE(tray.taskbarButtonVisible());

  tray.setTaskbarButtonVisible(false);
  EXPECT_FALSE(tray.taskbarButtonVisible());
  window.show();
  ASSERT_TRUE(spinUntil([&] { return window.isVisible(); }));
  EXPECT_TRUE(windowState(window).contains("_NET_WM_STATE_SKIP_TASKBAR")) << windowState(window).toStdString();

  window.hide();
  tray.setTaskbarButtonVisible(true);
  EXPECT_TRUE(tray.taskbarButtonVisible());
  window.show();
  test::spin(50);
  EXPECT_FALSE(windowState(window).contains("_NET_WM_STATE_SKIP_TASKBAR")) << windowState(window).toStdString();
  EXPECT_TRUE(reporter.lines.empty());
}

TEST(TrayWithoutHost, IsUnavailableAndSaysSo) {
  test::ReportLog reporter;
  QtTray tray(reporter, pictures());
  // A host of an earlier test in this process may still be going away.
  spinUntil([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 3000);
  EXPECT_FALSE(tray.available());
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_EQ(reporter.lines[0], "unavailable Tray: dieser Desktop zeigt keine Tray-Symbole (kein Infobereich l\xE4uft)");
}

TEST(TrayHostGone, TheTrayIsUnavailableOnceItsHostHasQuit) {
  test::ReportLog reporter;
  auto host = std::make_unique<test::TrayHost>();
  ASSERT_TRUE(host->start()) << host->error().toStdString();
  QtTray tray(reporter, pictures());
  EXPECT_TRUE(tray.available());
  host.reset();
  EXPECT_TRUE(spinUntil([&] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
  EXPECT_FALSE(tray.available());
  EXPECT_EQ(reporter.lines.size(), 1u);
}

TEST(TrayWithoutWindow, ATaskbarChangeIsLogged) {
  test::ReportLog reporter;
  QtTray tray(reporter, pictures());
  tray.setTaskbarButtonVisible(false);
  EXPECT_FALSE(tray.taskbarButtonVisible());
  ASSERT_EQ(reporter.lines.size(), 1u);
  EXPECT_EQ(reporter.lines[0], "failed Taskleiste: kein Hauptfenster, dessen Taskleisten-Knopf sich verbergen lie\xDF" "e");
}

}  // namespace
}  // namespace fw::qt
