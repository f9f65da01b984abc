#pragma once
// A printer for tests: it prints onto pages kept in memory and records every text drawn (its
// text, baseline position and font), every image and the page breaks. Its device units are
// twips (1440 to the inch), so positions read back as the twips the printing code asked for.
// It can be told to fail, as a printer that is missing or off line does, or as a PDF file on a
// full disk that takes every page and is found incomplete at the end.
//
//     RecordingPrinter& printer = desktop.recordingPrinter();
//     ... press Print ...
//     ASSERT_EQ(printer.jobs().size(), 1u);
//     const PrintedPage& first = printer.lastJob().pages.at(0);
//     EXPECT_EQ(first.texts.at(0).text, "Zorv");
//     EXPECT_EQ(first.texts.at(0).position, QPointF(500, 1000));
//     EXPECT_TRUE(first.texts.at(0).font.italic());

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Printer.h"

namespace zorv {

struct PrintedText {
    QString text;
    QPointF position;  // start of the baseline, in twips from the top-left of the printable area
    QFont font;
    double top = 0;    // the top of the text's line (the baseline less the font's ascent), in twips
    double width = 0;  // the text's advance, in twips
};

struct PrintedImage {
    QRectF target;  // in twips
    QSize size;     // of the image drawn, in its own pixels
};

struct PrintedPage {
    std::vector<PrintedText> texts;
    std::vector<PrintedImage> images;
    int shapes = 0;  // lines, rectangles, paths and polygons drawn

    // The texts in drawing order; a text on another baseline than the one before starts a new line.
    QString text() const;
    // The first text item whose text contains the given text; nullptr when there is none.
    const PrintedText* find(const QString& text) const;
};

struct PrintJob {
    QString name;
    bool failed = false;        // begin() refused the job
    bool ended = false;         // end() was called
    QString documentText;       // the plain text handed to printDocument(), when the job printed a document
    std::vector<PrintedPage> pages;
};

class RecordingPrinter : public Printer {
public:
    RecordingPrinter();
    ~RecordingPrinter() override;

    bool begin(const QString& jobName) override;
    QPainter* painter() override;
    bool newPage() override;
    PrintOutcome end() override;
    int resolution() const override { return 1440; }
    QSize pageSize() const override { return pageSize_; }
    PrintOutcome printDocument(const QString& jobName, const QTextDocument& document) override;

    // The printable area; A4 without margins (11906 x 16838 twips) unless set.
    void setPageSizeTwips(const QSize& size) { pageSize_ = size; }
    // From now on every job fails at begin() with this reason; an empty reason lets jobs succeed again.
    void failWith(const QString& reason) { failure_ = reason; }
    // From now on a job's printer refuses to start its page number page (2 or later), and the job
    // ends as a failure with this reason, keeping the pages printed before; 0 lets jobs run again.
    void failAtPage(int page, const QString& reason = QStringLiteral("The printer went off line."))
    {
        failPage_ = page;
        pageFailure_ = reason;
    }

    // From now on a job draws all its pages and then fails at end() with this reason, as a writer
    // whose file did not take the bytes (a full disk); an empty reason lets jobs succeed again.
    void failAtEnd(const QString& reason) { endFailure_ = reason; }

    const std::vector<PrintJob>& jobs() const { return jobs_; }
    // The last job; a test failure when there is none.
    const PrintJob& lastJob() const;
    void clear() { jobs_.clear(); }

private:
    class Device;
    QSize pageSize_{11906, 16838};
    QString failure_;
    int failPage_ = 0;
    QString pageFailure_;
    QString endFailure_;
    bool pageFailed_ = false;
    std::vector<PrintJob> jobs_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<QPainter> painter_;
    bool running_ = false;
};

}  // namespace zorv
