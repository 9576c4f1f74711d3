#include <gtest/gtest.h>

#include "link/CmerChoice.h"
#include "link/CmerMemory.h"

namespace fw {
namespace {

using Lists = CmerLists;

TEST(ParseCmerLists, ReadsTheFiveGroupsOfTheAnswer) {
  struct Case {
    const char* answer;
    std::optional<Lists> lists;
  } cases[] = {
      {"\r\n+CMER: (0,3),(0,1,2),(0),(0),(0)\r\n\r\nOK\r\n", Lists{{{0, 3}, {0, 1, 2}, {0}, {0}, {0}}}},
      {"+CMER: (2),(0,2),(0),(0,1),(0)", Lists{{{2}, {0, 2}, {0}, {0, 1}, {0}}}},
      // Ranges, blanks anywhere between, and a range inside a list.
      {"+CMER: (0-3),(0-2),(0),(0-1),(0)", Lists{{{0, 1, 2, 3}, {0, 1, 2}, {0}, {0, 1}, {0}}}},
      {"+CMER:( 0 , 3 ) , ( 0 - 2 ),(0),(0,1),(0)", Lists{{{0, 3}, {0, 1, 2}, {0}, {0, 1}, {0}}}},
      {"+CMER: (0,2-3),(1),(0),(0),(0)", Lists{{{0, 2, 3}, {1}, {0}, {0}, {0}}}},
      // A single value without parentheses.
      {"+CMER: 3,(0,2),0,0,0", Lists{{{3}, {0, 2}, {0}, {0}, {0}}}},
      // The echo of the question before the answer.
      {"AT+CMER=?\r\r\n+CMER: (0),(0,1,2),(0,1),(0,1),(0)\r\n\r\nOK\r\n", Lists{{{0}, {0, 1, 2}, {0, 1}, {0, 1}, {0}}}},
      // Unreadable: no answer line, too few groups, empty or open groups, a
      // falling range, a value no setting has.
      {"\r\nOK\r\n", std::nullopt},
      {"AT+CMER=?\r", std::nullopt},
      {"+CMER: (0,3),(0,2),(0),(0)", std::nullopt},
      {"+CMER: (0,3),(),(0),(0),(0)", std::nullopt},
      {"+CMER: (0,3),(0,2,(0),(0),(0)", std::nullopt},
      {"+CMER: (3-0),(0,2),(0),(0),(0)", std::nullopt},
      {"+CMER: (0,3),(0,99999999999),(0),(0),(0)", std::nullopt},
      {"+CMER: (0-65535),(2),(0),(0),(0)", std::nullopt},
      {"+CMER: (a),(2),(0),(0),(0)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseCmerLists(c.answer), c.lists) << c.answer;
}

TEST(ChooseCmer, TakesTheModeAndKeypThatReportKeysAndZeroElsewhere) {
  struct Case {
    Lists lists;
    std::optional<std::string> command;
  } cases[] = {
      // The makers' published lists.
      {{{{0, 3}, {0, 2}, {0}, {0, 1}, {0}}}, "AT+CMER=3,2,0,0,0"},  // Sony Ericsson
      {{{{2}, {0, 2}, {0}, {0, 1}, {0}}}, "AT+CMER=2,2,0,0,0"},     // Nokia 6090
      {{{{0}, {0, 1, 2}, {0, 1}, {0, 1}, {0}}}, "AT+CMER=0,1,0,0,0"},  // Motorola G24
      // Mode 3 before 2 before 1 before 0, whatever the order listed.
      {{{{1, 2, 3}, {1}, {0}, {0}, {0}}}, "AT+CMER=3,1,0,0,0"},
      {{{{0, 1, 2}, {1}, {0}, {0}, {0}}}, "AT+CMER=2,1,0,0,0"},
      {{{{0, 1}, {1}, {0}, {0}, {0}}}, "AT+CMER=1,1,0,0,0"},
      // keyp 1 before 2.
      {{{{3}, {2, 1}, {0}, {0}, {0}}}, "AT+CMER=3,1,0,0,0"},
      // Without 0, disp, ind and bfr take the first listed.
      {{{{3}, {2}, {1, 2}, {2, 1}, {1}}}, "AT+CMER=3,2,1,2,1"},
      {{{{3}, {2}, {2, 0}, {0}, {0}}}, "AT+CMER=3,2,0,0,0"},
      // No keyp that reports keys, or no known mode: nothing to choose.
      {{{{3}, {0}, {0}, {0}, {0}}}, std::nullopt},
      {{{{3}, {3, 4}, {0}, {0}, {0}}}, std::nullopt},
      {{{{4, 5}, {1}, {0}, {0}, {0}}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseCmer(c.lists), c.command) << c.command.value_or("nothing");
}

TEST(CmerFile, KeepsOneLineAPortAndSkipsWhatIsNoSetCommand) {
  std::size_t skipped = 99;
  const CmerEntries entries = parseCmerFile(
      "COM4\tAT+CMER=2,2,0,0,0\r\n"
      "/dev/rfcomm0\tAT+CMER=0,1,0,0,0\n"
      "\r\n"
      "no tab here\r\n"
      "\tAT+CMER=3,2,0,0,0\r\n"
      "COM5\tATD0123\r\n"
      "COM6\tAT+CMER=?\r\n"
      "COM7\tAT+CMER=3,2,0,0,0\x01\r\n"
      "COM8\tAT+CMER=3,2,0,0,0",
      skipped);
  const CmerEntries expected = {
      {"COM4", "AT+CMER=2,2,0,0,0"}, {"/dev/rfcomm0", "AT+CMER=0,1,0,0,0"}, {"COM8", "AT+CMER=3,2,0,0,0"}};
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(skipped, 5u);
  EXPECT_EQ(joinCmerFile(expected), "COM4\tAT+CMER=2,2,0,0,0\r\n/dev/rfcomm0\tAT+CMER=0,1,0,0,0\r\nCOM8\tAT+CMER=3,2,0,0,0\r\n");
  EXPECT_EQ(parseCmerFile(joinCmerFile(expected), skipped), expected);
  EXPECT_EQ(skipped, 0u);
}

}  // namespace
}  // namespace fw
