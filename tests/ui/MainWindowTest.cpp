#include <QFontInfo>
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "DesignFonts.h"
#include "PathField.h"
#include "UiFixture.h"

namespace fw::ui::testing {
namespace {

using MainWindow = UiFixture;

TEST_F(MainWindow, ConnectingThroughTheButtonShowsTheKeyMapActive) {
  DesktopWindows& w = show();
  auto& label3 = widget<QLabel>(w.main(), "Label3");
  auto& button1 = widget<QPushButton>(w.main(), "Button1");
  EXPECT_EQ(label3.text(), QString::fromUtf8("Неактивен"));
  connectPhone();
  EXPECT_EQ(label3.text(), " Aktiv");
  EXPECT_EQ(button1.text(), "Trennen von");
  EXPECT_TRUE(widget<QPushButton>(w.main(), "Button5").isEnabled());
}

// A device path the list lacks (a phone simulator's pty, an rfcomm device
// bound later) is typed into the selector; Enter makes it the port, which
// the next connect opens. The narrow field shows its end, the tooltip all.
TEST_F(MainWindow, ThePortSelectorTakesATypedPathThatTheConnectOpens) {
  DesktopWindows& w = show();
  auto& selector = widget<QComboBox>(w.main(), "ComComboBox1");
  ASSERT_TRUE(selector.isEditable());
  selector.lineEdit()->selectAll();
  QTest::keyClicks(selector.lineEdit(), "/tmp/fernwink-phone");
  QTest::keyClick(selector.lineEdit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(program->form1().ComComboBox1.text(), "/tmp/fernwink-phone");
  EXPECT_EQ(program->form1().ListBox4.items()[1], "/tmp/fernwink-phone");
  EXPECT_EQ(selector.count(), 2);
  EXPECT_EQ(selector.currentText(), "/tmp/fernwink-phone");
  EXPECT_EQ(selector.toolTip(), "/tmp/fernwink-phone");
  EXPECT_EQ(selector.lineEdit()->cursorPosition(), 19);
  click(widget<QPushButton>(w.main(), "Button1"));
  clock.advance(100);
  const auto l = lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "serial open \"/tmp/fernwink-phone\" -> ok"), l.end());
}

// A path wider than the field shows its end in whole characters after an
// ellipsis, never a letter cut through; one that fits shows whole; the
// field's text, which the model gets, is the whole path either way.
TEST_F(MainWindow, ThePortFieldShowsAPathsEndInWholeCharacters) {
  DesktopWindows& w = show();
  auto& selector = widget<QComboBox>(w.main(), "ComComboBox1");
  auto* field = dynamic_cast<PathField*>(selector.lineEdit());
  ASSERT_NE(field, nullptr);
  for (const QString& path : {QStringLiteral("/dev/serial/by-id/usb-Nokia_6230i-if00"), QStringLiteral("COM1")}) {
    SCOPED_TRACE(path.toStdString());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);
    field->clearFocus();
    settle();
    EXPECT_EQ(field->text(), path);
    const QString shown = field->shownText();
    const bool fits = field->fontMetrics().horizontalAdvance(path) <= field->width() - 4;
    if (fits) {
      EXPECT_EQ(shown, path);
    } else {
      ASSERT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_TRUE(path.endsWith(shown.mid(1))) << shown.toStdString();
      EXPECT_GT(shown.size(), 3);
      EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width());
    }
  }
}

// The list is read anew each time the user opens it.
TEST_F(MainWindow, ThePortSelectorListsThePortsAnewWhenItOpens) {
  DesktopWindows& w = show();
  auto& selector = widget<QComboBox>(w.main(), "ComComboBox1");
  ASSERT_EQ(selector.count(), 1);
  serial.setPorts({"/dev/ttyUSB0", "/dev/rfcomm0"});
  choose(selector, 1);
  EXPECT_EQ(selector.count(), 2);
  EXPECT_EQ(program->form1().ComComboBox1.text(), "/dev/rfcomm0");
  EXPECT_EQ(program->form1().ListBox4.items()[1], "/dev/rfcomm0");
}

