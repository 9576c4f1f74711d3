// The autostart stand-in's transcript lines, which scenario scripts expect.
#include "fake/RecordingAutostart.h"

#include <gtest/gtest.h>

#include "fake/Transcript.h"

namespace fw::fake {
namespace {

std::vector<std::string> printed(const Transcript& transcript) {
  std::vector<std::string> lines;
  for (const auto& line : transcript.lines()) lines.push_back(line.printed);
  return lines;
}

TEST(RecordingAutostart, RecordsTheCommandLineAndTheDeletion) {
  Transcript transcript;
  RecordingAutostart autostart(transcript);
  std::string reason;
  EXPECT_TRUE(autostart.write({"/opt/fern wink/fernwink", "am"}, reason));
  EXPECT_TRUE(autostart.remove(reason));
  EXPECT_EQ(printed(transcript), (std::vector<std::string>{
                                     R"(autostart set "\"/opt/fern wink/fernwink\" am")",
                                     "autostart delete",
                                 }));
}

TEST(RecordingAutostart, ARefusalFailsBothWithItsReasonAndRecordsNothing) {
  Transcript transcript;
  RecordingAutostart autostart(transcript);
  autostart.refuseWith("Zugriff verweigert");
  std::string writeReason;
  std::string removeReason;
  EXPECT_FALSE(autostart.write({"/opt/fernwink", "am"}, writeReason));
  EXPECT_FALSE(autostart.remove(removeReason));
  EXPECT_EQ(writeReason, "Zugriff verweigert");
  EXPECT_EQ(removeReason, "Zugriff verweigert");
  EXPECT_TRUE(transcript.lines().empty());
}

}  // namespace
}  // namespace fw::fake
