#include "MainWindow.h"

#include "base/TForm1.h"

namespace fw::winui {

namespace {

constexpr Frame kFixedFrame{WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0};
constexpr Frame kToolFrame{WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW};

void centreOn(const RECT& area, const RECT& frame, int& left, int& top) {
  left = area.left + (area.right - area.left - (frame.right - frame.left)) / 2;
  top = area.top + (area.bottom - area.top - (frame.bottom - frame.top)) / 2;
}

}  // namespace

MainWindow::MainWindow(TForm1& form) : FormWindow(form, kFixedFrame), form1_(form) {
  setBackground(kClGradientInactiveCaption);
  setMenuBar(form.MainMenu1);
  form.ListView1.showPopupMenu = [this] { popupMenu(form1_.PopupMenu2); };
  // Where it will appear, while still hidden: a box of the start (the
  // welcome of a first start), which the window owns, is centred over it.
  placeOnScreen();
}

MainWindow::~MainWindow() { form1_.ListView1.showPopupMenu = nullptr; }

HMENU MainWindow::makeTrayMenu() { return menus().makePopup(form1_.PopupMenu1); }

void MainWindow::placeOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  int left = 0;
  int top = 0;
  centreOn(monitor.rcWork, frameRect(), left, top);
  moveTo(left, top);
}

DialogWindow::DialogWindow(Form& form, FormWindow& mainWindow)
    : FormWindow(form, kToolFrame, mainWindow.handle()), mainWindow_(mainWindow) {}

void DialogWindow::placeOnScreen() {
  RECT main;
  GetWindowRect(mainWindow_.handle(), &main);
  int left = 0;
  int top = 0;
  centreOn(main, frameRect(), left, top);
  moveTo(left, top);
  keepOnScreen();
}

}  // namespace fw::winui
