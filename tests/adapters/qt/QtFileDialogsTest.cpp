#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ModalWatcher.h"
#include "qt/QtDialogs.h"

namespace fw::qt {
namespace {

using test::ModalWatcher;

TEST(FileDialogFilter, CoreFiltersBecomeToolkitNameFilters) {
  struct Case {
    const char* core;
    QString expected;
  };
  const Case cases[] = {
      {"KeyMaps|*.kmap", "KeyMaps (*.kmap)"},
      {"", ""},
      {"Audio|*.mp3;*.wav;*.wma|Mp3|*.mp3|Wav|*.wav|Wma|*.wma|"
       "\xD0\x9B\xD1\x8E\xD0\xB1\xD0\xBE\xD0\xB9(x)|*.*",
       QString::fromUtf8("Audio (*.mp3 *.wav *.wma);;Mp3 (*.mp3);;Wav (*.wav);;Wma (*.wma);;Любой(x) (*.*)")},
      // A description without patterns names no files and is left out.
      {"KeyMaps|*.kmap|Rest", "KeyMaps (*.kmap)"},
      {"Leer||KeyMaps|*.kmap", "KeyMaps (*.kmap)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QtDialogs::nameFilter(c.core), c.expected) << c.core;
}

struct FileDialogsFixture : ::testing::Test {
  QtDialogs dialogs;
  QTemporaryDir folder;
  // What the dialog showed before it was answered.
  QStringList filters;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString typedName;
  QString shownFolder;

  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.kmap", "notes.txt", "Schl\xC3\xBCssel.kmap"}) {
      QFile file(folder.filePath(QString::fromUtf8(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  // Picks `name` in the folder of the test, or cancels for an empty name.
  ModalWatcher<QFileDialog> answerWith(QString name) {
    return ModalWatcher<QFileDialog>([this, name](QFileDialog& dialog) {
      filters = dialog.nameFilters();
      mode = dialog.acceptMode();
      typedName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
      shownFolder = dialog.directory().absolutePath();
      if (name.isEmpty()) return dialog.reject();
      dialog.setDirectory(folder.path());
      dialog.selectFile(name);
      QMetaObject::invokeMethod(&dialog, "accept");
    });
  }
  std::string pathOf(const char* name) const {
    return QFile::encodeName(folder.filePath(QString::fromUtf8(name))).toStdString();
  }
};

TEST_F(FileDialogsFixture, OpenReturnsThePathOfTheChosenFile) {
  auto watcher = answerWith(QString::fromUtf8("Schl\xC3\xBCssel.kmap"));
  const auto path = dialogs.openFile("KeyMaps|*.kmap");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(path, pathOf("Schl\xC3\xBCssel.kmap"));
  EXPECT_EQ(filters, QStringList{"KeyMaps (*.kmap)"});
  EXPECT_EQ(mode, QFileDialog::AcceptOpen);
}

TEST_F(FileDialogsFixture, CancelGivesNothing) {
  for (bool saving : {false, true}) {
    auto watcher = answerWith({});
    const auto path = saving ? dialogs.saveFile("KeyMaps|*.kmap") : dialogs.openFile("KeyMaps|*.kmap");
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(path, std::nullopt) << saving;
  }
}

// The program adds ".kmap" and asks about overwriting itself.
TEST_F(FileDialogsFixture, SaveAddsNoExtensionAndAsksNothing) {
  for (const char* name : {"neu", "a.kmap"}) {
    auto watcher = answerWith(name);
    const auto path = dialogs.saveFile("KeyMaps|*.kmap");
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(path, pathOf(name));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
  }
}

// Before any file was chosen the dialog opens in the start folder, not in
// the folder the program was started from.
TEST_F(FileDialogsFixture, TheFirstDialogOpensInTheStartFolder) {
  QTemporaryDir start;
  ASSERT_TRUE(start.isValid());
  ASSERT_NE(QDir(start.path()).absolutePath(), QDir::currentPath());
  dialogs.setStartFolder(start.path());
  for (bool saving : {false, true}) {
    auto watcher = answerWith({});
    if (saving) dialogs.saveFile("KeyMaps|*.kmap");
    else dialogs.openFile("KeyMaps|*.kmap");
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(shownFolder, QDir(start.path()).absolutePath()) << saving;
  }
}

// A KeyMap the core loaded or switched to moves the next dialog to its
// folder, a name in the file system's encoding and a relative one alike.
TEST_F(FileDialogsFixture, TheNextDialogOpensInTheFolderOfTheCurrentKeyMap) {
  dialogs.setStartFolder(QDir::tempPath());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromUtf8("Schl\xC3\xBCssel")));
  const QString inner = QDir(folder.path()).absoluteFilePath(QString::fromUtf8("Schl\xC3\xBCssel"));
  struct Case {
    std::string file;
    QString expected;
  };
  const Case cases[] = {
      {QFile::encodeName(inner + "/next.kmap").toStdString(), inner},
      {QFile::encodeName(folder.path() + "/a.kmap").toStdString(), QDir(folder.path()).absolutePath()},
      {"rel/x.kmap", QDir(folder.path()).absoluteFilePath("rel")},
  };
  ASSERT_TRUE(QDir(folder.path()).mkdir("rel"));
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  for (const Case& c : cases) {
    dialogs.showFolderOf(c.file);
    auto watcher = answerWith({});
    dialogs.saveFile("KeyMaps|*.kmap");
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(shownFolder, c.expected) << c.file;
  }
  QDir::setCurrent(started);
}

TEST_F(FileDialogsFixture, TheNextDialogForgetsTheNameButKeepsTheFolder) {
  {
    auto watcher = answerWith("a.kmap");
    ASSERT_TRUE(dialogs.saveFile("KeyMaps|*.kmap"));
  }
  auto watcher = answerWith({});
  dialogs.openFile("");
  ASSERT_TRUE(watcher.acted());
  EXPECT_EQ(typedName, "");
  EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
  // No filter: every file is offered.
  EXPECT_EQ(filters.size(), 1);
  EXPECT_TRUE(filters.front().contains("*")) << filters.front().toStdString();
}

}  // namespace
}  // namespace fw::qt
