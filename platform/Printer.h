#pragma once
// The printer as the program's windows use it: a print job that hands out a painter on its
// pages, the geometry of the printable area, and two conveniences built on the job: printing a
// rich-text document (whole or a selection) page by page, and printing a window's image.
//
// A job runs begin() .. painter()/newPage() .. end(). Painter coordinates are device units of
// the printable area, with the origin at its top-left corner; twipsToDevice() converts.
//
//     Printer& printer = desktop.printer();
//     if (printer.begin(QStringLiteral("Zorv report"))) {
//         QPainter& p = *printer.painter();
//         p.drawText(printer.twipsToDevice(500), printer.twipsToDevice(1000), text);
//         printer.newPage();
//         ...
//     }
//     ReportPrintOutcome(desktop, printer.end());

#include <QPointF>
#include <QSize>
#include <QString>

class QPainter;
class QTextDocument;
class QTextCursor;
class QWidget;

namespace zorv {

class Desktop;

// How a job ended. ok is true only when every page reached the printer or the PDF file.
// pdfPath is set when the job went to a PDF file because no printer is installed.
struct PrintOutcome {
    bool ok = false;
    QString pdfPath;
    QString error;  // why the job failed; empty when ok
};

class Printer {
public:
    virtual ~Printer() = default;

    // Starts a job. False when it cannot start; end() then reports the reason.
    virtual bool begin(const QString& jobName) = 0;
    // The painter of the running job's current page; nullptr outside a job or after a failed begin().
    virtual QPainter* painter() = 0;
    // Ends the current page and starts the next one. False when the printer refuses;
    // the job then ends as a failure.
    virtual bool newPage() = 0;
    // Ends the job and sends it. Without a running job it reports a failure.
    virtual PrintOutcome end() = 0;

    // Device units per inch of the running job.
    virtual int resolution() const = 0;
    // The printable area of a page of the running job, in device units.
    virtual QSize pageSize() const = 0;

    int twipsToDevice(double twips) const;
    double deviceToTwips(double deviceUnits) const;

    // Prints a whole document as one job, page by page, in the document's own fonts.
    virtual PrintOutcome printDocument(const QString& jobName, const QTextDocument& document);
    // Prints the cursor's selection when it has one, otherwise the cursor's whole document
    // (a viewer passes its textCursor()).
    PrintOutcome printDocumentOrSelection(const QString& jobName, const QTextCursor& cursor);

    // Inside a job: draws the window as it looks (shown or not) with its top-left corner at the
    // given place in twips, at its screen size in twips (15 twips a pixel at 96 dpi).
    void drawWindowImage(QWidget& window, const QPointF& topLeftTwips);
};

// Tells the user where a job that went to a PDF file was saved, or that printing failed and why.
// A job printed on a printer is not announced.
void ReportPrintOutcome(Desktop& desktop, const PrintOutcome& outcome);

}  // namespace zorv
