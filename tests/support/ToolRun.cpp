#include "support/ToolRun.h"

#include <QProcess>

#include <array>
#include <string_view>

#include "support/TimeBounds.h"

namespace zorv::test {

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ToolRun run;
    run.program = program;
    run.arguments = arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs * TimeScale))
        return run;
    run.started = true;
    process.closeWriteChannel();
    run.finished = process.waitForFinished(timeoutMs * TimeScale);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    if (run.finished && !run.crashed)
        run.exitStatus = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

std::string SanitizerReportIn(const QByteArray& text)
{
    static constexpr std::array<std::string_view, 4> kMarks{
        "ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer", "UndefinedBehaviorSanitizer"};
    const std::string_view all(text.constData(), std::size_t(text.size()));
    std::size_t first = std::string_view::npos;
    for (std::string_view mark : kMarks)
        if (const std::size_t at = all.find(mark); at < first)
            first = at;
    if (first == std::string_view::npos)
        return {};
    const std::size_t begin = all.rfind('\n', first);
    const std::size_t lineStart = begin == std::string_view::npos ? 0 : begin + 1;
    return std::string(all.substr(lineStart, all.find('\n', first) - lineStart));
}

::testing::AssertionResult EndedWith(const ToolRun& run, int status)
{
    const std::string command = (QStringList{run.program} + run.arguments).join(u' ').toStdString();
    auto failure = [&](const std::string& how) {
        return ::testing::AssertionFailure()
               << command << ": " << how << ", not with status " << status << "; its error output:\n"
               << run.standardError.toStdString();
    };
    if (!run.started)
        return failure("it did not start");
    if (!run.finished)
        return failure("it was still running at the time limit");
    if (run.crashed)
        return failure("it crashed (ended by a signal)");
    for (const QByteArray* output : {&run.standardError, &run.standardOutput})
        if (const std::string report = SanitizerReportIn(*output); !report.empty())
            return failure("a sanitizer reported \"" + report + "\" (status " + std::to_string(run.exitStatus) + ")");
    if (run.exitStatus != status)
        return failure("it ended with status " + std::to_string(run.exitStatus));
    return ::testing::AssertionSuccess();
}

}  // namespace zorv::test
