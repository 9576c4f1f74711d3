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
  Control Image1;        // background of the whole client area
  Control Button1;       // connect or disconnect the phone
  Control ComComboBox1;  // the port to open; a change goes into line 1 of the settings
  Control Button4;       // New: an empty KeyMap
  Control Button3;       // Save the KeyMap
  Control Button2;       // Load a KeyMap
  Control Button10;      // Add the entries of a KeyMap file
  Control Image7;        // activation switch; a click toggles keyMapActive
  Control Label3;        // on Image7: " Aktiv" or "Inaktiv"; a click toggles
  KeyMapList ListView1;  // the KeyMap; a double-click edits the entry
  Control Panel3;        // "please wait", shown while a connect or disconnect runs
  Control Image2;        // child picture of Panel3, always hidden
  Control Panel4;        // the about panel, hidden
  Control Image4;        // about panel picture; a click hides the panel
  Control Label4;        // about: product name and version text
  Control Label6;        // about: "download from"
  Control Label8;        // about: the link to the maker's web site
  Control Label7;        // about: the programmer's credit
  Control Label9;        // about: second credit line
  Control Label1;        // footer: free-software notice
  Control Label11;       // footer credit; every fourth click opens the wide view

  // Wide view.
  Control Memo1;         // the log pane
  Control CheckBox1;     // clear the log pane automatically
  Control Button9;       // clear the log pane
  Control Button13;      // save the log pane to logfile.txt
  Control Button5;       // New entry; enabled only while linked
  Control Button6;       // Edit the selected entry
  Control Button11;      // Copy the selected entry
  Control Button7;       // Delete the selected entry
  Control alldowns;      // phone keys whose PC key is held down, one item per key-down
  Control Label10;       // the label of the failure counter
  Control Button14;      // caption counts failed dispatches; no click action
  Control Button8;       // invisible; its click opens the wide view
  Control Memo2;         // link lamp: active-caption colour while linked
  Control ListBox4;      // SettingsLines: the ten lines of config.ini
  Control ListBox5;      // lines of the update-check reply
  Control yellowico;     // tray icon while connecting or inactive
  Control greenico;      // tray icon while linked and active
  Control blaico;        // tray icon while the port is closed
  Control Image3;        // the active picture of Image7
  Control Image5;        // the inactive picture of Image7
  Control Label2;        // emptied when a handshake ends
  Control MediaPlayer1;  // plays sound files
  KeyMapList ListView2;  // staging list while a KeyMap file is added
  Control Button12;      // back to the narrow view

  // Main menu MainMenu1.
  Control Programm1;           // File
  Control Beenden1;            // Exit
  Control KeyMap1;             // KeyMap
  Control Neueleere1;          // New, as Button4
  Control Speichern1;          // Save, as Button3
  Control Laden1;              // Load, as Button2
  Control Hinzuladen1;         // Add a file, as Button10
  Control Ereignis1;           // Entry
  Control NeuesEreignis1;      // New entry
  Control Editieren1;          // Edit entry
  Control Kopieren1;           // Copy entry
  Control Lschen1;             // Delete entry
  Control N1;                  // disabled spacer
  Control Einstellungen1;      // Settings
  Control ndern1;              // the settings dialog
  Control N2;                  // disabled spacer
  Control Hilfe1;              // Extras
  Control AufUpdateberprfen1;  // the update check
  Control ber1;                // the about panel
  Control Hilfe2;              // the help message
  Control N3;                  // disabled spacer

  // Tray menu PopupMenu1.
  Control Maximieren1;        // restore the window
  Control N5;                 // separator
  Control VerbindenTrennen1;  // connect or disconnect
  Control N6;                 // separator
  Control Beenden2;           // Exit

  // Context menu PopupMenu2 of the KeyMap list.
  Control Editieren2;      // Edit entry
  Control Kopieren2;       // Copy entry
  Control Lschen2;         // Delete entry
  Control N4;              // disabled separator
  Control NeuesEreignis2;  // New entry

  // The menus as the menu bar and the popups show them.
  std::vector<Menu> MainMenu1;
  PopupMenu PopupMenu1;
  PopupMenu PopupMenu2;

  Timer Timer1;            // handshake time-out, 5000 ms
  Timer Timer2;            // time-out for the disable reply, 4000 ms
  Timer Timer3;            // automatic connect after start, 1000 ms
  Timer Timer4;            // closes the port after a disconnect, 1000 ms
  Timer Timer5;            // deferred connect or disconnect after a request, 100 ms
  Timer Timer6;            // hides the popup window, set per use
  Timer Timer7;            // stops a playing sound, set per use
  Timer Timer8;            // key repeat, 150 ms
  Timer Timer9;            // hides the full-screen clock, set per use
  Timer Timer10;           // sends the window to the tray after a start with "am", 50 ms
  Timer masterplustimer;   // master volume up while held, 50 ms
  Timer masterminustimer;  // master volume down while held, 50 ms
  Timer wpvolup;           // Winamp volume up while held, 100 ms
  Timer wpvoldown;         // Winamp volume down while held, 100 ms
  Timer mausup;            // pointer up; 500 ms, shortened by each tick
  Timer mausleft;          // pointer left; 500 ms, shortened by each tick
  Timer mausright;         // pointer right; 500 ms, shortened by each tick
  Timer mausdown;          // pointer down; 500 ms, shortened by each tick
};

}  // namespace fw
