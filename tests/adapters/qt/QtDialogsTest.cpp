#include "qt/QtDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "ModalWatcher.h"
#include "OneLanguage.h"
#include "model/Form.h"
#include "platform/Timer.h"
#include "qt/QtTimerService.h"

// Boxes run for real on the X server; the test answers them from a timer,
// which itself shows that timers run while a box is open.
namespace fw::qt {
namespace {

using test::ModalWatcher;

// What a box looked like when it was answered.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QWidget* parent = nullptr;
  QRect geometry;
};

SeenBox look(QMessageBox& box) {
  SeenBox seen{box.windowTitle(), box.text(), box.icon(), {}, box.parentWidget(), box.frameGeometry()};
  for (QAbstractButton* button : box.buttons()) seen.buttons << box.standardButton(button);
  return seen;
}

struct DialogsFixture : ::testing::Test {
  QtDialogs dialogs;
  SeenBox seen;

  // Answers the next box with `button`, or with Escape for NoButton.
  ModalWatcher<QMessageBox> answerWith(QMessageBox::StandardButton button,
                                       std::function<bool()> ready = {}) {
    return ModalWatcher<QMessageBox>(
        [this, button](QMessageBox& box) {
          seen = look(box);
          if (button == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
          } else {
            box.button(button)->click();
          }
        },
        std::move(ready));
  }
};

TEST_F(DialogsFixture, MessageIsAnInformationBoxWithOkTitledFernwink) {
  auto watcher = answerWith(QMessageBox::Ok);
  // German messages are Windows-1252 bytes.
  dialogs.message("Es gibt eine neuere Version vom Fernwink!\rGehen sie auf \xFC" "ber");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(seen.title, "Fernwink");
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
  EXPECT_EQ(seen.text, QString::fromUtf8("Es gibt eine neuere Version vom Fernwink!\nGehen sie auf über"));
}

TEST_F(DialogsFixture, ErrorIsTheCriticalBoxWithOk) {
  auto watcher = answerWith(QMessageBox::Ok);
  dialogs.error("Datei kann nicht erstellt werden");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(seen.title, "Fernwink");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
  EXPECT_EQ(seen.text, "Datei kann nicht erstellt werden");
}

TEST_F(DialogsFixture, ConfirmIsTrueForYesOnly) {
  struct Case {
    QMessageBox::StandardButton answer;
    bool expected;
  };
  for (const Case& c : {Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false},
                        Case{QMessageBox::NoButton, false}}) {
    auto watcher = answerWith(c.answer);
    const bool answer = dialogs.confirm("KeyMap speichern?");
    ASSERT_TRUE(watcher.acted()) << c.answer;
    EXPECT_EQ(answer, c.expected) << c.answer;
    EXPECT_EQ(seen.title, "Fernwink");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
  }
}

// A handler's box must not stop the link's time-outs or the key repeat: the
// program's own timers tick while it is open.
TEST_F(DialogsFixture, ProgramTimersTickWhileABoxIsOpen) {
  QtTimerService service;
  Form form{"TForm1", "", 100, 100, 0};
  Timer timer(form, "Timer4", 20, service);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.start();
  auto watcher = answerWith(QMessageBox::Ok, [&] { return ticks >= 3; });
  dialogs.message("Port offen");
  ASSERT_TRUE(watcher.acted());
  EXPECT_GE(ticks, 3);
}

TEST_F(DialogsFixture, BoxesSitCentredOverTheMainWindow) {
  QWidget window;
  // Far from the screen's centre, where a box without a parent would go.
  window.setGeometry(20, 20, 500, 400);
  window.show();
  dialogs.setMainWindow(&window);
  auto watcher = answerWith(QMessageBox::Ok);
  dialogs.message("Hallo");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(seen.parent, &window);
  // With no window manager the toolkit allows for a frame of its own guess
  // (10 by 40 pixels), so the box sits up to that much off the centre.
  const QPoint offset = seen.geometry.center() - window.frameGeometry().center();
  EXPECT_LE(std::abs(offset.x()), 12) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 42) << offset.y();
}

