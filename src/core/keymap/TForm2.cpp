#include "keymap/TForm2.h"

#include "keymap/EditorRows.h"
#include "keymap/FileNamePieces.h"

namespace fw {

namespace {
using K = ControlKind;
}  // namespace

TForm2::TForm2()
    : Form("TForm2", "", 257, 231, 6),
      Image1(*this, "Image1", K::Image, {0, 0, 257, 231}),
      Label10(*this, "Label10", K::Label, {8, 6, 0, 0}, "Клавиша мобильного телефона"),
      Edit1(*this, "Edit1", K::Edit, {8, 18, 121, 21}),
      Button3(*this, "Button3", K::Button, {128, 18, 121, 21}, "Определить клавишу"),
      // In the free space beside the action list's caption, so that every
      // other control keeps its place.
      CheckBox6(*this, "CheckBox6", K::CheckBox, {128, 45, 14, 14}),
      Label12(*this, "Label12", K::Label, {146, 45, 0, 0}, "Долгое нажатие"),
      Label1(*this, "Label1", K::Label, {8, 50, 0, 0}, "Действие"),
      ComboBox1(*this, "ComboBox1", K::ComboBox, {8, 62, 241, 0}),
      Label2(*this, "Label2", K::Label, {16, 86, 0, 0}, "Только действ. клавиши"),
      Label11(*this, "Label11", K::Label, {62, 100, 0, 0}, "Дополнительно с:"),
      CheckBox5(*this, "CheckBox5", K::CheckBox, {144, 86, 14, 14}),
      Label5(*this, "Label5", K::Label, {162, 86, 0, 0}, "Shift"),
      CheckBox1(*this, "CheckBox1", K::CheckBox, {192, 86, 14, 14}),
      Label6(*this, "Label6", K::Label, {210, 86, 0, 0}, "Ext"),
      Image2(*this, "Image2", K::Image, {227, 86, 11, 11}),
      CheckBox3(*this, "CheckBox3", K::CheckBox, {144, 100, 14, 14}),
      Label3(*this, "Label3", K::Label, {162, 100, 0, 0}, "Ctrl"),
      CheckBox2(*this, "CheckBox2", K::CheckBox, {192, 100, 14, 14}),
      Label4(*this, "Label4", K::Label, {210, 100, 0, 0}, "Alt"),
      Label7(*this, "Label7", K::Label, {8, 124, 0, 0}, "Всплывающее окно"),
      ComboBox4(*this, "ComboBox4", K::ComboBox, {8, 136, 121, 0}),
      Label8(*this, "Label8", K::Label, {128, 124, 0, 0}, "Звук"),
      ComboBox2(*this, "ComboBox2", K::ComboBox, {128, 136, 121, 0}),
      Label9(*this, "Label9", K::Label, {8, 158, 0, 0}, "Кеймэп"),
      ComboBox5(*this, "ComboBox5", K::ComboBox, {8, 170, 241, 0}),
      Button2(*this, "Button2", K::Button, {8, 200, 121, 23}, "Отмена"),
      Button1(*this, "Button1", K::Button, {128, 200, 121, 23}, "OK"),
      Panel1(*this, "Panel1", K::Panel, {96, 16, 129, 73}),
      Memo1(*this, "Memo1", K::Memo, {0, 0, 129, 73},
            "РАСШИРЕННЫЙ: Если активировать \r\nопцию, можно определить \r\nклавиши, клавиши стрелок \r\nгодятся также в играх.") {
  Image1.setPicture("Image1");
  Image2.setPicture("Image2");
  Edit1.setColor("clWhite");
  Edit1.setFontColor("clBlack");
  Edit1.setReadOnly(true);
  Memo1.setParent(Panel1);
  Memo1.setReadOnly(true);
  Panel1.setVisible(false);
  ComboBox1.setItems(actionRows());
  ComboBox1.setColor("clWindow");
  ComboBox4.setItems(popupRows());
  ComboBox2.setItems(soundRowsAtStart());
  ComboBox5.setItems(keyMapRowsAtStart());
  for (Control* list : {&ComboBox1, &ComboBox4, &ComboBox2, &ComboBox5}) list->setItemIndex(0);
  ComboBox1.setTextSplit(&actionRowPieces);
  ComboBox2.setTextSplit(&fileRowPieces);
  ComboBox5.setTextSplit(&fileRowPieces);
}

}  // namespace fw
