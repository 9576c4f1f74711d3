// Which bytes of the KeyMap's texts the view shows as file names (bytes of
// the system's code page) and which as the program's own text.
#include <gtest/gtest.h>

#include <string>

#include "ProgramFixture.h"
#include "keymap/FileNamePieces.h"
#include "keymap/SegmentKinds.h"
#include "model/Control.h"
#include "text/Windows1252Literal.h"

namespace fw {
namespace {

// The pieces as one line: a file name in <>, pieces parted by |, so that a
// piece split or joined in the wrong place shows.
std::string shown(const TextPieces& pieces) {
  std::string out;
  for (const TextPiece& piece : pieces) {
    if (!out.empty()) out += '|';
    out += piece.fileName ? "<" + std::string(piece.bytes) + ">" : std::string(piece.bytes);
  }
  return out;
}

struct Case {
  std::string text;
  std::string pieces;
};

TEST(FileNamePieces, EachSegmentsFileNameIsAPieceOfItsOwn) {
  const Case cases[] = {
      {"", ""},
      {"/ A: N\xE4" "chster Titel ", "/ A: N\xE4" "chster Titel "},
      {"/ S: C:\\Kl\xE4nge\\x.wav ", "/ S: |<C:\\Kl\xE4nge\\x.wav>| "},
      // A Cyrillic name in code page 1251 beside the program's umlauts.
      {"/ A: Lautst\xE4rke hoch / S: C:\\\xC7\xE2\xF3\xEA\\x.wav / Repeat ",
       "/ A: Lautst\xE4rke hoch / S: |<C:\\\xC7\xE2\xF3\xEA\\x.wav>| / Repeat "},
      {"/ K: D:\\maps\\b.kmap / P: SplashScreen zeigen ", "/ K: |<D:\\maps\\b.kmap>| / P: SplashScreen zeigen "},
      {"/ A: Programm starten: C:\\Prog ram\\a.exe / Shift ",
       "/ A: Programm starten: |<C:\\Prog ram\\a.exe>| / Shift "},
      // A path with a slash inside stays one name.
      {"/ S: C:/a/b.wav ", "/ S: |<C:/a/b.wav>| "},
      // The beep names no file; an action named without a path neither.
      {"/ S: \"Ding\" abspielen ", "/ S: \"Ding\" abspielen "},
      {"/ A: Programm starten: ", "/ A: Programm starten: "},
      {"/ A: Prog", "/ A: Prog"},
      {"/ A: Taste: 65 - A / Strg ", "/ A: Taste: 65 - A / Strg "},
      // Too short to hold a value.
      {"/ S: ", "/ S: "},
      {"/ S: x", "/ S: x"},
      {"/ S: x ", "/ S: |<x>| "},
      // Text before the first separator is the program's.
      {"lead/ K: a.kmap ", "lead/ K: |<a.kmap>| "},
      {"/ S: a.wav / K: b.kmap ", "/ S: |<a.wav>| / K: |<b.kmap>| "},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(descriptionPieces(c.text)), c.pieces) << c.text;
}

TEST(FileNamePieces, TheProgramsPathIsWhatTheProgramStartTakes) {
  const std::string segment = "/ A: Programm starten: C:\\x.exe ";
  const auto name = fileNameOf(segment);
  ASSERT_TRUE(name);
  EXPECT_EQ(segment.substr(name->from, name->to - name->from), "C:\\x.exe");
  EXPECT_EQ(programPathStart("Programm starten: C:\\x.exe"), 18u);
  EXPECT_FALSE(programPathStart("Play"));
  EXPECT_FALSE(programPathStart("Programm starten: "));
}

TEST(FileNamePieces, TheEditorsListsHoldChosenFilesBesideTheirOwnRows) {
  const Case actionRows[] = {
      {"Programm starten: C:\\\xC7\xE2\\a.exe", "Programm starten: |<C:\\\xC7\xE2\\a.exe>"},
      {"Programm starten...", "Programm starten..."},
      {"Nächster Titel"_cp1252, "N\xE4" "chster Titel"},
      {"Taste: 65 - A", "Taste: 65 - A"},
      {"(Без действия)", "(Без действия)"},
  };
  for (const Case& c : actionRows) EXPECT_EQ(shown(actionRowPieces(c.text)), c.pieces) << c.text;
  const Case fileRows[] = {
      {"Kein Sound", "Kein Sound"},
      {"\"Ding\" abspielen", "\"Ding\" abspielen"},
      {"Sound abspielen...", "Sound abspielen..."},
      {"KeyMap wechseln zu...", "KeyMap wechseln zu..."},
      {"(Кеймэп не менять.Кеймэп чередовать с...)", "(Кеймэп не менять.Кеймэп чередовать с...)"},
      {"C:\\\xC7\xE2\xF3\xEA\\x.wav", "<C:\\\xC7\xE2\xF3\xEA\\x.wav>"},
      {"", ""},
  };
  for (const Case& c : fileRows) EXPECT_EQ(shown(fileRowPieces(c.text)), c.pieces) << c.text;
}

TEST(FileNamePieces, TheTitleNamesTheKeyMapsFile) {
  const Case cases[] = {
      {"Fernwink", "Fernwink"},
      {"Fernwink - \xCF\xF3\xEB\xFC\xF2.kmap", "Fernwink - |<\xCF\xF3\xEB\xFC\xF2.kmap>"},
      {"Fernwink - b.kmap*", "Fernwink - |<b.kmap>|*"},
      {"Fernwink - ", "Fernwink - "},
      {"Neues Ereignis", "Neues Ereignis"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(keyMapTitlePieces(c.text)), c.pieces) << c.text;
}

struct WindowsOfTheProgram : ::testing::Test, testing::ProgramFixture {};

// The windows that show such texts say so; every other text is the
// program's own.
TEST_F(WindowsOfTheProgram, TellTheFileNamesInTheirTexts) {
  start();
  const std::string path = "C:\\\xC7\xE2\\x.wav";
  const auto list = [this](const char* form, const char* name) -> const Control& {
    return *static_cast<const Control*>(program->form(form)->find(name));
  };
  EXPECT_EQ(shown(list("TForm2", "ComboBox2").piecesOf(path)), "<" + path + ">");
  EXPECT_EQ(shown(list("TForm2", "ComboBox5").piecesOf(path)), "<" + path + ">");
  EXPECT_EQ(shown(list("TForm2", "ComboBox1").piecesOf("Programm starten: " + path)),
            "Programm starten: |<" + path + ">");
  EXPECT_EQ(shown(list("TForm4", "Label2").piecesOf("/ S: " + path + " ")), "/ S: |<" + path + ">| ");
  // A control without file names keeps its bytes whole.
  EXPECT_EQ(shown(list("TForm4", "Label1").piecesOf(path)), path);
  EXPECT_EQ(shown(list("TForm2", "ComboBox4").piecesOf(path)), path);
  program->form1().setCaption("Fernwink - " + path + "*");
  EXPECT_EQ(shown(program->form1().captionPieces()), "Fernwink - |<" + path + ">|*");
  program->form("TForm2")->setCaption("Neues Ereignis");
  EXPECT_EQ(shown(program->form("TForm2")->captionPieces()), "Neues Ereignis");
}

}  // namespace
}  // namespace fw
