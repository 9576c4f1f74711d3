// Beeps and sound files under wine, heard on the null sink of with_pulse.sh.
#include "windows/WinSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "OneLanguage.h"
#include "RecordingReporter.h"
#include "SinkRecording.h"

namespace fw::windows {
namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void put16(std::string& out, std::uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A tone of 440 Hz, 16-bit mono PCM at 22050 Hz.
std::string toneWav(int seconds) {
  constexpr std::uint32_t rate = 22050;
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(seconds);
  std::string out = "RIFF";
  put32(out, 36 + samples * 2);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i)
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
  return out;
}

class WinSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u) << "the test prefix's ANSI code page";
    ASSERT_TRUE(monitor.open()) << "no FERNWINK_SINK_RECORDING: run through with_pulse.sh";
    ASSERT_TRUE(monitor.growsWithin(5000)) << "the sink's monitor records nothing";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    char base[MAX_PATH];
    WideCharToMultiByte(CP_ACP, 0, temp, -1, base, MAX_PATH, nullptr, nullptr);
    folder = std::string(base) + "fernwink-sound-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  }
  void TearDown() override {
    sound.reset();
    for (const auto& file : made) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
  }

  // A file of the folder; its name's bytes are the ANSI code page's.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder + "\\" + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    made.push_back(path);
    return path;
  }

  std::vector<std::string> failures(const char* service) const {
    std::vector<std::string> texts;
    for (const auto& report : reporter.of("failed")) {
      EXPECT_EQ(report.service, service);
      texts.push_back(report.text);
    }
    return texts;
  }

  test::SinkRecording monitor;
  ::fw::test::RecordingReporter reporter;
  std::optional<WinSound> sound{std::in_place, reporter};
  std::string folder;
  std::vector<std::string> made;
};

TEST_F(WinSoundTest, AWavFileIsHeardOnTheSinkUntilItIsStoppedAndAgainFromItsStart) {
  const std::string tone = write("T\xF6ne.wav", toneWav(3));
  ASSERT_TRUE(sound->open(tone));
  EXPECT_LT(monitor.loudestDuring(300), test::SinkRecording::kAudible) << "heard before play";
  sound->play();
  EXPECT_TRUE(monitor.hearsSoundWithin(3000));
  sound->stop();
  monitor.loudestDuring(400);  // what the sink still held
  EXPECT_LT(monitor.loudestDuring(500), test::SinkRecording::kAudible) << "heard after stop";
  sound->play();
  EXPECT_TRUE(monitor.hearsSoundWithin(3000)) << "a second play";
  sound->stop();
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(WinSoundTest, AMissingFileIsRefusedAtOnceAndPlayAndStopThenDoNothing) {
  const std::string gone = folder + "\\gel\xF6scht.wav";
  EXPECT_FALSE(sound->open(gone));
  EXPECT_EQ(sound->device(), 0u);
  sound->play();
  sound->stop();
  EXPECT_EQ(failures(WinSound::kFilesService), std::vector<std::string>{gone + ": nicht vorhanden oder nicht lesbar"});
  EXPECT_LT(monitor.loudestDuring(300), test::SinkRecording::kAudible);
}

TEST_F(WinSoundTest, AFileThatIsNoSoundIsRefusedWithMcisReason) {
  const std::string text = write("text.wav", "this is no RIFF file at all");
  EXPECT_FALSE(sound->open(text));
  EXPECT_EQ(sound->device(), 0u);
  const auto told = failures(WinSound::kFilesService);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind(text + ": MCI-Fehler ", 0), 0u) << told[0];
  // MCI's own words, quoted after the number.
  EXPECT_NE(told[0].find(" (Systemmeldung: \""), std::string::npos) << told[0];
  EXPECT_EQ(one_language::englishWordsIn(told[0]), std::vector<std::string>{}) << told[0];
}

// How many MCI devices this process holds open.
std::wstring openDevices() {
  wchar_t count[32] = L"";
  if (mciSendStringW(L"sysinfo all quantity open", count, 32, nullptr) != 0) return L"?";
  return count;
}

TEST_F(WinSoundTest, OpeningAFileClosesTheOneStillOpen) {
  const std::string first = write("first.wav", toneWav(1));
  const std::string second = write("second.wav", toneWav(1));
  ASSERT_EQ(openDevices(), L"0");
  ASSERT_TRUE(sound->open(first));
  EXPECT_EQ(openDevices(), L"1");
  ASSERT_TRUE(sound->open(second));
  EXPECT_EQ(openDevices(), L"1");
  // A failed open leaves nothing open either.
  EXPECT_FALSE(sound->open(folder + "\\none.wav"));
  EXPECT_EQ(sound->device(), 0u);
  EXPECT_EQ(openDevices(), L"0");
  ASSERT_TRUE(sound->open(first));
  sound.reset();
  EXPECT_EQ(openDevices(), L"0") << "left open at the end";
}

// Wine's MessageBeep goes to the X server's bell, which no sink hears: the
// call and its outcome are what can be checked here.
TEST_F(WinSoundTest, BothBeepsAreGivenWithoutAFailure) {
  sound->beep(Beep::Information);
  sound->beep(Beep::Error);
  EXPECT_TRUE(reporter.reports.empty());
}

}  // namespace
}  // namespace fw::windows
