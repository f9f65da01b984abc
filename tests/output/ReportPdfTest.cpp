// The report and the diagram, as "Tables and Diagrams" prints them, through Qt's printer into real
// PDF files on A4 and on Letter paper, rendered by poppler: the three pages are there, and every
// word, the last line of the second page and the rightmost column included, lies inside the
// printable area of the paper.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "output/frmPrint.h"
#include "platform/LinePrinter.h"
#include "PrintTestSupport.h"
#include "support/Poppler.h"
#include "support/ToolRun.h"

namespace zorv {
namespace {

using namespace zorv::testing;

// A printer writing one PDF file on a given paper, with Qt's default margins.
class PaperPdfPrinter : public Printer {
public:
    PaperPdfPrinter(QString path, QPageSize::PageSizeId paper) : path_(std::move(path)), paper_(paper) {}

    bool begin(const QString& jobName) override
    {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(path_);
        printer_->setPageSize(QPageSize(paper_));
        printer_->setDocName(jobName);
        painter_ = std::make_unique<QPainter>();
        return painter_->begin(printer_.get());
    }
    QPainter* painter() override { return painter_ && painter_->isActive() ? painter_.get() : nullptr; }
    bool newPage() override { return printer_->newPage(); }
    PrintOutcome end() override
    {
        PrintOutcome outcome;
        outcome.ok = painter_ && painter_->end();
        outcome.pdfPath = path_;
        return outcome;
    }
    int resolution() const override { return printer_->resolution(); }
    QSize pageSize() const override { return printer_->pageLayout().paintRectPixels(printer_->resolution()).size(); }

    // The paper and its printable area, in points.
    QRectF paperPoints() const { return printer_->pageLayout().fullRectPoints(); }
    QRectF printablePoints() const { return printer_->pageLayout().paintRectPoints(); }

private:
    QString path_;
    QPageSize::PageSizeId paper_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

struct Word {
    int page;
    QRectF box;  // points, from the top-left corner of the paper
    QString text;
};

// The words of the PDF with their boxes, as poppler reads them.
std::vector<Word> pdfWords(const QString& pdftotext, const QString& path)
{
    const test::ToolRun run = test::RunTool(pdftotext, {"-bbox", path, "-"});
    EXPECT_TRUE(test::EndedWith(run, 0));
    const QString html = QString::fromUtf8(run.standardOutput);
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

// The box of everything that is not white on the picture.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

class ReportPdf : public PrintFixture, public ::testing::WithParamInterface<QPageSize::PageSizeId> {};

TEST_P(ReportPdf, EveryWordLiesInsideThePrintableArea)
{
    const QString pdftoppm = test::PopplerProgram("pdftoppm");
    const QString pdftotext = test::PopplerProgram("pdftotext");
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << test::kPopplerMissing;
    const QString paperName = GetParam() == QPageSize::A4 ? QStringLiteral("A4") : QStringLiteral("Letter");

    copyRuntimeFile(QStringLiteral("Images/ZorvDiag.wmf"));
    computeFixtureSimulation(prog.st);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PaperPdfPrinter printer(path, GetParam());
    QRectF paper, printable;
    {
        LinePrinter out(printer, QStringLiteral("report"));
        frmPrint& dialog = prog.forms.frmPrint.get();
        dialog.PrintSim(out);
        out.NewPage();
        out.setCurrentY(750);
        dialog.PrintDiag(out);
        ASSERT_TRUE(out.ok());
        ASSERT_NE(out.job(), nullptr);
        paper = printer.paperPoints();
        printable = printer.printablePoints();
        ASSERT_TRUE(out.EndDoc().ok);
    }

    const std::vector<Word> words = pdfWords(pdftotext, path);
    ASSERT_FALSE(words.empty());
    int pages = 0;
    const Word* lastOnPage2 = nullptr;
    const Word* rightmost = nullptr;
    const Word* diagramTitle = nullptr;
    for (const Word& w : words) {
        if (w.page == 3 && w.text == QLatin1String("ZORV"))
            diagramTitle = &w;
        pages = std::max(pages, w.page);
        // Half a point of slack for the boxes poppler rounds.
        EXPECT_TRUE(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
            << paperName.toStdString() << " page " << w.page << ": \"" << w.text.toStdString() << "\" at "
            << w.box.left() << "," << w.box.top() << " - " << w.box.right() << "," << w.box.bottom();
        if (w.page == 2 && (!lastOnPage2 || w.box.bottom() >= lastOnPage2->box.bottom()))
            lastOnPage2 = &w;
        if (w.page < 3 && (!rightmost || w.box.right() > rightmost->box.right()))
            rightmost = &w;
    }
    EXPECT_EQ(pages, 3);
    ASSERT_NE(lastOnPage2, nullptr);
    EXPECT_EQ(lastOnPage2->text, "77.6");  // the last item of the "Overall" line
    ASSERT_NE(rightmost, nullptr);
    // The rightmost column holds the microgram-per-gram concentrations, from tab 116.
    EXPECT_NEAR(rightmost->box.left(), printable.left() + 115 * 86 / 20.0, 1.0) << rightmost->text.toStdString();

    // The diagram 750 twips (37.5 points) down the printable area, its title in its top-left corner.
    ASSERT_NE(diagramTitle, nullptr);
    EXPECT_GT(diagramTitle->box.top(), printable.top() + 37.5);
    EXPECT_LT(diagramTitle->box.bottom(), printable.top() + 37.5 + 1215 / 20.0);

    // The pages as pictures, for a look, and their ink inside the printable area.
    const QString shots = QStringLiteral(ZORV_BINARY_DIR "/screenshots/report");
    QDir().mkpath(shots);
    const QString prefix = shots + QStringLiteral("/report-") + paperName;
    ASSERT_TRUE(test::EndedWith(test::RunTool(pdftoppm, {"-r", "100", "-png", path, prefix}), 0));
    for (int page = 1; page <= 3; ++page) {
        const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
        ASSERT_FALSE(image.isNull()) << page;
        const double pixelsPerPoint = 100.0 / 72.0;
        EXPECT_NEAR(image.width(), paper.width() * pixelsPerPoint, 1.0);
        const QRect ink = inkBox(image);
        EXPECT_FALSE(ink.isEmpty());
        const QRectF area(printable.topLeft() * pixelsPerPoint, printable.size() * pixelsPerPoint);
        EXPECT_TRUE(area.toAlignedRect().adjusted(-1, -1, 1, 1).contains(ink))
            << paperName.toStdString() << " page " << page << " ink " << ink.left() << "," << ink.top() << " - "
            << ink.right() << "," << ink.bottom();
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPdf, ::testing::Values(QPageSize::A4, QPageSize::Letter),
                         [](const auto& info) { return info.param == QPageSize::A4 ? "A4" : "Letter"; });

}  // namespace
}  // namespace zorv
