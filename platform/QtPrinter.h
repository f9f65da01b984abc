#pragma once
// The printer of a real desktop: jobs go to the default printer; where no printer is installed,
// each job is written to a new PDF file in a given folder and the outcome says where.
//
// A job succeeds only when its output is known to be complete: the painter ended without error
// and the printer is not in its error state; for a PDF file, moreover, every byte reached the
// file, the file was synced to the disk and closed, and it holds as many bytes as were written.
// A PDF file that fails any of these is removed, and the outcome tells why ("the disk is full").

#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/Printer.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace zorv {

class QtPrinter : public Printer {
public:
    using Clock = std::function<QDateTime()>;

    // pdfFolder receives "Zorv print <yyyy-MM-dd hh-mm-ss>.pdf" files when there is no printer;
    // clock gives the time in the name (the system clock when empty).
    explicit QtPrinter(QString pdfFolder, Clock clock = {});
    ~QtPrinter() override;

    bool begin(const QString& jobName) override;
    QPainter* painter() override;
    bool newPage() override;
    PrintOutcome end() override;
    int resolution() const override;
    QSize pageSize() const override;

    // True when a printer is installed and one is the default, so that jobs go to it.
    static bool hasDefaultPrinter();

private:
    class PdfFile;

    // Creates a PDF file under a name that no file has yet; nullptr with error set when it cannot.
    std::unique_ptr<PdfFile> createPdfFile(QString& error) const;
    bool beginPdf(const QString& jobName);
    // Ends the PDF file's job: false with error_ set when the file is not complete on the disk.
    bool finishPdf();
    // Stops a running job without sending it; its PDF file, if any, is removed.
    void discardJob();

    QString pdfFolder_;
    Clock clock_;
    std::unique_ptr<QPrinter> printer_;   // a job on the default printer
    std::unique_ptr<PdfFile> pdfFile_;    // a job to a PDF file: the file ...
    std::unique_ptr<QPdfWriter> pdf_;     // ... and the writer that fills it
    QPagedPaintDevice* device_ = nullptr;  // the one of the two that the job paints on
    std::unique_ptr<QPainter> painter_;
    int resolution_ = 0;
    QString pdfPath_;
    QString error_;
    bool started_ = false;
};

}  // namespace zorv