// A phone is shown by its name and stored by its address; the field
// showing the phone's name, when left, names no new port.
TEST_F(MainWindow, AShownPhoneIsChosenAndStoredByItsPortName) {
  DesktopWindows& w = show();
  auto& selector = widget<QComboBox>(w.main(), "ComComboBox1");
  serial.setPorts({"/dev/ttyUSB0", "bluetooth:00:1A:7D:DA:71:13"});
  serial.setDisplayName("bluetooth:00:1A:7D:DA:71:13", "Nokia 6230i (Bluetooth)");
  choose(selector, 1);
  EXPECT_EQ(selector.itemText(1), QString("Nokia 6230i (Bluetooth)"));
  EXPECT_EQ(selector.currentText(), QString("Nokia 6230i (Bluetooth)"));
  EXPECT_EQ(program->form1().ComComboBox1.text(), "bluetooth:00:1A:7D:DA:71:13");
  EXPECT_EQ(program->form1().ListBox4.items()[1], "bluetooth:00:1A:7D:DA:71:13");
  selector.lineEdit()->setFocus();
  QTest::keyClick(selector.lineEdit(), Qt::Key_Return);
  settle();
  EXPECT_EQ(selector.count(), 2);
  EXPECT_EQ(program->form1().ComComboBox1.text(), "bluetooth:00:1A:7D:DA:71:13");
}

TEST_F(MainWindow, TheMainWindowIsFixedNarrowCentredAndWidensAtTheFourthCreditClick) {
  DesktopWindows& w = show();
  QWidget& client = w.main().client();
  EXPECT_EQ(client.size(), QSize(385, 437));
  EXPECT_TRUE(w.main().isVisible());
  auto& credit = widget<QLabel>(w.main(), "Label11");
  for (int clicks = 1; clicks <= 3; ++clicks) click(credit);
  QCoreApplication::processEvents();
  EXPECT_EQ(client.width(), 385);
  click(credit);
  EXPECT_EQ(client.width(), 947);
  EXPECT_EQ(w.main().width(), 947);
  EXPECT_TRUE(widget<QPlainTextEdit>(w.main(), "Memo1").isVisibleTo(&w.main()));
  click(widget<QPushButton>(w.main(), "Button12"));
  EXPECT_EQ(client.width(), 385);
  EXPECT_EQ(program->form1().clientWidth(), 385);
}

