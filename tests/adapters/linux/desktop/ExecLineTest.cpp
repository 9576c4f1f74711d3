// How arguments are written into an Exec value; the launcher test proves
// that a real launcher reads them back.
#include "linux/desktop/ExecLine.h"

#include <gtest/gtest.h>

namespace fw::desktop {
namespace {

struct QuotingCase {
  std::string argument;
  std::string quoted;
};

TEST(ExecLine, QuotesOnlyWhatHoldsAReservedCharacter) {
  const QuotingCase cases[] = {
      {"/opt/fernwink/fernwink", "/opt/fernwink/fernwink"},
      {"am", "am"},
      {"", "\"\""},
      {"/a b/c", "\"/a b/c\""},
      {"/it's", "\"/it's\""},
      {"/say \"hi\"", R"("/say \"hi\"")"},
      {"/$HOME", R"("/\$HOME")"},
      {"/`id`", R"("/\`id\`")"},
      {"/back\\slash", R"("/back\\slash")"},
      {"/a;b&c|d", "\"/a;b&c|d\""},
      {"/<in>out", "\"/<in>out\""},
      {"~/x", "\"~/x\""},
      {"/*?#()", "\"/*?#()\""},
      {"/tab\there", "\"/tab\there\""},
      {"/100%", "/100%%"},
      {"/%f and %u", "\"/%%f and %%u\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quoteExecArgument(c.argument), c.quoted) << c.argument;
  }
}

TEST(ExecLine, JoinsArgumentsThenEscapesForTheKeyFile) {
  EXPECT_EQ(execValue({"/opt/f w/fernwink", "am"}), "\"/opt/f w/fernwink\" am");
  // Quoting doubles the backslash, the key file doubles both again.
  EXPECT_EQ(execValue({"/a\\b", "am"}), R"("/a\\\\b" am)");
  EXPECT_EQ(execValue({"/a\nb\tc", "am"}), R"("/a\nb\tc" am)");
  EXPECT_EQ(execValue({"/$x", "am"}), R"("/\\$x" am)");
}

}  // namespace
}  // namespace fw::desktop
