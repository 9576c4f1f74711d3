#include <gtest/gtest.h>

#include "base/ConfigFile.h"

namespace fw {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitConfigText, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {std::string("\0a", 2), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitConfigText(c.text), c.lines) << c.text;
}

TEST(JoinConfigText, EndsEveryLineWithCrLf) {
  EXPECT_EQ(joinConfigText({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(joinConfigText({}), "");
}

TEST(ConfigText, AWrittenFileReadsBackAsTheSameLines) {
  const Lines& defaults = defaultSettingsLines();
  EXPECT_EQ(splitConfigText(joinConfigText(defaults)), defaults);
}

TEST(DefaultSettingsLines, AreTheTenDefaults) {
  const Lines& d = defaultSettingsLines();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[0], "autostartfalse");
  EXPECT_EQ(d[1], "COM4");
  EXPECT_EQ(d[4], "stopsound2000");
  EXPECT_EQ(d[5], "stopsplash2000");
  EXPECT_EQ(d[9], "Bitte hier nichts drinn \xE4ndern! Daf\xFCr gibts im Prog Einstellungen!");
}

TEST(TimeValue, CountsThePrefixWithoutLookingAtIt) {
  EXPECT_EQ(timeValue("stopsound2000", kStopSoundPrefix), 2000);
  EXPECT_EQ(timeValue("xxxxxxxxx1500", kStopSoundPrefix), 1500);
  EXPECT_EQ(timeValue("stopsplash 500", kStopSplashPrefix), 500);
  EXPECT_EQ(timeValue("stopsound", kStopSoundPrefix), std::nullopt);
  EXPECT_EQ(timeValue("stopsoundabc", kStopSoundPrefix), std::nullopt);
  EXPECT_EQ(timeValue("stopsplash20x", kStopSplashPrefix), std::nullopt);
  EXPECT_EQ(timeValue("", kStopSoundPrefix), std::nullopt);
}

}  // namespace
}  // namespace fw
