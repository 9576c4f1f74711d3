#include "shell/TForm3.h"

namespace fw {

namespace {
using K = ControlKind;
constexpr const char* kMilliseconds = "миллисекунд (0,001 сек)";
}  // namespace

// Rows from top to bottom in a client area of 400 by 297.
TForm3::TForm3()
    : Form("TForm3", "Установки", 400, 297, 6),
      CheckBox1(*this, "CheckBox1", K::CheckBox, {8, 10, 14, 14}),
      Label1(*this, "Label1", K::Label, {28, 8, 0, 0}, "Автоматически минимизировать программу при старте,"),
      Label2(*this, "Label2", K::Label, {28, 22, 0, 0}, "Запускать при загрузке Windows (В трей)"),
      CheckBox2(*this, "CheckBox2", K::CheckBox, {8, 44, 14, 14}),
      Label3(*this, "Label3", K::Label, {28, 44, 0, 0}, "При старте программы автоматически подключаться к порту"),
      CheckBox3(*this, "CheckBox3", K::CheckBox, {8, 66, 14, 14}),
      Label4(*this, "Label4", K::Label, {28, 66, 0, 0}, "При запуске программы загружать последний Кеймэп"),
      Label5(*this, "Label5", K::Label, {8, 92, 0, 0}, "Убрать звук после:"),
      Edit1(*this, "Edit1", K::Edit, {200, 88, 57, 21}),
      Label6(*this, "Label6", K::Label, {264, 92, 0, 0}, kMilliseconds),
      Label7(*this, "Label7", K::Label, {8, 118, 0, 0}, "Скрыть всплывающее окно после:"),
      Edit2(*this, "Edit2", K::Edit, {200, 114, 57, 21}),
      Label8(*this, "Label8", K::Label, {264, 118, 0, 0}, kMilliseconds),
      CheckBox5(*this, "CheckBox5", K::CheckBox, {8, 144, 14, 14}),
      Label9(*this, "Label9", K::Label, {28, 144, 0, 0}, "Автоматически разъединять при сворачивании"),
      CheckBox6(*this, "CheckBox6", K::CheckBox, {8, 166, 14, 14}),
      Label10(*this, "Label10", K::Label, {28, 166, 0, 0}, "без звукового сопровождения"),
      Label11(*this, "Label11", K::Label, {8, 190, 0, 0}, "Экспертные установки:"),
      CheckBox4(*this, "CheckBox4", K::CheckBox, {8, 210, 14, 14}),
      Label12(*this, "Label12", K::Label, {28, 210, 0, 0}, "Не разъединять при сообщении ошибки"),
      Button3(*this, "Button3", K::Button, {8, 234, 384, 25}, "Восстановить стандартные установки"),
      Button2(*this, "Button2", K::Button, {8, 264, 188, 25}, "Отменить"),
      Button1(*this, "Button1", K::Button, {204, 264, 188, 25}, "Сохранить") {
  Label11.setFontColor("clRed");
}

}  // namespace fw
