// The about panel and the help of a program built without a web site: no
// link that leads nowhere, and the help opens the guide installed with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"

namespace fw {
namespace {

constexpr const char* kGuide = "/usr/share/doc/fernwink/guide.html";

struct AboutPanelTest : ::testing::Test, fw::testing::ProgramFixture {
  void startWith(std::string website, std::string guide) {
    Environment env{kFolder, path("fernwink"), {}};
    env.website = std::move(website);
    env.guide = std::move(guide);
    program = std::make_unique<Program>(ports(), std::move(env));
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
    // The first start's welcome box is not what these tests look at.
    started_ = transcript.lines().size();
  }
  // The lines since the start.
  std::vector<std::string> after() const {
    const auto all = lines();
    return {all.begin() + static_cast<std::ptrdiff_t>(started_), all.end()};
  }
  bool saw(const std::string& line) const {
    const auto all = after();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  bool opened() const {
    const auto all = after();
    return std::any_of(all.begin(), all.end(), [](const std::string& l) { return l.rfind("open ", 0) == 0; });
  }
  std::size_t started_ = 0;
};

TEST_F(AboutPanelTest, WithoutASiteThePanelShowsPlainTextThatLeadsNowhere) {
  startWith("", kGuide);
  Control& label = program->form1().Label8;
  EXPECT_EQ(label.caption(), "keine Webseite eingestellt");
  performClick(program->form1().ber1);
  EXPECT_TRUE(program->form1().Panel4.visible());
  EXPECT_NE(label.fontStyle(), "fsUnderline");
  EXPECT_NE(label.cursor(), "crHandPoint");
  performClick(label);
  EXPECT_FALSE(opened());
  EXPECT_TRUE(program->form1().Panel4.visible());
}

TEST_F(AboutPanelTest, WithoutASiteTheHelpOpensTheInstalledGuideAsAFile) {
  files.content[kGuide] = "<html>";
  startWith("", kGuide);
  performClick(program->form1().Hilfe2);
  EXPECT_EQ(after(), std::vector<std::string>{std::string("open \"") + kGuide + "\""});
}

// A guide that is missing or cannot be read is told, with its path and
// the system's reason; nothing is opened.
TEST_F(AboutPanelTest, AGuideThatCannotBeReadIsToldWithItsPathAndNothingOpens) {
  struct Case {
    const char* name;
    std::string guide;
    const char* failing;  // the reason a read of the guide gives, or none
    std::string told;
  };
  for (const Case& c : {Case{"missing", kGuide, nullptr, std::string(kGuide) + " (No such file or directory)"},
                        Case{"unreadable", kGuide, "Permission denied", std::string(kGuide) + " (Permission denied)"},
                        Case{"no path", "", nullptr, "(kein Pfad)"}}) {
    SCOPED_TRACE(c.name);
    files.content.clear();
    files.failing.clear();
    if (c.failing) {
      files.content[kGuide] = "<html>";
      files.failing[kGuide] = c.failing;
    }
    startWith("", c.guide);
    performClick(program->form1().Hilfe2);
    EXPECT_FALSE(opened());
    EXPECT_TRUE(saw("log \"Anleitung nicht gefunden: " + c.told + "\"")) << ::testing::PrintToString(after());
    const auto all = after();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().rfind("box \"Die Anleitung zu Fernwink wurde nicht gefunden:\r" +
                                   (c.guide.empty() ? std::string("(kein Pfad)") : c.guide) + "\r",
                               0),
              0u)
        << all.back();
    program.reset();
  }
}

// A site, when one is configured, stays the help's answer and the panel's
// link, and the guide is left alone.
TEST_F(AboutPanelTest, AConfiguredSiteIsTheLinkAndTheHelpsAnswer) {
  files.content[kGuide] = "<html>";
  startWith("https://fernwink.example.org/", kGuide);
  EXPECT_EQ(program->form1().Label8.caption(), "https://fernwink.example.org/");
  performClick(program->form1().ber1);
  EXPECT_EQ(program->form1().Label8.fontStyle(), "fsUnderline");
  performClick(program->form1().Hilfe2);
  EXPECT_EQ(after(), std::vector<std::string>{"box \"Die Hilfe finden sie immer frisch aktualisiert auf\r"
                                              "https://fernwink.example.org/ unter Fernwink bei Hilfe.\""});
}

}  // namespace
}  // namespace fw
