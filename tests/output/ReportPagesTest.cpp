// The printed report: both pages of a computed simulation, line by line, with their fonts,
// styles and places, compared with a golden operation log; the lines that depend on the
// comments, the date stamp and the identifier; the number print form; printing twice.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/model/NumberPrintForm.h"
#include "output/ReportPages.h"
#include "platform/LinePrinter.h"
#include "PrintTestSupport.h"

namespace zorv {
namespace {

using namespace zorv::testing;

QStringList goldenRows()
{
    QFile file(QStringLiteral(ZORV_SOURCE_DIR "/tests/output/data/report-golden.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class ReportPages : public PrintFixture {
protected:
    void SetUp() override { computeFixtureSimulation(prog.st); }

    // The operation log of one report, as rows.
    QStringList printReport(bool dateStamp)
    {
        desktop.recordingPrinter().clear();
        LinePrinter out(desktop.printer(), QStringLiteral("report"));
        PrintReportPages(out, prog.st, dateStamp, [this] { return desktop.now(); });
        EXPECT_TRUE(out.EndDoc().ok);
        return operationLog(desktop.recordingPrinter().lastJob()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// Rows are the same when they differ at most by a twip in their line top (a row moved by a
// line height carries the rounding of both places).
bool sameRow(const QString& a, const QString& e)
{
    if (a == e)
        return true;
    const qsizetype blankA = a.indexOf(u' ');
    const qsizetype blankE = e.indexOf(u' ');
    bool numberA = false, numberE = false;
    const double topA = a.left(blankA).toDouble(&numberA);
    const double topE = e.left(blankE).toDouble(&numberE);
    return numberA && numberE && std::abs(topA - topE) <= 1 && a.mid(blankA) == e.mid(blankE);
}

void expectSameRows(const QStringList& actual, const QStringList& expected)
{
    const qsizetype n = std::max(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("(none)");
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        if (!sameRow(a, e)) {
            ADD_FAILURE() << "row " << i + 1 << ": printed " << a.toStdString() << ", expected " << e.toStdString();
            return;  // the rows after a difference would only repeat it
        }
    }
}

// The fixture simulation with comments and the date stamp: every line, font, style and place.
TEST_F(ReportPages, BothPagesMatchTheGoldenLog)
{
    expectSameRows(printReport(true), goldenRows());
}

// The row's line top, moved up by a number of twips on the first page only.
QString movedUp(const QString& row, double twips)
{
    const qsizetype blank = row.indexOf(u' ');
    bool isNumber = false;
    const double top = row.left(blank).toDouble(&isNumber);
    if (!isNumber)
        return row;
    return QString::number(std::lround(top - twips)) + row.mid(blank);
}

// What changes against the golden log when a text is empty or the stamp is not ticked: rows that
// go, rows that stand in their place, and on the first page the rows below move up or stay.
TEST_F(ReportPages, CommentsDateAndIdentifierVariants)
{
    const QStringList golden = goldenRows();
    LinePrinter probe(desktop.printer(), QStringLiteral("probe"));
    probe.setFontName(QStringLiteral("Arial"));
    probe.setFontSize(10);
    const double tenPointLine = probe.lineHeight();
    probe.EndDoc();

    const struct {
        const char* name;
        std::function<void(SimulationState&)> change;
        bool dateStamp;
        QStringList gone;            // golden rows that are not printed
        QStringList replacedBy;      // the rows printed in the place of the first gone row
        double firstPageRowsMoveUp;  // twips, for the first page's rows below the first gone row
    } cases[] = {
        {"comments empty", [](SimulationState& st) { st.SimComments.clear(); }, true,
         {"2207 500 10 \"Addition Description/Comments:  \"", "2207 3468 10 i \"Pre-emergence spray\""}, {},
         tenPointLine},
        {"date not ticked", [](SimulationState&) {}, false,
         {"2430 500 10 \"Date:  3/5/24\"", "2430 3784 10 \"Time:  2:30:15 PM\""}, {}, 0},
        {"identifier empty", [](SimulationState& st) { st.SimID.clear(); }, true,
         {"1983 1856 10 i \"Field 7 spring\""}, {}, 0},
        {"identifier and comments empty, no date", [](SimulationState& st) { st.SimID.clear(); st.SimComments.clear(); },
         false,
         {"1983 1856 10 i \"Field 7 spring\"", "2207 500 10 \"Addition Description/Comments:  \"",
          "2207 3468 10 i \"Pre-emergence spray\"", "2430 500 10 \"Date:  3/5/24\"",
          "2430 3784 10 \"Time:  2:30:15 PM\""},
         {}, tenPointLine},
        {"another day", [this](SimulationState&) { desktop.setNow(QDateTime(QDate(2025, 12, 31), QTime(9, 5, 7))); },
         true, {"2430 500 10 \"Date:  3/5/24\"", "2430 3784 10 \"Time:  2:30:15 PM\""},
         {"2430 500 10 \"Date:  12/31/25\"", "2430 3784 10 \"Time:  9:05:07 AM\""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState saved = prog.st;
        c.change(prog.st);
        QStringList expected;
        bool below = false;
        bool firstPage = true;
        for (const QString& row : golden) {
            if (row == QLatin1String("page 2"))
                firstPage = false;
            if (c.gone.contains(row)) {
                if (!below)
                    expected += c.replacedBy;
                below = true;
                continue;
            }
            expected += (below && firstPage) ? movedUp(row, c.firstPageRowsMoveUp) : row;
        }
        for (const QString& row : c.gone)
            EXPECT_TRUE(golden.contains(row)) << row.toStdString();
        expectSameRows(printReport(c.dateStamp), expected);
        prog.st = saved;
        desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
}

// The report and the CSV file write every value in this form.
TEST(NumberPrintForm, BlankOrMinusThenTheDigitsThenABlank)
{
    const struct {
        float value;
        const char* printed;
    } cases[] = {
        {128.2f, " 128.2 "},
        {-5, "-5 "},
        {0, " 0 "},
        {-0.0f, " 0 "},
        {2.5f, " 2.5 "},
        {-0.125f, "-0.125 "},
        {215.69f, " 215.69 "},
        {298.15f, " 298.15 "},
        {-273.15f, "-273.15 "},
        {1e-5f, " 1E-05 "},
        {2.5e-7f, " 2.5E-07 "},
        {1234567, " 1234567 "},  // no digit grouping
        {12345678, " 1.234568E+07 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberPrintForm(c.value), c.printed) << c.value;
}

// The molar mass and the temperatures stand in the number form, two blanks before their unit; a
// negative temperature has its minus sign where a positive one has the blank.
TEST_F(ReportPages, MolarMassAndTemperaturesPrintAsNumbers)
{
    prog.st.MolarMass = 128.2f;
    prog.st.TempC = -5;
    prog.st.TempK = 268.15f;
    const QStringList rows = printReport(true);
    const QStringList expected = {
        "4486 500 10 \"Molar Mass\"",       "4486 4214 10 i \" 128.2 \"", "4486 4826 10 i \" g/mol\"",
        "4709 500 10 \"Data Temperature\"", "4709 4214 10 i \"-5 \"",     "4709 4447 10 i \" °C\"",
        "4709 5934 10 \" 268.15 \"",         "4709 6657 10 \" K\"",
    };
    const qsizetype at = rows.indexOf(expected[0]);
    ASSERT_GE(at, 0);
    expectSameRows(rows.mid(at, expected.size()), expected);
    EXPECT_FALSE(rows.join(u'\n').contains("--5"));
}

// Each report sets its page up again: a second report on the same printer, after the font was
// left large, italic and underlined, prints the same pages.
TEST_F(ReportPages, PrintingTwiceGivesTheSameLog)
{
    LinePrinter out(desktop.printer(), QStringLiteral("twice"));
    const auto clock = [this] { return desktop.now(); };
    PrintReportPages(out, prog.st, true, clock);
    out.setFontSize(20);
    out.setFontItalic(true);
    out.setFontUnderline(true);
    out.setCurrentY(7000);
    out.NewPage();
    PrintReportPages(out, prog.st, true, clock);
    ASSERT_TRUE(out.EndDoc().ok);
    const PrintJob& job = desktop.recordingPrinter().lastJob();
    ASSERT_EQ(job.pages.size(), 4u);
    PrintJob first = job, second = job;
    first.pages.erase(first.pages.begin() + 2, first.pages.end());
    second.pages.erase(second.pages.begin(), second.pages.begin() + 2);
    EXPECT_EQ(operationLog(first), operationLog(second));
    EXPECT_FALSE(out.fontItalic());
    EXPECT_FALSE(out.fontUnderline());
}

// A long identifier runs on in its line: nothing is wrapped or shortened.
TEST_F(ReportPages, LongTextsRunOnInOneLine)
{
    prog.st.SimID = std::string(150, 'x');
    prog.st.CurChemName = "2,4-Dichlorophenoxyacetic acid dimethylamine salt, technical grade";
    const QStringList rows = printReport(true);
    EXPECT_TRUE(rows.contains(QStringLiteral("1983 1856 10 i \"%1\"").arg(QString(150, u'x'))));
    EXPECT_TRUE(rows.contains(QStringLiteral("2877 4025 12 i \"%1\"").arg(QString::fromStdString(prog.st.CurChemName))));
}

}  // namespace
}  // namespace zorv
