// Restart and shutdown: wine only stubs the shutdown calls (they succeed
// and do nothing), so the real calls are tried for their privilege and
// their outcome, and stand-in calls show what is passed and how a refusal
// is told. What a real Windows does at the end of the 15 s was not tried.
#include "windows/ShutdownPower.h"

#include <gtest/gtest.h>
#include <reason.h>

#include "OneLanguage.h"
#include "RecordingReporter.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

struct Recorded {
  int initiates = 0, aborts = 0;
  bool machineNull = false;
  std::wstring message;
  DWORD seconds = 0;
  BOOL force = FALSE, restart = FALSE;
  DWORD reason = 0;
  DWORD failWith = 0;
};
Recorded recorded;

BOOL WINAPI recordInitiate(LPWSTR machine, LPWSTR message, DWORD seconds, BOOL force, BOOL restart, DWORD reason) {
  ++recorded.initiates;
  recorded.machineNull = machine == nullptr;
  recorded.message = message ? message : L"(null)";
  recorded.seconds = seconds;
  recorded.force = force;
  recorded.restart = restart;
  recorded.reason = reason;
  SetLastError(recorded.failWith);
  return recorded.failWith == 0;
}

BOOL WINAPI recordAbort(LPWSTR machine) {
  ++recorded.aborts;
  recorded.machineNull = machine == nullptr;
  SetLastError(recorded.failWith);
  return recorded.failWith == 0;
}

bool shutdownPrivilegeEnabled() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  PRIVILEGE_SET wanted{};
  wanted.PrivilegeCount = 1;
  wanted.Control = PRIVILEGE_SET_ALL_NECESSARY;
  LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &wanted.Privilege[0].Luid);
  BOOL held = FALSE;
  PrivilegeCheck(token, &wanted, &held);
  CloseHandle(token);
  return held != FALSE;
}

// Switches the privilege off again, so that a test sees the adapter switch
// it on.
void disableShutdownPrivilege() {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = 0;
  ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
  CloseHandle(token);
  ASSERT_FALSE(shutdownPrivilegeEnabled());
}

class ShutdownPowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorded = {};
    disableShutdownPrivilege();
  }
  test::RecordingReporter reporter;
  ShutdownPower power{reporter, ShutdownCalls{&recordInitiate, &recordAbort}};
};

TEST_F(ShutdownPowerTest, RestartAndShutdownPassTheDelayTheMessageAndForceThisMachine) {
  struct Case {
    PowerAction action;
    BOOL restart;
  };
  for (const Case c : {Case{PowerAction::Restart, TRUE}, Case{PowerAction::Shutdown, FALSE}}) {
    recorded = {};
    power.schedule(c.action, 15, "Rechner wird neu gestartet! \xDC" "ber Fernwink.");
    ASSERT_EQ(recorded.initiates, 1);
    EXPECT_TRUE(recorded.machineNull);
    EXPECT_EQ(recorded.message, L"Rechner wird neu gestartet! \u00dcber Fernwink.");
    EXPECT_EQ(recorded.seconds, 15u);
    EXPECT_EQ(recorded.force, TRUE);
    EXPECT_EQ(recorded.restart, c.restart);
    EXPECT_TRUE(recorded.reason & SHTDN_REASON_FLAG_PLANNED);
  }
  power.abort();
  EXPECT_EQ(recorded.aborts, 1);
  EXPECT_TRUE(recorded.machineNull);
  EXPECT_EQ(reporter.count("failed"), 0u);
  EXPECT_TRUE(shutdownPrivilegeEnabled());
}

TEST_F(ShutdownPowerTest, ARefusalIsALogLineWithTheSystemsReason) {
  recorded.failWith = ERROR_ACCESS_DENIED;
  power.schedule(PowerAction::Shutdown, 15, "x");
  recorded.failWith = ERROR_NO_SHUTDOWN_IN_PROGRESS;
  power.abort();
  ASSERT_EQ(reporter.count("failed"), 2u);
  const auto failed = reporter.of("failed");
  EXPECT_EQ(failed[0].service, "Neustart/Herunterfahren");
  EXPECT_EQ(failed[0].text,
            "InitiateSystemShutdownEx abgelehnt (Systemmeldung: \"" + systemErrorText(ERROR_ACCESS_DENIED) + "\")");
  EXPECT_EQ(failed[1].text, "AbortSystemShutdown abgelehnt (Systemmeldung: \"" +
                                systemErrorText(ERROR_NO_SHUTDOWN_IN_PROGRESS) + "\")");
  for (const auto& report : failed) EXPECT_EQ(one_language::englishWordsIn(report.text), std::vector<std::string>{});
}

TEST(ShutdownPowerUnderWine, TheRealCallsGetThePrivilegeAndSucceedAsWinesStubs) {
  disableShutdownPrivilege();
  test::RecordingReporter reporter;
  ShutdownPower power{reporter};
  power.schedule(PowerAction::Restart, 15, "Rechner wird neu gestartet! Commando vom Fernwink.");
  power.abort();
  EXPECT_EQ(reporter.count("failed"), 0u);
  ASSERT_EQ(reporter.count("using"), 1u);
  EXPECT_EQ(reporter.of("using")[0].text, "InitiateSystemShutdownEx");
  EXPECT_TRUE(shutdownPrivilegeEnabled());
}

TEST(ShutdownPrivilege, CanBeSwitchedOnForThisProcess) {
  disableShutdownPrivilege();
  std::string reason;
  EXPECT_TRUE(enableShutdownPrivilege(reason)) << reason;
  EXPECT_TRUE(reason.empty());
  EXPECT_TRUE(shutdownPrivilegeEnabled());
}

}  // namespace
}  // namespace fw::windows
