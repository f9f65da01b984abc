#include "platform/QtPrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zorv {

QtPrinter::QtPrinter(QString pdfFolder, Clock clock) : pdfFolder_(std::move(pdfFolder)), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

QtPrinter::~QtPrinter()
{
    discardJob();
}

bool QtPrinter::hasDefaultPrinter()
{
    return !QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinter().isNull();
}

QString QtPrinter::reservePdfFile(QString& error) const
{
    const QString stem = pdfFolder_ + QStringLiteral("/Zorv print ")
                         + clock_().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral(" (%1).pdf").arg(n);
        QFile file(path);
        // NewOnly fails when the file exists, so an earlier printout is never overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists()) {
            error = QStringLiteral("The PDF file %1 cannot be created: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString());
            return {};
        }
    }
    error = QStringLiteral("No free PDF file name in %1.").arg(QDir::toNativeSeparators(pdfFolder_));
    return {};
}

bool QtPrinter::begin(const QString& jobName)
{
    discardJob();
    started_ = true;
    error_.clear();
    pdfPath_.clear();

    if (hasDefaultPrinter()) {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        const QString path = reservePdfFile(error_);
        if (path.isEmpty())
            return false;
        pdfPath_ = path;
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(path);
    }
    printer_->setDocName(jobName);

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        error_ = pdfPath_.isEmpty()
                     ? QStringLiteral("The printer %1 cannot be opened.").arg(printer_->printerName())
                     : QStringLiteral("The PDF file %1 cannot be written.").arg(QDir::toNativeSeparators(pdfPath_));
        painter_.reset();
        return false;
    }
    return true;
}

QPainter* QtPrinter::painter()
{
    return painter_ && painter_->isActive() ? painter_.get() : nullptr;
}

bool QtPrinter::newPage()
{
    if (!painter())
        return false;
    if (printer_->newPage())
        return true;
    if (error_.isEmpty())
        error_ = QStringLiteral("The printer cannot start a new page.");
    return false;
}

PrintOutcome QtPrinter::end()
{
    PrintOutcome outcome;
    outcome.pdfPath = pdfPath_;
    if (!started_) {
        outcome.error = QStringLiteral("No print job was started.");
        return outcome;
    }
    bool ended = false;
    if (painter_ && painter_->isActive())
        ended = painter_->end();
    painter_.reset();
    if (ended && printer_ && printer_->printerState() == QPrinter::Error)
        ended = false;
    if (error_.isEmpty() && !ended)
        error_ = pdfPath_.isEmpty() ? QStringLiteral("The printer reported an error.")
                                    : QStringLiteral("The PDF file %1 cannot be written.")
                                          .arg(QDir::toNativeSeparators(pdfPath_));
    outcome.ok = error_.isEmpty();
    outcome.error = error_;
    if (!outcome.ok && !pdfPath_.isEmpty()) {
        // A half-written or empty file is no printout.
        printer_.reset();
        QFile::remove(pdfPath_);
        outcome.pdfPath.clear();
    }
    printer_.reset();
    started_ = false;
    pdfPath_.clear();
    error_.clear();
    return outcome;
}

void QtPrinter::discardJob()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    printer_.reset();
}

int QtPrinter::resolution() const
{
    return printer_ ? printer_->resolution() : 0;
}

QSize QtPrinter::pageSize() const
{
    if (!printer_)
        return {};
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

}  // namespace zorv
