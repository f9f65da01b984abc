#pragma once
// Shared by the print tests: a computed simulation of the fixture state, and the operation log
// of a recorded print job, one row per text, image and page, readable in a golden comparison.

#include <QLocale>
#include <QString>
#include <cmath>

#include "PrintedSimulation.h"
#include "platform/Fonts.h"
#include "support/ProgramFixture.h"
#include "support/RecordingPrinter.h"

namespace zorv::testing {

// Atrazine in a loam, computed, with the texts a user would have entered.
inline void computeFixtureSimulation(SimulationState& st)
{
    ASSERT_TRUE(SetUpPrintedSimulation(st));
}

// A job as rows: "page N" before each page's items; a text as its line top, its left edge, its
// font size and style (i italic, u underlined) and the text in quotes; an image as its place.
// Positions are whole twips from the top-left corner of the printable area.
inline QString operationLog(const PrintJob& job)
{
    QString log;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        log += QStringLiteral("page %1\n").arg(p + 1);
        for (const PrintedText& t : job.pages[p].texts) {
            QString style;
            if (t.font.italic())
                style += u'i';
            if (t.font.underline())
                style += u'u';
            log += QStringLiteral("%1 %2 %3%4 \"%5\"\n")
                       .arg(std::lround(t.top))
                       .arg(std::lround(t.position.x()))
                       .arg(t.font.pointSizeF())
                       .arg(style.isEmpty() ? QString() : QStringLiteral(" ") + style)
                       .arg(t.text);
        }
        for (const PrintedImage& image : job.pages[p].images)
            log += QStringLiteral("image %1 %2 %3x%4\n")
                       .arg(std::lround(image.target.top()))
                       .arg(std::lround(image.target.left()))
                       .arg(std::lround(image.target.width()))
                       .arg(std::lround(image.target.height()));
    }
    if (job.ended)
        log += QStringLiteral("end\n");
    return log;
}

// Runs the test in a fixed locale, so that dates and times read the same everywhere.
class PrintFixture : public ProgramFixture {
protected:
    PrintFixture()
    {
        InstallFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    ~PrintFixture() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace zorv::testing
