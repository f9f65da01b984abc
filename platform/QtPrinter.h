#pragma once
// The printer of a real desktop: jobs go to the default printer; where no printer is installed,
// each job is written to a new PDF file in the program's folder, or in the home folder where the
// program's folder cannot be written (SaveFolder), and the outcome says where.
//
// A job succeeds only when its output is known to be complete: the painter ended without error
// and the printer is not in its error state; for a PDF file, moreover, every byte reached the
// file, the file was synced to the disk and closed, and it holds as many bytes as were written.
// A PDF file that fails any of these is removed, and the outcome tells why ("the disk is full").
//
// The PDF file is written as a SaveTemporary beside its name and takes the name only when it is
// complete, so a job that is killed leaves no file of that name; each job first removes the
// temporaries of printouts that earlier jobs left. A temporary that another program's clean-up
// took before its rename is no failure of the job: its bytes, still at hand through its
// descriptor, are written to a new temporary, which takes the name (a few times at most, as a
// save starts again).

#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/Printer.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace zorv {

class SaveTemporary;

class QtPrinter : public Printer {
public:
    using Clock = std::function<QDateTime()>;

    // When there is no printer, each job writes "Zorv print <yyyy-MM-dd hh-mm-ss>.pdf" in
    // SaveFolder(programFolder), asked at the job's start; clock gives the time in the name (the
    // system clock when empty).
    explicit QtPrinter(QString programFolder, Clock clock = {});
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

    // The name of the job's PDF file: n = 1 for the first printout of its second, " (n)" after
    // the time for the further ones.
    QString pdfName(int n) const;
    // The same in the job's PDF folder.
    QString pdfPathOf(int n) const;
    // Starts the temporary of a PDF file under a name that no file has yet; false with error_
    // set when it cannot.
    bool createPdfFile();
    bool beginPdf(const QString& jobName);
    // Ends the PDF file's job; when painted (the painter ended well) and the file is complete on
    // the disk, the file takes its name. False with error_ set when the file is not complete.
    bool finishPdf(bool painted);
    // Lets go of the job's printer, writer and file and forgets its state, as before any job; a
    // job still running is stopped without being sent, and a PDF file that has not taken its name
    // is removed.
    void discardJob();

    QString programFolder_;
    Clock clock_;
    std::unique_ptr<QPrinter> printer_;   // a job on the default printer
    std::unique_ptr<SaveTemporary> temporary_;  // a job to a PDF file: the file on the disk, ...
    std::unique_ptr<PdfFile> pdfFile_;          // ... the device that writes it ...
    std::unique_ptr<QPdfWriter> pdf_;           // ... and the writer that fills it
    QPagedPaintDevice* device_ = nullptr;  // the one of the two that the job paints on
    std::unique_ptr<QPainter> painter_;
    int resolution_ = 0;
    QString pdfFolder_;  // the folder of the running job's PDF file
    QString pdfStem_;    // "Zorv print <time>" of the running job
    int pdfNumber_ = 0;
    QString pdfPath_;  // the name the PDF file is to have
    QString error_;
    bool started_ = false;
};

}  // namespace zorv
