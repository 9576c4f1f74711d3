#pragma once
// The main window: every control, menu item and timer of its design, at its
// place, with its caption and state at start. Handlers are attached by the
// program's assembly; the behaviour lives in the controllers.
#include "base/KeyMapList.h"
#include "model/Control.h"
#include "model/Form.h"
#include "model/Menu.h"
#include "platform/Timer.h"

namespace fw {

class TimerService;

// Colour names of the window design.
inline constexpr const char* kClActiveCaption = "clActiveCaption";
inline constexpr const char* kClGradientInactiveCaption = "clGradientInactiveCaption";

class TForm1 : public Form {
 public:
  explicit TForm1(TimerService& timers);

  static constexpr int kNarrowClientWidth = 385;
  static constexpr int kWideClientWidth = 947;
  static constexpr int kFrameWidth = 6;

  // The KeyMap counts as active exactly when Label3 reads " Aktiv".
  bool keyMapActive() const;
  // Label3's caption and Image7's picture; the tray icon is the caller's.
  void showKeyMapActive(bool active);

  // Visible area.
  Control Image1;
  Control Button1;
  Control ComComboBox1;
  Control Button4;
  Control Button3;
  Control Button2;
  Control Button10;
  Control Image7;
  Control Label3;
  KeyMapList ListView1;
  Control Panel3;
  Control Image2;
  Control Panel4;
  Control Image4;
  Control Label4;
  Control Label6;
  Control Label8;
  Control Label7;
  Control Label9;
  Control Label1;
  Control Label11;

  // Wide view.
  Control Memo1;
  Control CheckBox1;
  Control Button9;
  Control Button13;
  Control Button5;
  Control Button6;
  Control Button11;
  Control Button7;
  Control alldowns;
  Control Label10;
  Control Button14;
  Control Button8;
  Control Memo2;
  Control ListBox4;
  Control ListBox5;
  Control yellowico;
  Control greenico;
  Control blaico;
  Control Image3;
  Control Image5;
  Control Label2;
  Control MediaPlayer1;
  KeyMapList ListView2;
  Control Button12;

  // Main menu MainMenu1.
  Control Programm1;
  Control Beenden1;
  Control KeyMap1;
  Control Neueleere1;
  Control Speichern1;
  Control Laden1;
  Control Hinzuladen1;
  Control Ereignis1;
  Control NeuesEreignis1;
  Control Editieren1;
  Control Kopieren1;
  Control Lschen1;
  Control N1;
  Control Einstellungen1;
  Control ndern1;
  Control N2;
  Control Hilfe1;
  Control AufUpdateberprfen1;
  Control ber1;
  Control Hilfe2;
  Control N3;

  // Tray menu PopupMenu1.
  Control Maximieren1;
  Control N5;
  Control VerbindenTrennen1;
  Control N6;
  Control Beenden2;

  // Context menu PopupMenu2 of the KeyMap list.
  Control Editieren2;
  Control Kopieren2;
  Control Lschen2;
  Control N4;
  Control NeuesEreignis2;

  // The menus as the menu bar and the popups show them.
  std::vector<Menu> MainMenu1;
  PopupMenu PopupMenu1;
  PopupMenu PopupMenu2;

  Timer Timer1;
  Timer Timer2;
  Timer Timer3;
  Timer Timer4;
  Timer Timer5;
  Timer Timer6;
  Timer Timer7;
  Timer Timer8;
  Timer Timer9;
  Timer Timer10;
  Timer masterplustimer;
  Timer masterminustimer;
  Timer wpvolup;
  Timer wpvoldown;
  Timer mausup;
  Timer mausleft;
  Timer mausright;
  Timer mausdown;
};

}  // namespace fw
