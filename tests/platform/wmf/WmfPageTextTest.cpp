// Texts on a page: a PDF page writes a text of any size, under any transform, as text in its
// font, so the picture's texts reach it as text and are charged as that; a picture the window
// draws is drawn on its page too.

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WmfTestSupport.h"
#include "support/Poppler.h"
#include "support/ToolRun.h"

namespace zorv::testing {
namespace {

// A font of the given height (in units, negative: the character's) and escapement.
WmfRecord arialFont(int height, int escapement = 0)
{
    return {0x02FB, {std::uint16_t(height), 0, std::uint16_t(escapement), 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}};
}

// A text record of an even number of Latin-1 characters at (x, y).
WmfRecord textAt(const char* text, int x, int y)
{
    const QByteArray bytes(text);
    WmfRecord r{0x0521, {std::uint16_t(bytes.size())}};
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        r.params.push_back(std::uint16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
    r.params.push_back(std::uint16_t(y));
    r.params.push_back(std::uint16_t(x));
    return r;
}

// What pdftotext reads of a PDF file's bytes; empty where it failed.
QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    const test::ToolRun run = test::RunTool(test::PopplerProgram("pdftotext"), {path, QStringLiteral("-")});
    const ::testing::AssertionResult ended = test::EndedWith(run, 0);
    EXPECT_TRUE(ended);
    return ended ? QString::fromUtf8(run.standardOutput) : QString();
}

struct PageText {
    const char* name;
    std::vector<WmfRecord> records;  // in the Diagram's frame, the window the frame unless set
    const char* word;                // a word of the texts
};
void PrintTo(const PageText& c, std::ostream* os) { *os << c.name; }

std::vector<WmfRecord> repeated(std::vector<WmfRecord> head, int n, const WmfRecord& r)
{
    head.insert(head.end(), std::size_t(n), r);
    return head;
}

const PageText kPageTexts[] = {
    // A font 50 px high in the window, 625 px on the page at 1200 dpi; 150 lines of 20 characters
    // over one another: cached glyphs in the window, and on the page outlines of its 3,000
    // characters would be more work than a picture may ask.
    {"large_over_one_another", repeated({arialFont(-750), select(0)}, 150, textAt("Zorv@@@@@@@@@@@@@@@@", 300, 3000)),
     "Zorv"},
    // Under a window of 9000 x 900 units: its glyphs seven times as high as they are wide.
    {"stretched", {{0x020C, {900, 9000}}, arialFont(-60), select(0), textAt("Stretched ", 300, 450)}, "Stretched"},
    // Turned a quarter, upwards, 60 px high in the window.
    {"turned", {arialFont(-900, 900), select(0), textAt("Turned", 2000, 5000)}, "Turned"},
};

class WmfPageText : public ::testing::TestWithParam<PageText> {};

TEST_P(WmfPageText, APictureTheWindowDrawsIsDrawnOnItsPageAsText)
{
    const PageText& c = GetParam();
    if (test::PopplerProgram("pdftotext").isEmpty())
        GTEST_SKIP() << test::kPopplerMissing;
    const QByteArray data = placeableWmf(c.records, DiagramWidth, DiagramHeight);
    const DrawOutcome screen = drawOn(data);
    ASSERT_TRUE(screen.drawn) << screen.why.toStdString();

    WmfPicture picture;
    ASSERT_TRUE(ReadWmf(data, picture, kUntimed).ok);
    QBuffer buffer;
    // The window's pixels on a page, as the print draws them.
    drawOnPage(buffer, QSize(600, 439), [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF place(0, 0, 600, 439);
        const WmfReadResult drawable = picture.drawableOn(p, place, kUntimed);
        ASSERT_TRUE(drawable.ok) << drawable.error.toStdString();
        EXPECT_LE(picture.drawingWork(p, place, kUntimed), WmfPicture::MaxDrawingWork);
        EXPECT_TRUE(picture.paint(p, place, kUntimed));
    });
    EXPECT_TRUE(pdfText(buffer.data()).contains(QString::fromLatin1(c.word))) << pdfText(buffer.data()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Transforms, WmfPageText, ::testing::ValuesIn(kPageTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorv::testing
