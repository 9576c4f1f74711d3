#include "keymap/EditorRows.h"

#include <algorithm>
#include <array>

#include "text/Windows1252Literal.h"

namespace fw {

namespace {

constexpr std::array<const char*, 6> kHeaders = {
    "-------Клавиша:-------",  "---Особые клавиши:",     "--------Мышка:-------",
    "------Winamp:------",     "-------Система:-------", "--------Дополнительно:--------",
};

}  // namespace

const std::vector<std::string>& actionRows() {
  static const std::vector<std::string> rows = {
      "Keine Aktion",
      "(Без действия)",
      kHeaders[0],
      kCaptureCommand,
      "(Принимать...)",
      kHeaders[1],
      "Tab",
      "Druck",
      "(Таб.Давление)",
      kHeaders[2],
      "Runter",
      "Hoch",
      "Links",
      "Rechts",
      "Klick-Links",
      "Klick-Rechts",
      "(Вниз.Вверх.Влево.Вправо.Левая.Правая)",
      kHeaders[3],
      "Play",
      "Pause",
      "Vorheriger Titel",
      "Nächster Titel"_cp1252,
      "Stopp",
      "Lautstärke runter"_cp1252,
      "Lautstärke hoch"_cp1252,
      "(Воспр.Пауза.Пред.След.Стоп.Громк-.Громк+.)",
      kHeaders[4],
      "MasterVolume +",
      "MasterVolume -",
      "Mute&Unmute",
      "PC neustarten (ohne Rückfragen)"_cp1252,
      "PC runterfahren (ohne Rückfragen)"_cp1252,
      "(Громк+.Громк-.Вкл/Выкл.Рестарт(без запросов).Выкл.компьютер(без запросов)",
      kHeaders[5],
      "FullScreen-Uhrzeit",
      "KeyMap de&aktivieren",
      "Programm starten...",
      "Monitor aus&einschalten",
      "(Время (на полный экран).Деактивировать Кеймэп.Запуск программы...Монитор выкл)",
  };
  return rows;
}

bool isActionHeader(std::string_view text) {
  return std::find(kHeaders.begin(), kHeaders.end(), text) != kHeaders.end();
}

const std::vector<std::string>& popupRows() {
  static const std::vector<std::string> rows = {
      "Kein SplashScreen",
      "SplashScreen zeigen",
      "(Без всплывающего окна.Показывать всплывающее окно)",
  };
  return rows;
}

std::vector<std::string> soundRows() {
  return {"Kein Sound", "\"Ding\" abspielen", "Sound abspielen..."};
}

std::vector<std::string> keyMapRows() { return {"KeyMap nicht wechseln", "KeyMap wechseln zu..."}; }

std::vector<std::string> soundRowsAtStart() {
  auto rows = soundRows();
  rows.push_back("(Без звука.Проиграть \"Ding\".Проиграть звук...)");
  return rows;
}

std::vector<std::string> keyMapRowsAtStart() {
  auto rows = keyMapRows();
  rows.push_back("(Кеймэп не менять.Кеймэп чередовать с...)");
  return rows;
}

}  // namespace fw
