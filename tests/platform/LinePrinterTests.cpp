// The line printer: texts placed by the top of their line, tab columns, line heights of the
// current font, page breaks for lines that would run off the page, and failing printers.

#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "platform/LinePrinter.h"
#include "support/RecordingPrinter.h"

namespace zorv {
namespace {

class LinePrinting : public ::testing::Test {
protected:
    void SetUp() override { InstallFontSubstitutions(); }

    LinePrinter& out()
    {
        if (!out_) {
            out_ = std::make_unique<LinePrinter>(printer, QStringLiteral("lines"));
            out_->setFontName(QStringLiteral("Arial"));
            out_->setFontSize(10);
        }
        return *out_;
    }

    RecordingPrinter printer;
    std::unique_ptr<LinePrinter> out_;
};

// Arial's ascent and descent at 1440 dots an inch, as the font file gives them (1854 and 434 in
// 2048 units to the em).
double arialLineHeight(double points)
{
    return points * 20 * (1854.0 + 434.0) / 2048.0;
}

TEST_F(LinePrinting, TextsStartAtThePositionWithTheTopOfTheirLineThere)
{
    LinePrinter& o = out();
    o.setCurrentX(500);
    o.setCurrentY(1000);
    o.print(QStringLiteral("Molar"));
    const double afterFirst = o.currentX();
    o.setFontItalic(true);
    o.print(QStringLiteral(" Mass"));
    o.setFontItalic(false);
    o.endLine();
    EXPECT_EQ(o.currentX(), 0);
    EXPECT_NEAR(o.currentY(), 1000 + arialLineHeight(10), 0.5);
    o.setFontSize(14);
    o.setCurrentX(500);
    o.print(QStringLiteral("Zorv"));
    ASSERT_TRUE(o.EndDoc().ok);

    const std::vector<PrintedText>& texts = printer.lastJob().pages.at(0).texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[0].top, 1000, 0.5);
    EXPECT_EQ(texts[0].position.x(), 500);
    EXPECT_EQ(texts[0].font.family(), "Arial");
    EXPECT_EQ(QFontInfo(texts[0].font).family(), "Liberation Sans");
    EXPECT_NEAR(afterFirst, 500 + texts[0].width, 0.01);
    EXPECT_NEAR(texts[1].position.x(), afterFirst, 0.01);
    EXPECT_TRUE(texts[1].font.italic());
    EXPECT_FALSE(texts[0].font.italic());
    EXPECT_NEAR(texts[2].top, 1000 + arialLineHeight(10), 0.5);
    EXPECT_DOUBLE_EQ(texts[2].font.pointSizeF(), 14);
}

TEST_F(LinePrinting, LineHeightsFollowTheCurrentFont)
{
    for (double points : {10.0, 12.0, 14.0}) {
        out().setFontSize(points);
        EXPECT_NEAR(out().lineHeight(), arialLineHeight(points), 0.5) << points;
    }
}

TEST_F(LinePrinting, TabStopsMoveToFixedColumnsOrOneBlankOn)
{
    LinePrinter& o = out();
    EXPECT_DOUBLE_EQ(o.columnWidth(), 86);
    o.setCurrentX(500);
    o.tab(50);
    EXPECT_DOUBLE_EQ(o.currentX(), 49 * 86);
    o.tab(1);  // already past column 1
    const double blank = o.textWidth(QStringLiteral(" "));
    EXPECT_GT(blank, 0);
    EXPECT_DOUBLE_EQ(o.currentX(), 49 * 86 + blank);
    o.setCurrentX(49 * 86);
    o.tab(50);  // exactly at the column's start: it is passed
    EXPECT_DOUBLE_EQ(o.currentX(), 49 * 86 + blank);
    o.setFontSize(12);
    o.tab(60);
    EXPECT_NEAR(o.currentX(), 59 * 12 * 20 * 0.43, 1e-9);
}

// The line that would reach below the printable area goes whole to the top of the next page.
TEST_F(LinePrinting, ALineBelowThePrintableAreaStartsANewPage)
{
    printer.setPageSizeTwips({11906, 2000});
    LinePrinter& o = out();
    o.setPageTop(1000);
    o.setCurrentY(1000);
    for (int line = 1; line <= 6; ++line) {
        o.setCurrentX(500);
        o.print(QStringLiteral("line %1").arg(line));
        o.tab(40);
        o.print(QStringLiteral("value %1").arg(line));
        o.endLine();
    }
    ASSERT_TRUE(o.EndDoc().ok);
    const PrintJob& job = printer.lastJob();
    // 1000 twips of room take four lines of 223.4 twips; the fifth would end at 2117.
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].text(), "line 1value 1\nline 2value 2\nline 3value 3\nline 4value 4");
    EXPECT_EQ(job.pages[1].text(), "line 5value 5\nline 6value 6");
    for (const PrintedText& t : job.pages[1].texts)
        EXPECT_LT(t.top + arialLineHeight(10), 2000) << t.text.toStdString();
    EXPECT_NEAR(job.pages[1].texts.at(0).top, 1000, 0.5);
    EXPECT_EQ(job.pages[1].texts.at(0).position.x(), 500);
}

TEST_F(LinePrinting, AJobStartsWithItsFirstOutputAndEndsOnce)
{
    {
        LinePrinter o(printer, QStringLiteral("empty"));
        o.setCurrentY(1000);
        EXPECT_TRUE(printer.jobs().empty());  // setting the position prints nothing
        const PrintOutcome outcome = o.EndDoc();
        EXPECT_TRUE(outcome.ok);
    }
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_TRUE(printer.lastJob().ended);
    EXPECT_EQ(printer.lastJob().pages.size(), 1u);
    {
        LinePrinter o(printer, QStringLiteral("abandoned"));
        o.print(QStringLiteral("left open"));
    }
    ASSERT_EQ(printer.jobs().size(), 2u);
    EXPECT_TRUE(printer.lastJob().ended);  // the destructor ended it
    EXPECT_EQ(printer.lastJob().name, "abandoned");
}

TEST_F(LinePrinting, APrinterThatCannotStartPrintsNothingAndSaysWhy)
{
    printer.failWith(QStringLiteral("No printer is installed."));
    LinePrinter& o = out();
    o.print(QStringLiteral("lost"));
    o.endLine();
    EXPECT_FALSE(o.NewPage());
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(o.job(), nullptr);
    const PrintOutcome outcome = o.EndDoc();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "No printer is installed.");
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_TRUE(printer.lastJob().failed);
    EXPECT_TRUE(printer.lastJob().pages.empty());
}

TEST_F(LinePrinting, APrinterFailingAtAPageBreakKeepsThePagesBeforeAndSaysWhy)
{
    printer.failAtPage(2, QStringLiteral("The printer went off line."));
    LinePrinter& o = out();
    o.print(QStringLiteral("first page"));
    EXPECT_FALSE(o.NewPage());
    o.print(QStringLiteral("second page"));
    EXPECT_FALSE(o.ok());
    const PrintOutcome outcome = o.EndDoc();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "The printer went off line.");
    ASSERT_EQ(printer.lastJob().pages.size(), 1u);
    EXPECT_EQ(printer.lastJob().pages[0].text(), "first page");

    printer.failAtPage(0);
    LinePrinter again(printer, QStringLiteral("again"));
    again.print(QStringLiteral("one"));
    EXPECT_TRUE(again.NewPage());
    EXPECT_TRUE(again.EndDoc().ok);  // the next job prints whole
    EXPECT_EQ(printer.lastJob().pages.size(), 2u);
}

}  // namespace
}  // namespace zorv
