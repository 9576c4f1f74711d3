#include <gtest/gtest.h>

#include "ProgramFixture.h"

namespace fw {
namespace {

struct UpdateCheckTest : ::testing::Test, fw::testing::ProgramFixture {
  void startAt(std::string website, std::string updateHost) { startAt(std::move(website), std::move(updateHost), shell.http); }
  void startAt(std::string website, std::string updateHost, Http& http) {
    Environment env{kFolder, path("fernwink"), {}};
    env.website = std::move(website);
    env.updateHost = std::move(updateHost);
    program = std::make_unique<Program>(
        Ports{clock, dialogs, files, serial, tray, application, actions.ports(), {shell.autostart, http}},
        std::move(env));
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
  }
};

TEST_F(UpdateCheckTest, OneGetWithTheClientsHeadersAndATimeOut) {
  startAt("https://fernwink.example.org/", "updates.example.org:8080");
  httpAnswer = {200, "2.1"};
  performClick(program->form1().AufUpdateberprfen1);
  ASSERT_TRUE(shell.http.lastRequest().has_value());
  const HttpRequest& request = *shell.http.lastRequest();
  EXPECT_EQ(request.url, "http://updates.example.org:8080/fernwinkupdate.php");
  using Header = std::pair<std::string, std::string>;
  EXPECT_EQ(request.headers, (std::vector<Header>{{"Accept", "text/html, */*"},
                                                  {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}}));
  EXPECT_GT(request.timeoutMs, 0);
  EXPECT_LE(request.timeoutMs, 30000);
}

// The site the user set is named in the messages and shown in the panel.
TEST_F(UpdateCheckTest, TheSiteTheUserSetIsTheOneNamed) {
  startAt("https://fernwink.example.org/", "updates.example.org");
  httpAnswer = {200, "2.2"};
  performClick(program->form1().AufUpdateberprfen1);
  EXPECT_EQ(lines().back(),
            "box \"Es gibt eine neuere Version vom Fernwink!\rGehen sie auf https://fernwink.example.org/"
            " um die neuste Version downzuloaden!\"");
  EXPECT_EQ(program->form1().Label8.caption(), "https://fernwink.example.org/");
  performClick(program->form1().Label8);
  EXPECT_EQ(lines().back(), "open \"https://fernwink.example.org/\"");
}

// A host that would change the address into another path or a second
// address is not asked at all.
TEST_F(UpdateCheckTest, AMalformedHostIsNotAsked) {
  for (const char* host : {"evil.example/x?", "a b", "host\r\nX: y", "user@host"}) {
    fake::RecordingHttp http{transcript, [] { return fake::HttpAnswer{200, "2.1"}; }};
    startAt("https://fernwink.example.org/", host, http);
    performClick(program->form1().AufUpdateberprfen1);
    EXPECT_FALSE(http.lastRequest().has_value()) << host;
    EXPECT_EQ(lines().back(), "box \"Es konnte keine Verbindung zum Server hergestellt werden.\"") << host;
    program.reset();
  }
}

// A build without an update host says so and what to do, in German,
// instead of a network failure, and asks no one.
TEST_F(UpdateCheckTest, WithoutAHostTheCheckSaysNoneIsConfigured) {
  fake::RecordingHttp http{transcript, [] { return fake::HttpAnswer{200, "2.1"}; }};
  startAt("", "", http);
  program->form1().ListBox5.addItem("1.0");
  performClick(program->form1().AufUpdateberprfen1);
  EXPECT_FALSE(http.lastRequest().has_value());
  EXPECT_TRUE(program->form1().ListBox5.items().empty());
  const auto all = lines();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], "log \"Update-Pr\xFC" "fung: kein Update-Server eingestellt\"");
  EXPECT_EQ(all.back(),
            "box \"F\xFCr dieses Fernwink ist kein Update-Server eingestellt.\r"
            "Neue Versionen gibt es dort, wo sie Fernwink bekommen haben.\"");
}

// Without a site the newer version's message names none.
TEST_F(UpdateCheckTest, ANewerVersionWithoutASiteNamesNoAddress) {
  startAt("", "updates.example.org");
  httpAnswer = {200, "2.2"};
  performClick(program->form1().AufUpdateberprfen1);
  EXPECT_EQ(lines().back(),
            "box \"Es gibt eine neuere Version vom Fernwink!\rSie bekommen sie dort, wo sie Fernwink bekommen haben.\"");
}

}  // namespace
}  // namespace fw
