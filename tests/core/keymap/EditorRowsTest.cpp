#include <gtest/gtest.h>

#include "keymap/EditorRows.h"

namespace fw {
namespace {

// The rows are written into descriptions and compared by the dispatcher
// byte for byte, so the names with umlauts must be single Windows-1252 bytes.
TEST(EditorRows, TheActionListHasItsHeadersAtTheirRowsAndUmlautsAsSingleBytes) {
  const auto& rows = actionRows();
  ASSERT_EQ(rows.size(), 39u);
  std::vector<std::size_t> headers;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (isActionHeader(rows[i])) headers.push_back(i);
  EXPECT_EQ(headers, (std::vector<std::size_t>{2, 5, 9, 17, 26, 33}));
  EXPECT_EQ(rows[3], kCaptureCommand);
  EXPECT_EQ(rows[21], "N\xE4" "chster Titel");
  EXPECT_EQ(rows[23], "Lautst\xE4" "rke runter");
  EXPECT_EQ(rows[24], "Lautst\xE4" "rke hoch");
  EXPECT_EQ(rows[30], "PC neustarten (ohne R\xFC" "ckfragen)");
  EXPECT_EQ(rows[31], "PC runterfahren (ohne R\xFC" "ckfragen)");
  EXPECT_EQ(rows[36].substr(0, 5), kProgramPrefix);
  EXPECT_FALSE(isActionHeader("Play"));
  EXPECT_FALSE(isActionHeader(""));
}

TEST(EditorRows, TheResetDropsTheFileListsExplanationRows) {
  EXPECT_EQ(soundRowsAtStart().size(), 4u);
  EXPECT_EQ(soundRows().size(), 3u);
  EXPECT_EQ(soundRows()[kSoundFileRow], "Sound abspielen...");
  EXPECT_EQ(keyMapRowsAtStart().size(), 3u);
  EXPECT_EQ(keyMapRows().size(), 2u);
  EXPECT_EQ(keyMapRows()[kKeyMapFileRow], "KeyMap wechseln zu...");
  EXPECT_EQ(popupRows()[1], "SplashScreen zeigen");
}

}  // namespace
}  // namespace fw