// A box belongs to the window the user works in (a dialog over the main
// window) and sits over it; with none in front, to the main window.
TEST_F(DialogsFixture, BoxesBelongToTheWindowInFront) {
  QWidget main;
  main.setGeometry(20, 20, 500, 400);
  main.show();
  QWidget dialog;
  dialog.setGeometry(600, 300, 300, 200);
  dialog.show();
  QWidget* front = &dialog;
  dialogs.setMainWindow(&main);
  dialogs.setWindowInFront([&front] { return front; });
  for (QWidget* expected : {&dialog, &main}) {
    front = expected == &dialog ? &dialog : nullptr;
    auto watcher = answerWith(QMessageBox::Ok);
    dialogs.message("Hallo");
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(seen.parent, expected);
    const QPoint offset = seen.geometry.center() - expected->frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 12) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 42) << offset.y();
  }
}

// The first start's welcome comes before the main window shows: the box
// then sits centred on the screen, where the main window will be, not at
// the hidden window's corner.
TEST_F(DialogsFixture, ABoxBeforeTheMainWindowShowsSitsCentredOnTheScreen) {
  QWidget window;
  dialogs.setMainWindow(&window);
  auto watcher = answerWith(QMessageBox::Ok);
  dialogs.message("Willkommen!");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(seen.parent, nullptr);
  const QPoint offset = seen.geometry.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE(std::abs(offset.x()), 12) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 42) << offset.y();
}

TEST_F(DialogsFixture, AGoneMainWindowIsForgotten) {
  auto window = std::make_unique<QWidget>();
  dialogs.setMainWindow(window.get());
  window.reset();
  auto watcher = answerWith(QMessageBox::Ok);
  dialogs.message("Hallo");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(seen.parent, nullptr);
}

// The system's end closes a question open under a message that a timer
// opened inside it: both return, the question as No, and nothing asked
// later is shown.
TEST_F(DialogsFixture, DismissAllClosesNestedBoxesAndShowsNoneAfter) {
  QtTimerService service;
  Form form{"TForm1", "", 100, 100, 0};
  Timer inner(form, "Timer4", 20, service);
  bool innerReturned = false;
  inner.onTimer = [&] {
    inner.stop();
    ModalWatcher<QMessageBox> dismiss([this](QMessageBox&) { dialogs.dismissAll(); });
    dialogs.message("Timeout beim Connecten.");
    innerReturned = dismiss.acted();
  };
  inner.start();
  QElapsedTimer clock;
  clock.start();
  const bool answer = dialogs.confirm("Wollen sie wirklich beenden?");
  EXPECT_FALSE(answer);
  EXPECT_TRUE(innerReturned);

  // A box shown after all would be found and closed by this, not hang.
  // Each is told on standard error, in German.
  ModalWatcher<QDialog> none([](QDialog& shown) { shown.reject(); });
  ::testing::internal::CaptureStderr();
  dialogs.message("Hallo");
  EXPECT_FALSE(dialogs.confirm("Noch eine Frage?"));
  EXPECT_EQ(dialogs.openFile("KeyMaps|*.kmap"), std::nullopt);
  EXPECT_EQ(dialogs.saveFile("KeyMaps|*.kmap"), std::nullopt);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(none.acted());
  EXPECT_EQ(told,
            "fernwink: nicht gezeigt, das Programm endet: Hallo\n"
            "fernwink: nicht gezeigt, das Programm endet: Noch eine Frage?\n"
            "fernwink: nicht gezeigt, das Programm endet: ein Dateidialog zum Öffnen\n"
            "fernwink: nicht gezeigt, das Programm endet: ein Dateidialog zum Speichern\n");
  EXPECT_EQ(one_language::englishWordsIn(told), std::vector<std::string>{}) << told;
  EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace
}  // namespace fw::qt
