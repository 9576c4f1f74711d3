// The Run value written, read back and deleted in the test prefix's own
// registry under wine.
#include "windows/RegistryAutostart.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "OneLanguage.h"

namespace fw::windows {
namespace {

constexpr wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct StoredValue {
  DWORD type;
  std::wstring data;
};

std::optional<StoredValue> readValue(const wchar_t* key, const wchar_t* name) {
  DWORD type = 0, bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring data(bytes / sizeof(wchar_t), L'\0');
  RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &bytes);
  data.resize(bytes / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return StoredValue{type, data};
}

DWORD valueCount(const wchar_t* key, const wchar_t* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return 0;
  DWORD count = 0;
  wchar_t found[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumValueW(opened, i, found, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (_wcsicmp(found, name) == 0) ++count;
  }
  RegCloseKey(opened);
  return count;
}

const AutostartEntry kEntry{"C:\\Program Files\\Fernwink \xE4\\fernwink.exe", "am"};
const std::wstring kStored = L"\"C:\\Program Files\\Fernwink \u00e4\\fernwink.exe\" am";

class RegistryAutostartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, L"Fernwink");
  }
  void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, L"Fernwink"); }

  RegistryAutostart autostart;
  std::string reason;
};

TEST_F(RegistryAutostartTest, WritesTheQuotedPathAndTheArgumentAsAStringValue) {
  ASSERT_TRUE(autostart.write(kEntry, reason)) << reason;
  const auto stored = readValue(kRun, L"Fernwink");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored->data, kStored);
  // Started from it, the program finds the path whole and "am" first.
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(stored->data.c_str(), &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(arguments[0], L"C:\\Program Files\\Fernwink \u00e4\\fernwink.exe");
  EXPECT_STREQ(arguments[1], L"am");
  LocalFree(arguments);
}

std::vector<std::wstring> splitAsWindowsDoes(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::wstring> split(arguments, arguments + count);
  LocalFree(arguments);
  return split;
}

// A program started with a folder of its own comes back with it at logon:
// the folder follows "am" as the value of the program's option, quoted so
// that the start reads it whole, whatever it holds.
TEST_F(RegistryAutostartTest, AFolderOfItsOwnIsCarriedAsTheFolderOptionsQuotedValue) {
  const struct {
    const char* folder;
    const wchar_t* stored;  // after the quoted path and " am "
    const wchar_t* read;
  } cases[] = {
      {"D:\\Fernwink", L"--folder \"D:\\Fernwink\"", L"D:\\Fernwink"},
      {"C:\\Users\\J\xFCrgen\\Fernwink Demo", L"--folder \"C:\\Users\\J\u00fcrgen\\Fernwink Demo\"",
       L"C:\\Users\\J\u00fcrgen\\Fernwink Demo"},
      // A backslash before the closing quote would escape it.
      {"C:\\", L"--folder \"C:\\\\\"", L"C:\\"},
      {"\\\\server\\share\\", L"--folder \"\\\\server\\share\\\\\"", L"\\\\server\\share\\"},
      // What a shell would read into stays plain text: no shell starts it.
      {"D:\\100% & more", L"--folder \"D:\\100% & more\"", L"D:\\100% & more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    RegistryAutostart carrying{c.folder};
    ASSERT_TRUE(carrying.write(kEntry, reason)) << reason;
    const auto stored = readValue(kRun, L"Fernwink");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, kStored + L" " + c.stored);
    const std::vector<std::wstring> expected = {L"C:\\Program Files\\Fernwink \u00e4\\fernwink.exe", L"am",
                                                L"--folder", c.read};
    EXPECT_EQ(splitAsWindowsDoes(stored->data), expected);
  }
}

TEST_F(RegistryAutostartTest, WritingTwiceLeavesOneValueWithTheLatestCommandLine) {
  ASSERT_TRUE(autostart.write({"C:\\alt\\fernwink.exe", "am"}, reason)) << reason;
  ASSERT_TRUE(autostart.write(kEntry, reason)) << reason;
  EXPECT_EQ(valueCount(kRun, L"Fernwink"), 1u);
  EXPECT_EQ(readValue(kRun, L"Fernwink")->data, kStored);
}

TEST_F(RegistryAutostartTest, RemoveDeletesTheValueAndAMissingValueIsNoError) {
  ASSERT_TRUE(autostart.write(kEntry, reason)) << reason;
  ASSERT_TRUE(readValue(kRun, L"Fernwink"));
  EXPECT_TRUE(autostart.remove(reason)) << reason;
  EXPECT_FALSE(readValue(kRun, L"Fernwink"));
  EXPECT_TRUE(autostart.remove(reason)) << reason;
  EXPECT_TRUE(reason.empty()) << reason;
}

TEST_F(RegistryAutostartTest, AMissingKeyIsMadeAndOtherValuesOfTheKeyStay) {
  const wchar_t* key = L"Software\\FernwinkTest\\Run";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\FernwinkTest");
  RegSetKeyValueW(HKEY_CURRENT_USER, kRun, L"FernwinkTestNeighbour", REG_SZ, L"x", 4);
  RegistryAutostart elsewhere{{}, HKEY_CURRENT_USER, key};
  ASSERT_TRUE(elsewhere.write(kEntry, reason)) << reason;
  EXPECT_EQ(readValue(key, L"Fernwink")->data, kStored);
  ASSERT_TRUE(autostart.write(kEntry, reason)) << reason;
  ASSERT_TRUE(autostart.remove(reason)) << reason;
  EXPECT_TRUE(readValue(kRun, L"FernwinkTestNeighbour"));
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, L"FernwinkTestNeighbour");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\FernwinkTest");
}

TEST_F(RegistryAutostartTest, AKeyThatCannotBeOpenedFailsWithTheSystemsReason) {
  HKEY closed = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &closed), ERROR_SUCCESS);
  RegCloseKey(closed);  // a handle no longer open
  RegistryAutostart broken{{}, closed};
  EXPECT_FALSE(broken.write(kEntry, reason));
  EXPECT_EQ(reason.rfind("Registrierungsschl\xFCssel Software\\Microsoft\\Windows\\CurrentVersion\\Run l\xE4sst sich nicht "
                         "\xF6" "ffnen (Systemmeldung: \"",
                         0),
            0u)
      << reason;
  EXPECT_NE(reason.find("(6)\")"), std::string::npos) << reason;  // ERROR_INVALID_HANDLE
  EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
  reason.clear();
  EXPECT_FALSE(broken.remove(reason));
  EXPECT_NE(reason.find("(6)"), std::string::npos) << reason;
  EXPECT_FALSE(readValue(kRun, L"Fernwink"));
}

}  // namespace
}  // namespace fw::windows
