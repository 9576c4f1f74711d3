#include <gtest/gtest.h>

#include "link/KeyLines.h"
#include "link/ReplyVerdict.h"

namespace fw {

void PrintTo(const KeyLine& l, std::ostream* os) { *os << "{\"" << l.phoneKey << "\", \"" << l.pressFlag << "\"}"; }

namespace {

using Lines = std::vector<KeyLine>;


const std::string kNul(1, '\0');

TEST(ParseKeyLines, TakesKeyAndPressFlagOfEveryLine) {
  struct Case {
    std::string chunk;
    Lines lines;
  } cases[] = {
      {"\r\n+CKEV: 1,1\r\n\r\n", {{"  1", "1"}}},
      {"+CKEV: 5,1\r\n+CKEV: 5,0\r\n", {{"  5", "1"}, {"  5", "0"}}},
      {"OK\r\n+CKEV: #,1\r\n", {{"  #", "1"}}},
      {"\r\nOK\r\n", {}},
      {"", {}},
      // Quoted keys; a '+' beside a double quote does not split.
      {"+CKEV: \"+\",1\r\n", {{"  +", "1"}}},
      {"+CKEV: \"A\",0\r\n", {{"  A", "0"}}},
      {"+CKEV: \":B\",1\r\n", {{"  :B", "1"}}},
      {"+CKEV: 9,1 +\"X\"\r\n", {{"  9", "1"}}},
      // Manufacturer and ESC keys are two bytes long.
      {"+CKEV: :J,1\r\n", {{"  :J", "1"}}},
      {"+CKEV: \x1bX,1\r\n", {{"  \x1bX", "1"}}},
      {"+CKEV: \"\x1bY\",1\r\n", {{"  \x1bY", "1"}}},
      // Any result line starting with "+C" is taken for a key line.
      {"+CME ERROR: 3\r\n", {{"  R", ""}}},
      // No "+C": the previous piece's key, two blanks longer.
      {"+CKEV: 7,1\r\n+XYZ: 9\r\n", {{"  7", "1"}, {"    7", ""}}},
      {"+XYZ,1", {{"  ", "1"}}},
      // The last "+C" of a piece decides.
      {"+CKEV: 1\"+C\"+CKEV: 2,1", {{"  2", "1"}}},
      // The last ',' decides; a ',' at the very end gives a NUL flag.
      {"+CKEV: 5,1,0\r\n", {{"  5", "0"}}},
      {"+CKEV: 5,", {{"  5", kNul}}},
      {"+CKEV: 5", {{"  5", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseKeyLines(c.chunk), c.lines) << c.chunk;
}

TEST(ParseKeyLines, NeverReadsPastAPieceNearItsEnd) {
  struct Case {
    std::string chunk;
    std::string key;
  } cases[] = {
      {"+C", "  "},          {"+CKEV: ", "  "},        {"+CKEV: \"", "  "},
      {"+CKEV: :", "  :"},   {"+CKEV: \":", "  :"},    {"+CKEV: \x1b", "  \x1b"},
      {"+CKEV: 5", "  5"},
  };
  for (const auto& c : cases) {
    const auto lines = parseKeyLines(c.chunk);
    ASSERT_EQ(lines.size(), 1u) << c.chunk;
    EXPECT_EQ(lines[0].phoneKey, c.key) << c.chunk;
  }
  // A key line cut after its '+': the next piece starts with the rest.
  EXPECT_EQ(parseKeyLines("+CKEV: 1,1\r\n+")[1].phoneKey, "    1");
}

TEST(ParseKeyLines, HandlesEveryLineOfALongChunk) {
  std::string chunk;
  for (int i = 0; i < 25; ++i) chunk += "+CKEV: " + std::to_string(i % 10) + "," + std::to_string(i % 2) + "\r\n";
  const auto lines = parseKeyLines(chunk);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[24], (KeyLine{"  4", "0"}));
  EXPECT_EQ(lines[11], (KeyLine{"  1", "1"}));
}

// Line noise or a wrong baud rate can send long runs of '+' without "+C":
// each would give a key two blanks longer than the last.
TEST(ParseKeyLines, BoundsWhatNoiseCanMakeOfAChunk) {
  const std::string run(200'000, '+');
  std::size_t dropped = 0;
  const auto lines = parseKeyLines(run + "+CKEV: 5,0\r\n", &dropped);
  ASSERT_EQ(lines.size(), kMaxPhoneKeyLength / 2 + 1);
  EXPECT_EQ(lines[lines.size() - 2].phoneKey, std::string(kMaxPhoneKeyLength, ' '));
  EXPECT_EQ(lines.back(), (KeyLine{"  5", "0"}));
  EXPECT_EQ(dropped, run.size() - kMaxPhoneKeyLength / 2);
  for (const auto& l : lines) EXPECT_LE(l.phoneKey.size(), kMaxPhoneKeyLength);
}

TEST(ParseKeyLines, AKeyLineAfterNoiseIsReadAgain) {
  std::size_t dropped = 0;
  const auto lines = parseKeyLines(std::string(40, '+') + "+CKEV: 5,0\r\n+x", &dropped);
  ASSERT_EQ(lines.size(), kMaxPhoneKeyLength / 2 + 2);
  EXPECT_EQ(lines[lines.size() - 2], (KeyLine{"  5", "0"}));
  EXPECT_EQ(lines.back(), (KeyLine{"    5", ""}));
  EXPECT_EQ(dropped, 40 - kMaxPhoneKeyLength / 2);
}

TEST(ParseKeyLines, HandlesAtMostTheBoundOfLinesPerChunk) {
  std::string chunk;
  for (std::size_t i = 0; i < kMaxKeyLinesPerChunk + 3; ++i) chunk += "+CKEV: 1,1\r\n";
  std::size_t dropped = 0;
  EXPECT_EQ(parseKeyLines(chunk, &dropped).size(), kMaxKeyLinesPerChunk);
  EXPECT_EQ(dropped, 3u);
  EXPECT_EQ(parseKeyLines("+CKEV: 1,1\r\n", &dropped).size(), 1u);
  EXPECT_EQ(dropped, 0u);
}

TEST(ReplyVerdict, TheLastStartingReplyDecides) {
  struct Case {
    const char* reply;
    ReplyVerdict verdict;
  } cases[] = {
      {"\r\nOK\r\n", ReplyVerdict::Ok},
      {"\r\nERROR\r\n", ReplyVerdict::Error},
      {"ERROR ... OK", ReplyVerdict::Ok},
      {"OK ... ERROR", ReplyVerdict::Error},
      {"AT+CMER=3,1,0,0,0\r", ReplyVerdict::None},
      {"ok error", ReplyVerdict::None},
      {"OK", ReplyVerdict::Ok},
      {"ERROR", ReplyVerdict::Error},
      {"xOK", ReplyVerdict::Ok},
      {"ERRO", ReplyVerdict::None},
      {"O", ReplyVerdict::None},
      {"", ReplyVerdict::None},
  };
  for (const auto& c : cases) EXPECT_EQ(replyVerdict(c.reply), c.verdict) << c.reply;
}

}  // namespace
}  // namespace fw
