// What every files adapter does, run against the POSIX one on Linux and the
// Win32 one under wine: bytes kept as they are, a whole-file replace that
// leaves no temporary file, failures with the system's reason, and the
// clean-up of temporary files that cut-off writes left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "FilesUnderTest.h"
#include "OneLanguage.h"

namespace fw::files_contract {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct FilesContract : ::testing::Test {
  fs::path folder;
  std::unique_ptr<Files> files = makeFiles();

  void SetUp() override {
    std::mt19937 random(std::random_device{}());
    folder = fs::temp_directory_path() / ("fernwink-files-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(folder));
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string at(const std::string& name) const { return folder.string() + "/" + name; }
};

TEST_F(FilesContract, EveryByteComesBackAsItWasWritten) {
  std::string large(200000, '\0');
  std::mt19937 random(7);
  for (auto& c : large) c = static_cast<char>(random());
  const std::string cases[] = {
      "",
      "line\r\nline\nline\r",
      std::string("\x1a\0\xff\xe4 end", 9),  // Ctrl-Z, a zero byte, high bytes
      large,                                 // more than one read's buffer
  };
  for (const auto& bytes : cases) {
    std::string reason;
    ASSERT_TRUE(files->write(at("f.bin"), bytes, reason)) << reason;
    EXPECT_EQ(readAll(at("f.bin")), bytes);
    const auto back = files->read(at("f.bin"), bytes.size(), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, bytes);
  }
}

// Each reader names the most a file of its kind holds: one byte more is
// refused unread, in the same words on every system.
TEST_F(FilesContract, AReadTakesAFileUpToItsCapAndRefusesOneBytePast) {
  const std::string full(70000, 'k');  // more than one read's buffer
  writeAll(at("lastkm.kmap"), full);
  const struct {
    std::size_t cap;
    bool read;
  } cases[] = {{full.size(), true}, {full.size() + 1, true}, {full.size() - 1, false}, {0, false}};
  for (const auto& c : cases) {
    std::string reason;
    const auto back = files->read(at("lastkm.kmap"), c.cap, reason);
    ASSERT_EQ(back.has_value(), c.read) << c.cap;
    if (c.read) EXPECT_EQ(*back, full);
    else EXPECT_EQ(reason, "File too large") << c.cap;
  }
}

TEST_F(FilesContract, AFolderInAFilesPlaceIsNotReadAndTheSystemSaysWhy) {
  fs::create_directory(folder / "config.ini");
  std::string reason;
  EXPECT_FALSE(files->read(at("config.ini"), 1 << 20, reason));
  EXPECT_FALSE(reason.empty());
}

TEST_F(FilesContract, AWriteReplacesTheWholeFileAndLeavesNothingElse) {
  writeAll(at("config.ini"), "an old and longer text\r\n");
  std::string reason;
  ASSERT_TRUE(files->write(at("config.ini"), "new\r\n", reason)) << reason;
  EXPECT_EQ(readAll(at("config.ini")), "new\r\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"config.ini"});
}

TEST_F(FilesContract, AFileThatIsNotThereIsNotReadAndTheSystemSaysWhy) {
  std::string reason;
  EXPECT_FALSE(files->read(at("missing.kmap"), 1 << 20, reason));
  EXPECT_EQ(reason, missingFileReason());
  EXPECT_FALSE(reason.empty());
}

TEST_F(FilesContract, AWriteThatCannotBeDoneTellsWhyAndLeavesNothingBehind) {
  fs::create_directory(folder / "sub");
  const struct {
    std::string path;
    const char* what;
  } cases[] = {
      {at("no-such-folder/config.ini"), "a folder that is not there"},
      {at("sub"), "a folder in place of the file"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(files->write(c.path, "bytes", reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"sub"});
}

// Windows will not replace a file marked read-only; the program refuses
// it on every system, and the file keeps its bytes and its mark.
TEST_F(FilesContract, AFileMarkedReadOnlyIsNotReplaced) {
  const fs::path file = folder / "config.ini";
  writeAll(file, "old");
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::string reason;
  EXPECT_FALSE(files->write(file.string(), "new", reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(readAll(file), "old");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"config.ini"});
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A kill mid-write leaves its temporary file behind; the next write of the
// same file clears those that are old enough to belong to no running write.
TEST_F(FilesContract, TheNextWriteClearsTheTemporaryFilesOfCutOffWrites) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const fs::path stale = folder / ".config.ini.fernwink-AAAAAA";
  const fs::path fresh = folder / ".config.ini.fernwink-BBBBBB";
  const fs::path otherFile = folder / ".lastkm.kmap.fernwink-CCCCCC";
  for (const auto& p : {stale, fresh, otherFile}) writeAll(p, "half");
  fs::last_write_time(stale, old);
  fs::last_write_time(otherFile, old);

  std::string reason;
  ASSERT_TRUE(files->write(at("config.ini"), "new\r\n", reason)) << reason;
  EXPECT_EQ(readAll(at("config.ini")), "new\r\n");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));      // may be a write still running
  EXPECT_TRUE(fs::exists(otherFile));  // another file's; its own write clears it
}

// Files not written again in a run lose their leftovers at the next start.
TEST_F(FilesContract, AtStartTheTemporaryFilesOfCutOffWritesAreCleared) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const auto nearlyOld = fs::file_time_type::clock::now() - std::chrono::seconds(50);
  const struct {
    const char* name;
    bool stale;
    bool removed;
  } cases[] = {
      {".config.ini.fernwink-AAAAAA", true, true},   {".lastkm.kmap.fernwink-x1Y2z3", true, true},
      {".config.ini.fernwink-BBBBBB", false, false},  // may be a write still running
      {"config.ini.fernwink-CCCCCC", true, false},    {".config.ini.fernwink-DDDDDDD", true, false},
      {".config.ini.other-EEEEEE", true, false},      {"logfile.txt", true, false},
      {".fernwink-FFFFFF", true, false},               // no file's name before the mark
  };
  for (const auto& c : cases) {
    writeAll(folder / c.name, "half");
    fs::last_write_time(folder / c.name, c.stale ? old : nearlyOld);
  }
  removeStaleTemporaries(folder.string());
  for (const auto& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
}

// The start tells a folder where nothing can be kept, in German with the
// system's words quoted; the check itself leaves nothing there.
TEST_F(FilesContract, AFolderIsWritableAsItIsAndAMissingOneSaysWhy) {
  EXPECT_EQ(folderUnwritableReason(folder.string()), "");
  EXPECT_TRUE(namesIn(folder).empty());
  const std::string why = folderUnwritableReason(at("missing"));
  EXPECT_NE(why.find(" (Systemmeldung: \""), std::string::npos) << why;
  EXPECT_GT(why.size(), why.find(" (Systemmeldung: \"") + std::string(" (Systemmeldung: \"\")").size()) << why;
  EXPECT_EQ(one_language::englishWordsIn(why), std::vector<std::string>{}) << why;
}

}  // namespace
}  // namespace fw::files_contract
