// How a test judges a program it ran (support/ToolRun.h): only the exact status passes, and a
// sanitizer's report in either output fails whatever the status, as does a crash, a program that
// does not start and one still running at the time limit.

#include <gtest/gtest.h>

#include "support/ToolRun.h"

namespace zorv {
namespace {

struct Ending {
    const char* name;
    const char* script;  // run by sh -c
    int status;          // the status looked for
    bool passes;
    const char* says;    // a text of the failure's message
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const Ending kEndings[] = {
    {"status_looked_for", "echo built; exit 0", 0, true, ""},
    {"failure_looked_for", "echo 'cannot read x' >&2; exit 1", 1, true, ""},
    {"another_status", "exit 2", 1, false, "ended with status 2, not with status 1"},
    {"a_failure_where_success_is_looked_for", "exit 1", 0, false, "ended with status 1"},
    {"a_crash_where_a_failure_is_looked_for", "kill -SEGV $$", 1, false, "crashed"},
    {"address_sanitizer_with_the_status_looked_for",
     "echo '==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1' >&2; exit 1", 1, false,
     "a sanitizer reported \"==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\""},
    {"undefined_behaviour_on_the_output", "echo 'a.cpp:3:5: runtime error: signed integer overflow'; exit 0", 0,
     false, "runtime error: signed integer overflow"},
    {"leak_report", "echo '==9==ERROR: LeakSanitizer: detected memory leaks' >&2; exit 0", 0, false,
     "LeakSanitizer"},
    {"undefined_behaviour_summary", "echo 'SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior' >&2", 0, false,
     "SUMMARY: UndefinedBehaviorSanitizer"},
};

class ToolRunEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(ToolRunEnding, PassesOnlyTheExactStatusWithoutAReport)
{
    const Ending& e = GetParam();
    const test::ToolRun run = test::RunTool(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(e.script)});
    const ::testing::AssertionResult judged = test::EndedWith(run, e.status);
    EXPECT_EQ(bool(judged), e.passes) << judged.message();
    EXPECT_NE(std::string(judged.message()).find(e.says), std::string::npos) << judged.message();
}

INSTANTIATE_TEST_SUITE_P(Endings, ToolRunEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolRun, KeepsTheOutputsApart)
{
    const test::ToolRun run = test::RunTool(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2")});
    ASSERT_TRUE(test::EndedWith(run, 0));
    EXPECT_EQ(run.standardOutput, "out\n");
    EXPECT_EQ(run.standardError, "err\n");
}

TEST(ToolRun, AProgramThatDoesNotStartFails)
{
    const test::ToolRun run = test::RunTool(QStringLiteral("/nonexistent/tool"), {});
    EXPECT_FALSE(run.started);
    const ::testing::AssertionResult judged = test::EndedWith(run, 0);
    EXPECT_FALSE(judged);
    EXPECT_NE(std::string(judged.message()).find("did not start"), std::string::npos) << judged.message();
}

TEST(ToolRun, AProgramStillRunningAtTheLimitIsKilledAndFails)
{
    const test::ToolRun run = test::RunTool(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, 100);
    EXPECT_FALSE(run.finished);
    const ::testing::AssertionResult judged = test::EndedWith(run, 0);
    EXPECT_FALSE(judged);
    EXPECT_NE(std::string(judged.message()).find("still running at the time limit"), std::string::npos)
        << judged.message();
}

}  // namespace
}  // namespace zorv