// A window of fixed size has nothing to maximise: no maximise button, and
// the size the window manager is told is a single one.
TEST_F(MainWindow, FixedSizeWindowsOfferNoMaximiseButton) {
  DesktopWindows& w = show();
  for (FormView* view : {static_cast<FormView*>(&w.main()), static_cast<FormView*>(&w.editor()),
                         static_cast<FormView*>(&w.settings())}) {
    SCOPED_TRACE(view->objectName().toStdString());
    view->show();
    settle();
    EXPECT_FALSE(view->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(view->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_EQ(view->minimumSize(), view->maximumSize());
  }
}

TEST_F(MainWindow, TheMenuBarHoldsTheDesignsMenusWithDisabledSpacers) {
  DesktopWindows& w = show();
  auto* bar = w.main().findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList captions;
  for (QAction* a : bar->actions()) captions << a->text() + (a->isEnabled() ? "" : "(off)");
  EXPECT_EQ(captions, QString::fromUtf8("Файл|Кеймэп|Событие| (off)|Установки| (off)|Дополнительно...| (off)").split('|'));
}

TEST_F(MainWindow, TheCloseBoxEndsTheProgramOnlyWhenTheCloseGoesAhead) {
  DesktopWindows& w = show();
  connectPhone();
  EXPECT_FALSE(w.main().close());
  EXPECT_FALSE(program->ended());
  EXPECT_EQ(lines().back(), "box \"Bitte trennen sie zuerst die Verbindung!\"");
  click(widget<QPushButton>(w.main(), "Button1"));
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
  clock.advance(1000);
  EXPECT_TRUE(w.main().close());
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(lines().back(), "quit");
}

TEST_F(MainWindow, MinimizingGoesToTheTray) {
  DesktopWindows& w = show();
  w.main().setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(program->form1().visible());
  EXPECT_FALSE(w.main().isVisible());
  EXPECT_FALSE(tray.taskbarButtonVisible());
  QMenu trayMenu;
  w.main().fillTrayMenu(trayMenu);
  ASSERT_EQ(trayMenu.actions().size(), 5);
  EXPECT_TRUE(trayMenu.actions()[1]->isSeparator());
  trayMenu.actions()[0]->trigger();
  EXPECT_TRUE(w.main().isVisible());
  EXPECT_FALSE(w.main().isMinimized());
}

// A separator is the line alone: a style may draw a separator's text.
TEST_F(MainWindow, TheTrayMenusSeparatorsCarryNoText) {
  DesktopWindows& w = show();
  QMenu trayMenu;
  w.main().fillTrayMenu(trayMenu);
  ASSERT_EQ(trayMenu.actions().size(), 5);
  for (int i : {1, 3}) {
    EXPECT_TRUE(trayMenu.actions()[i]->isSeparator()) << i;
    EXPECT_EQ(trayMenu.actions()[i]->text(), "") << i;
  }
  EXPECT_EQ(trayMenu.actions()[2]->text(), "Соединить/Разъединить");
  EXPECT_EQ(QFontInfo(trayMenu.font()).family(), installedFace("MS Sans Serif"));
  EXPECT_EQ(trayMenu.font().pixelSize(), 11);
}

TEST_F(MainWindow, TheAboutPanelsTextsAreWhiteInTheDesignsComicFace) {
  show();
  performClick(program->form1().ber1);
  settle();
  for (const char* name : {"Label4", "Label6", "Label8", "Label7", "Label9"}) {
    const auto& label = widget<QLabel>(windows->main(), name);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white)) << name;
    EXPECT_EQ(QFontInfo(label.font()).family(), installedFace("Comic Sans MS")) << name;
    EXPECT_TRUE(label.isVisibleTo(&windows->main())) << name;
  }
  EXPECT_EQ(widget<QLabel>(windows->main(), "Label4").font().pixelSize(), 11);
}

TEST_F(MainWindow, TheRightButtonOnTheListOpensItsMenuWithTheModelsStates) {
  DesktopWindows& w = show();
  program->form1().ListView1.append({"  5", {"/ Tab "}, 0});
  settle();
  auto& list = widget<QTreeWidget>(w.main(), "ListView1");
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_TRUE(w.main().listMenu().isVisible());
  EXPECT_EQ(program->form1().ListView1.itemIndex(), -1);
  EXPECT_FALSE(menuItem(program->form1().Editieren2).isEnabled());
  EXPECT_FALSE(menuItem(program->form1().NeuesEreignis2).isEnabled());
  w.main().listMenu().hide();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
  EXPECT_EQ(program->form1().ListView1.itemIndex(), 0);
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_TRUE(menuItem(program->form1().Editieren2).isEnabled());
}

TEST_F(MainWindow, TheListShowsTheRowsInTwoColumnsWithoutHeader) {
  DesktopWindows& w = show();
  program->form1().ListView1.append({"  5", {"/ Tab "}, 0});
  program->form1().ListView1.append({"  *", {"/ S: \"Ding\" abspielen "}, 0});
  settle();
  auto& list = widget<QTreeWidget>(w.main(), "ListView1");
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(1)->text(0), "  *");
  EXPECT_EQ(list.topLevelItem(1)->text(1), "/ S: \"Ding\" abspielen ");
  EXPECT_TRUE(list.isHeaderHidden());
  EXPECT_EQ(list.columnWidth(0), 47);
  EXPECT_EQ(list.columnWidth(1), 269);
  EXPECT_EQ(list.geometry(), QRect(24, 112, 337, 281));
}

}  // namespace
}  // namespace fw::ui::testing
