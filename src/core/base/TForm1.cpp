#include "base/TForm1.h"

#include "base/ProductInfo.h"

namespace fw {

namespace {
using K = ControlKind;

Control& hidden(Control& c) {
  c.setVisible(false);
  return c;
}
Control& disabled(Control& c) {
  c.setEnabled(false);
  return c;
}
Control& picture(Control& c, const char* name) {
  c.setPicture(name);
  return c;
}
}  // namespace

TForm1::TForm1(TimerService& timers)
    : Form("TForm1", kProductName, kNarrowClientWidth, 437, kFrameWidth),
      Image1(*this, "Image1", K::Image, {0, 0, 385, 441}),
      Button1(*this, "Button1", K::Button, {16, 16, 113, 21}, "Связать с"),
      ComComboBox1(*this, "ComComboBox1", K::ComboBox, {128, 16, 73, 21}),
      Button4(*this, "Button4", K::Button, {24, 72, 113, 17}, "Новый..."),
      Button3(*this, "Button3", K::Button, {136, 72, 113, 17}, "Сохранить..."),
      Button2(*this, "Button2", K::Button, {248, 72, 113, 17}, "Загрузить..."),
      Button10(*this, "Button10", K::Button, {248, 88, 113, 17}, "Перезагрузить..."),
      Image7(*this, "Image7", K::Image, {122, 92, 124, 20}),
      Label3(*this, "Label3", K::Label, {168, 96, 0, 0}, "Неактивен"),
      ListView1(*this, "ListView1", {24, 112, 337, 281}),
      Panel3(*this, "Panel3", K::Panel, {54, 144, 276, 91}, "Пожалуйста подождите..."),
      Image2(*this, "Image2", K::Image, {0, 0, 0, 0}),
      Panel4(*this, "Panel4", K::Panel, {60, 128, 265, 170}),
      Image4(*this, "Image4", K::Image, {0, 0, 265, 170}),
      Label4(*this, "Label4", K::Label, {16, 16, 0, 16}, std::string(kProductName) + " Версия " + kVersionText),
      Label6(*this, "Label6", K::Label, {16, 56, 0, 0}, "Загрузка от"),
      Label8(*this, "Label8", K::Label, {100, 56, 0, 0}),
      Label7(*this, "Label7", K::Label, {16, 96, 0, 0}, "Программирование: Quarnel"),
      Label9(*this, "Label9", K::Label, {16, 120, 0, 0}, "также Quarnel"),
      Label1(*this, "Label1", K::Label, {0, 400, 300, 16},
             "Свободная программа, без каких-либо гарантий."),
      Label11(*this, "Label11", K::Label, {136, 416, 0, 0}, "Программа от Quarnel"),
      // The wide view: each control clear of the others and within the wide
      // window; the log pane's two buttons share the row above it, and the
      // lists are as tall as their rows (config.ini's ten lines).
      Memo1(*this, "Memo1", K::Memo, {392, 16, 161, 401}),
      CheckBox1(*this, "CheckBox1", K::CheckBox, {392, 0, 82, 16}, "Автоочистка"),
      Button9(*this, "Button9", K::Button, {478, 0, 75, 16}, "Очистить"),
      Button13(*this, "Button13", K::Button, {392, 416, 161, 17}, "Сохранить"),
      Button5(*this, "Button5", K::Button, {560, 8, 81, 17}, "Новое событие"),
      Button6(*this, "Button6", K::Button, {560, 24, 81, 17}, "Редактировать"),
      Button11(*this, "Button11", K::Button, {560, 40, 81, 17}, "Копировать"),
      Button7(*this, "Button7", K::Button, {560, 56, 81, 17}, "Вкладки"),
      alldowns(*this, "alldowns", K::ListBox, {560, 80, 81, 185}),
      Label10(*this, "Label10", K::Label, {560, 272, 0, 0}, "Ошибка:"),
      Button14(*this, "Button14", K::Button, {560, 288, 0, 0}, "0"),
      Button8(*this, "Button8", K::Button, {568, 376, 0, 0}, "Просмотреть Лог"),
      Memo2(*this, "Memo2", K::Memo, {664, 184, 113, 17}),
      ListBox4(*this, "ListBox4", K::ListBox, {664, 40, 129, 138}),
      ListBox5(*this, "ListBox5", K::ListBox, {800, 120, 140, 65}),
      yellowico(*this, "yellowico", K::Image, {704, 256, 25, 25}),
      greenico(*this, "greenico", K::Image, {704, 288, 25, 25}),
      blaico(*this, "blaico", K::Image, {704, 320, 25, 25}),
      Image3(*this, "Image3", K::Image, {736, 264, 153, 33}),
      Image5(*this, "Image5", K::Image, {736, 296, 153, 33}),
      Label2(*this, "Label2", K::Label, {736, 8, 0, 0}, "Label2"),
      MediaPlayer1(*this, "MediaPlayer1", K::MediaPlayer, {784, 192, 0, 0}),
      ListView2(*this, "ListView2", {800, 16, 81, 97}),
      Button12(*this, "Button12", K::Button, {746, 400, 193, 33}, "Снова сделать маленьким <---"),
      Programm1(*this, "Programm1", K::MenuItem, {}, "Файл"),
      Beenden1(*this, "Beenden1", K::MenuItem, {}, "Выйти"),
      KeyMap1(*this, "KeyMap1", K::MenuItem, {}, "Кеймэп"),
      Neueleere1(*this, "Neueleere1", K::MenuItem, {}, "Новый..."),
      Speichern1(*this, "Speichern1", K::MenuItem, {}, "Сохранить..."),
      Laden1(*this, "Laden1", K::MenuItem, {}, "Загрузить..."),
      Hinzuladen1(*this, "Hinzuladen1", K::MenuItem, {}, "Перезагрузить..."),
      Ereignis1(*this, "Ereignis1", K::MenuItem, {}, "Событие"),
      NeuesEreignis1(*this, "NeuesEreignis1", K::MenuItem, {}, "Новое"),
      Editieren1(*this, "Editieren1", K::MenuItem, {}, "Редактировать"),
      Kopieren1(*this, "Kopieren1", K::MenuItem, {}, "Копировать"),
      Lschen1(*this, "Lschen1", K::MenuItem, {}, "Вставить"),
      N1(*this, "N1", K::MenuItem, {}, " "),
      Einstellungen1(*this, "Einstellungen1", K::MenuItem, {}, "Установки"),
      ndern1(*this, "ndern1", K::MenuItem, {}, "Другие..."),
      N2(*this, "N2", K::MenuItem, {}, " "),
      Hilfe1(*this, "Hilfe1", K::MenuItem, {}, "Дополнительно..."),
      AufUpdateberprfen1(*this, "AufUpdateberprfen1", K::MenuItem, {}, "Обновление"),
      ber1(*this, "ber1", K::MenuItem, {}, "О Fernwink"),
      Hilfe2(*this, "Hilfe2", K::MenuItem, {}, "Помощь"),
      N3(*this, "N3", K::MenuItem, {}, " "),
      Maximieren1(*this, "Maximieren1", K::MenuItem, {}, "Развернуть"),
      N5(*this, "N5", K::MenuItem, {}, "-"),
      VerbindenTrennen1(*this, "VerbindenTrennen1", K::MenuItem, {}, "Соединить/Разъединить"),
      N6(*this, "N6", K::MenuItem, {}, "-"),
      Beenden2(*this, "Beenden2", K::MenuItem, {}, "Выход"),
      Editieren2(*this, "Editieren2", K::MenuItem, {}, "Редактировать"),
      Kopieren2(*this, "Kopieren2", K::MenuItem, {}, "Копировать"),
      Lschen2(*this, "Lschen2", K::MenuItem, {}, "Вставить"),
      N4(*this, "N4", K::MenuItem, {}, "-"),
      NeuesEreignis2(*this, "NeuesEreignis2", K::MenuItem, {}, "Новое событие"),
      Timer1(*this, "Timer1", 5000, timers),
      Timer2(*this, "Timer2", 4000, timers),
      Timer3(*this, "Timer3", 1000, timers),
      Timer4(*this, "Timer4", 1000, timers),
      Timer5(*this, "Timer5", 100, timers),
      Timer6(*this, "Timer6", 1000, timers),
      Timer7(*this, "Timer7", 1000, timers),
      Timer8(*this, "Timer8", 150, timers),
      Timer9(*this, "Timer9", 1000, timers),
      Timer10(*this, "Timer10", 50, timers),
      masterplustimer(*this, "masterplustimer", 50, timers),
      masterminustimer(*this, "masterminustimer", 50, timers),
      wpvolup(*this, "wpvolup", 100, timers),
      wpvoldown(*this, "wpvoldown", 100, timers),
      mausup(*this, "mausup", 500, timers),
      mausleft(*this, "mausleft", 500, timers),
      mausright(*this, "mausright", 500, timers),
      mausdown(*this, "mausdown", 500, timers) {
  picture(Image1, "Image1");
  picture(Image7, "Image5");
  hidden(Panel3);
  picture(hidden(Image2), "Image2");
  hidden(Panel4);
  picture(Image4, "Image4");
  CheckBox1.setChecked(true);
  disabled(Button5);
  hidden(Button8);
  Memo1.setScrollBars("ssVertical");
  Memo2.setColor(kClGradientInactiveCaption);
  picture(yellowico, "yellowico");
  picture(greenico, "greenico");
  picture(blaico, "blaico");
  picture(Image3, "Image3");
  picture(Image5, "Image5");
  for (Control* spacer : {&N1, &N2, &N3, &N4}) disabled(*spacer);
  Image2.setParent(Panel3);
  for (Control* c : {&Image4, &Label4, &Label6, &Label8, &Label7, &Label9}) c->setParent(Panel4);
  // The about texts: white on the panel's dark picture, the first line 16
  // pixels high.
  for (Control* c : {&Label4, &Label6, &Label8, &Label7, &Label9}) c->setFont({"Comic Sans MS", 0, false, "clWhite", 8});
  Label4.setFontHeight(16);
  MainMenu1 = {{&Programm1, {&Beenden1}},
               {&KeyMap1, {&Neueleere1, &Speichern1, &Laden1, &Hinzuladen1}},
               {&Ereignis1, {&NeuesEreignis1, &Editieren1, &Kopieren1, &Lschen1}},
               {&N1, {}},
               {&Einstellungen1, {&ndern1}},
               {&N2, {}},
               {&Hilfe1, {&AufUpdateberprfen1, &ber1, &Hilfe2}},
               {&N3, {}}};
  PopupMenu1 = {&Maximieren1, &N5, &VerbindenTrennen1, &N6, &Beenden2};
  PopupMenu2 = {&Editieren2, &Kopieren2, &Lschen2, &N4, &NeuesEreignis2};
}

bool TForm1::keyMapActive() const { return Label3.caption() == " Aktiv"; }

void TForm1::showKeyMapActive(bool active) {
  Image7.setPicture(active ? Image3.picture() : Image5.picture());
  Label3.setCaption(active ? " Aktiv" : "Inaktiv");
}

}  // namespace fw
