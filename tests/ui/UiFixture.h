#pragma once
// The program on its stand-in ports, shown by the real views.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "DesktopWindows.h"
#include "ProgramFixture.h"

namespace fw::ui::testing {

struct UiFixture : ::testing::Test, fw::testing::ProgramFixture {
  std::unique_ptr<DesktopWindows> windows;

  DesktopWindows& show(std::vector<std::string> args = {}) {
    serial.setPorts({"/dev/ttyUSB0"});
    start(std::move(args));
    windows = std::make_unique<DesktopWindows>(*program);
    QCoreApplication::processEvents();
    return *windows;
  }

  // Views go before the program whose models they observe.
  void TearDown() override {
    windows.reset();
    program.reset();
  }

  template <class W>
  static W& widget(FormView& view, std::string_view name) {
    auto* w = qobject_cast<W*>(view.widgetOf(name));
    if (!w) throw std::runtime_error("no such widget: " + std::string(name));
    return *w;
  }

  // The log pane is in sight only in the wide view (its text waits until then).
  void openWideView() {
    performClick(program->form1().Button8);
    settle();
  }

  // The views draw a model's changes once the event being handled is done.
  static void settle() { QCoreApplication::processEvents(); }

  static void click(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton);
    settle();
  }

  QAction& menuItem(Control& item) { return *windows->main().menus().actionOf(item); }

  // The user opens the list and clicks a row.
  static void choose(QComboBox& combo, int row) {
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
  }

  void connectPhone() {
    click(widget<QPushButton>(windows->main(), "Button1"));
    clock.advance(100);
    serial.receive("\r\nOK\r\n");
    settle();
  }
};

}  // namespace fw::ui::testing
