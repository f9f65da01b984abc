#pragma once
// A program a test starts (a tool the build makes, a reader of the files a test writes), run to
// its end, with how it ended and what it wrote. A test judges it with EndedWith: the exact exit
// status it must end with, and no report of a sanitizer in its output, so that a tool built
// under AddressSanitizer or UndefinedBehaviorSanitizer that reports (and may still end with the
// status looked for, or die of it while a failure is looked for) fails the test.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace zorv::test {

struct ToolRun {
    QString program;
    QStringList arguments;
    bool started = false;   // false where the program could not be started (missing, not executable)
    bool finished = false;  // false where it was still running at the time limit, and was killed
    bool crashed = false;   // ended by a signal
    int exitStatus = -1;    // the status it ended with, where it ended normally
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs the program to its end, reading its output and error output apart; kills it after
// timeoutMs (widened as the other wall-time bounds of this build, support/TimeBounds.h).
ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000);

// The first line of a sanitizer's report in the text ("ERROR: AddressSanitizer: ...",
// "...: runtime error: ...", LeakSanitizer's, UndefinedBehaviorSanitizer's), or "" where it holds none.
std::string SanitizerReportIn(const QByteArray& text);

// Success where the program started, ended by itself with exactly this status, and neither of its
// outputs holds a sanitizer's report; otherwise a failure saying how it ended, with its error output.
::testing::AssertionResult EndedWith(const ToolRun& run, int status);

}  // namespace zorv::test
