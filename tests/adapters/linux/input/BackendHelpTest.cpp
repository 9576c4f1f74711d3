// The --input entry of --help, made from the table: a line for every row in
// auto's order, each row's words all there, no line past the width.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "linux/input/BackendHelp.h"
#include "linux/input/BackendTable.h"

namespace fw::input {
namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text as one line, each break a blank.
std::string flat(const std::string& text) {
  std::string out;
  for (const auto& line : linesOf(text)) out += (out.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
  return out;
}

std::size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// The entries of the rows: each entry's name, and its text with the lines
// it was broken into joined again.
std::vector<std::pair<std::string, std::string>> entriesOf(const std::string& help) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& line : linesOf(help)) {
    if (indentOf(line) == 15) {
      const std::size_t nameEnd = line.find(' ', 15);
      entries.push_back({line.substr(15, nameEnd - 15), line.substr(line.find_first_not_of(' ', nameEnd))});
    } else if (indentOf(line) > 15 && !entries.empty()) {
      entries.back().second += " " + line.substr(indentOf(line));
    }
  }
  return entries;
}

TEST(BackendHelpTest, EveryRowHasItsEntryInTheTablesOrderWithAllItsWords) {
  const auto entries = entriesOf(inputHelp(backendTable()));
  ASSERT_EQ(entries.size(), backendTable().size()) << inputHelp(backendTable());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BackendRow& row = backendTable()[i];
    EXPECT_EQ(entries[i].first, row.name);
    EXPECT_EQ(entries[i].second, std::string(row.what) + " (" + std::string(row.when) + ")");
  }
}

TEST(BackendHelpTest, NamesTheOptionTheVariableAndTheFallback) {
  const std::string help = inputHelp(backendTable());
  EXPECT_EQ(help.rfind("  --input=BACKEND\n", 0), 0u) << help;
  EXPECT_NE(flat(help).find("auto (the default) takes the first of these that the session offers, else x11: "),
            std::string::npos)
      << help;
  EXPECT_TRUE(flat(help).ends_with(" FERNWINK_INPUT=BACKEND in the environment says the same, the option wins"))
      << help;
}

// Long texts and names of other tables: broken between words, each word
// whole, the entries' texts in one column after the longest name.
TEST(BackendHelpTest, LongTextsAreBrokenBetweenWordsWithinTheWidth) {
  const std::string longWord(90, 'w');
  const std::vector<BackendRow> rows{
      {"a", "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen", "where b",
       nullptr, nullptr},
      {"longername", longWord, "where c", nullptr, nullptr},
  };
  const std::string help = inputHelp(rows);
  for (const auto& line : linesOf(help)) {
    if (line.find(longWord) == std::string::npos) {
      EXPECT_LE(line.size(), kHelpWidth) << line;
    }
  }
  const auto entries = entriesOf(help);
  ASSERT_EQ(entries.size(), 2u) << help;
  EXPECT_EQ(entries[0].second, std::string(rows[0].what) + " (where b)");
  EXPECT_EQ(entries[1].second, longWord + " (where c)");
  for (const auto& line : linesOf(help)) {
    if (indentOf(line) > 15) {
      EXPECT_EQ(indentOf(line), 15u + 12u) << line;
    }
  }
  EXPECT_NE(help.find("\n               a           one two"), std::string::npos) << help;
  EXPECT_NE(help.find("\n               longername  " + longWord + "\n"), std::string::npos) << help;
}

TEST(BackendHelpTest, EveryLineOfThisProgramsEntryFitsTheWidth) {
  for (const auto& line : linesOf(inputHelp(backendTable()))) EXPECT_LE(line.size(), kHelpWidth) << line;
}

}  // namespace
}  // namespace fw::input
