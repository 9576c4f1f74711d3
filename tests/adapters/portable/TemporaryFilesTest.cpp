#include "portable/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace fw::portable {
namespace {

TEST(TemporaryFiles, ANameIsTheFilesNameBetweenADotAndTheMarkThenSixCharacters) {
  EXPECT_EQ(temporaryPrefixFor("config.ini"), ".config.ini.fernwink-");
  const struct {
    const char* name;
    const char* prefix;
    bool matches;
  } cases[] = {
      {".config.ini.fernwink-AAAAAA", ".config.ini.fernwink-", true},
      {".config.ini.fernwink-AAAAAA", ".", true},
      {".config.ini.fernwink-AAAAAA", ".lastkm.kmap.fernwink-", false},
      {".config.ini.fernwink-AAAAA", ".", false},     // five characters
      {".config.ini.fernwink-AAAAAAA", ".", false},   // seven
      {"config.ini.fernwink-AAAAAA", "", false},      // no leading dot
      {".fernwink-AAAAAA", ".", false},               // no file's name
      {".x.fernwink-AAAAAA", ".", true},
      {".config.ini.other-AAAAAA", ".", false},
      {"", ".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTemporaryName(c.name, c.prefix), c.matches) << c.name << " " << c.prefix;
}

TEST(TemporaryFiles, AFileIsLeftOverOnceNotWrittenForMoreThanAMinute) {
  EXPECT_FALSE(isStale(std::chrono::seconds(0)));
  EXPECT_FALSE(isStale(std::chrono::seconds(60)));
  EXPECT_TRUE(isStale(std::chrono::seconds(61)));
  EXPECT_TRUE(isStale(std::chrono::hours(24)));
}

TEST(TemporaryFiles, RandomPartsAreSixLettersOrDigitsAndVary) {
  std::mt19937 random(1);
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string part = randomTemporaryPart(random);
    ASSERT_EQ(part.size(), kTemporaryRandomPart);
    for (char c : part) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << part;
    EXPECT_TRUE(isTemporaryName(temporaryPrefixFor("f") + part, ".")) << part;
    seen.insert(part);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace fw::portable
