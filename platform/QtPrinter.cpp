#include "platform/QtPrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/SaveFolder.h"
#include "platform/SystemError.h"

namespace zorv {

// The PDF file of a job, written through POSIX calls. The PDF writer does not look at what its
// device's writes return, and a file it opens itself loses the error of its buffered writes, so a
// full disk would leave an empty or cut file behind a painter that ended well. This device keeps
// the first error, counts the bytes that reached the file, and syncs the file at the end. The
// descriptor is the job's temporary's, which closes it.
class QtPrinter::PdfFile : public QIODevice {
public:
    explicit PdfFile(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    // The error number of the first write or sync that failed; 0 while none has.
    int error() const { return error_; }

    // Writes what is buffered and syncs the file to the disk; false (error() set) when any of it
    // failed or the file on the disk is not as long as what was written.
    bool finish()
    {
        if (fd_ < 0)
            return error_ == 0;
        flushBuffer();
        if (error_ == 0 && ::fsync(fd_) != 0)
            error_ = errno;
        struct stat info {};
        const bool measured = ::fstat(fd_, &info) == 0;
        fd_ = -1;
        QIODevice::close();
        if (error_ == 0 && (!measured || info.st_size != written_ || written_ == 0))
            error_ = EIO;
        return error_ == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_ != 0 || fd_ < 0)
            return -1;
        buffer_.append(data, size);
        if (buffer_.size() >= BufferSize)
            flushBuffer();
        return error_ == 0 ? size : -1;
    }

private:
    static constexpr qsizetype BufferSize = 64 * 1024;

    void flushBuffer()
    {
        const char* data = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0 && error_ == 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
            if (n < 0) {
                if (errno != EINTR)
                    error_ = errno;
                continue;
            }
            data += n;
            left -= n;
            written_ += n;
        }
        buffer_.clear();
    }

    int fd_ = -1;
    int error_ = 0;
    qint64 written_ = 0;
    QByteArray buffer_;
};

QtPrinter::QtPrinter(QString programFolder, Clock clock)
    : programFolder_(std::move(programFolder)), clock_(std::move(clock))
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

namespace {

// Whether name is that of a printout: "Zorv print <yyyy-MM-dd hh-mm-ss>.pdf", with " (n)" after
// the time for the further printouts of the same second.
bool isPrintoutName(std::string_view name)
{
    static const QRegularExpression printout(QStringLiteral(
        "^Zorv print [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}( \\([0-9]+\\))?\\.pdf$"));
    return printout.match(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))).hasMatch();
}

}  // namespace

QString QtPrinter::pdfName(int n) const
{
    return n == 1 ? pdfStem_ + QStringLiteral(".pdf") : pdfStem_ + QStringLiteral(" (%1).pdf").arg(n);
}

QString QtPrinter::pdfPathOf(int n) const
{
    return pdfFolder_ + u'/' + pdfName(n);
}

bool QtPrinter::createPdfFile()
{
    pdfFolder_ = SaveFolder(programFolder_);
    pdfStem_ = QStringLiteral("Zorv print ") + clock_().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    const auto cannotCreate = [this](int n, int error) {
        error_ = QStringLiteral("The PDF file %1 cannot be created: %2.")
                     .arg(QDir::toNativeSeparators(pdfPathOf(n)), FileErrorReason(error));
        temporary_.reset();
        return false;
    };
    temporary_ = std::make_unique<SaveTemporary>();
    if (const int error = temporary_->openFolder(pdfFolder_))
        return cannotCreate(1, error);
    temporary_->removeStale(isPrintoutName);
    for (int n = 1; n < 1000; ++n) {
        // A name that a file has is passed over, so an earlier printout is never overwritten.
        const QByteArray name = QFile::encodeName(pdfName(n));
        struct stat existing {};
        if (::fstatat(temporary_->folder(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return cannotCreate(n, errno);
        if (const int error = temporary_->create(name))
            return cannotCreate(n, error);
        pdfNumber_ = n;
        pdfPath_ = pdfPathOf(n);
        pdfFile_ = std::make_unique<PdfFile>(temporary_->fd());
        return true;
    }
    error_ = QStringLiteral("No free PDF file name in %1.").arg(QDir::toNativeSeparators(pdfFolder_));
    temporary_.reset();
    return false;
}

bool QtPrinter::begin(const QString& jobName)
{
    discardJob();
    started_ = true;

    if (!hasDefaultPrinter())
        return beginPdf(jobName);

    printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer_->setDocName(jobName);
    device_ = printer_.get();
    resolution_ = printer_->resolution();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        error_ = QStringLiteral("The printer %1 cannot be opened.").arg(printer_->printerName());
        painter_.reset();
        return false;
    }
    return true;
}

bool QtPrinter::beginPdf(const QString& jobName)
{
    if (!createPdfFile())
        return false;

    // The paper, margins, resolution and creator of a PDF printer of this desktop, so that the
    // file has the pages a printer would print.
    QPrinter model(QPrinter::HighResolution);
    model.setOutputFormat(QPrinter::PdfFormat);
    pdf_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdf_->setPageLayout(model.pageLayout());
    pdf_->setResolution(model.resolution());
    pdf_->setCreator(model.creator());
    pdf_->setTitle(jobName);
    device_ = pdf_.get();
    resolution_ = pdf_->resolution();

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(pdf_.get())) {
        error_ = QStringLiteral("The PDF file %1 cannot be written.").arg(QDir::toNativeSeparators(pdfPath_));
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
    if (pdfFile_ && pdfFile_->error() != 0) {
        // The file stopped taking bytes: the job has failed already.
        if (error_.isEmpty())
            error_ = QStringLiteral("The PDF file %1 cannot be written: %2.")
                         .arg(QDir::toNativeSeparators(pdfPath_), FileErrorReason(pdfFile_->error()));
        return false;
    }
    if (device_->newPage() && !(printer_ && printer_->printerState() == QPrinter::Error))
        return true;
    if (error_.isEmpty())
        error_ = QStringLiteral("The printer cannot start a new page.");
    return false;
}

bool QtPrinter::finishPdf(bool painted)
{
    const auto failed = [this](int error) {
        if (error_.isEmpty())
            error_ = QStringLiteral("The PDF file %1 cannot be written: %2.")
                         .arg(QDir::toNativeSeparators(pdfPath_), FileErrorReason(error));
        return false;
    };
    if (!pdfFile_->finish())
        return failed(pdfFile_->error());
    if (!painted)
        return true;
    int error = 0;
    QByteArray name;
    for (int attempt = 1;; ++attempt) {
        // The name may have been taken during the job, by a printout of another run of the program.
        for (int n = pdfNumber_; n < 1000; ++n) {
            name = QFile::encodeName(pdfName(n));
            error = temporary_->commit(name, false);
            if (error != EEXIST) {
                pdfPath_ = pdfPathOf(n);
                break;
            }
        }
        // The temporary may have been taken before its rename, by a clean-up (of another machine
        // on a network folder) that found it stale: the printout's bytes are still at hand, in the
        // file its descriptor holds, and go to a new temporary, as a save starts again.
        if (error != ENOENT || attempt == SaveAttempts || !temporary_->wasTaken())
            break;
        if (const int renewError = temporary_->renew(QFile::encodeName(pdfName(pdfNumber_)))) {
            error = renewError;
            break;
        }
    }
    if (error != 0)
        return failed(error);
    if (const int closeError = temporary_->close()) {
        ::unlinkat(temporary_->folder(), name.constData(), 0);
        return failed(closeError);
    }
    return true;
}

PrintOutcome QtPrinter::end()
{
    PrintOutcome outcome;
    if (!started_) {
        outcome.error = QStringLiteral("No print job was started.");
        return outcome;
    }
    bool ended = false;
    if (painter_ && painter_->isActive())
        ended = painter_->end();
    painter_.reset();
    if (printer_ && printer_->printerState() == QPrinter::Error)
        ended = false;
    // The file is checked whether or not the painter ended well: its error is the better reason.
    if (pdfFile_ && !finishPdf(ended))
        ended = false;
    if (error_.isEmpty() && !ended)
        error_ = pdfPath_.isEmpty() ? QStringLiteral("The printer reported an error.")
                                    : QStringLiteral("The PDF file %1 cannot be written.")
                                          .arg(QDir::toNativeSeparators(pdfPath_));
    outcome.ok = error_.isEmpty();
    outcome.error = error_;
    outcome.pdfPath = outcome.ok ? pdfPath_ : QString();
    // A half-written or empty file is no printout: its temporary goes.
    discardJob();
    return outcome;
}

void QtPrinter::discardJob()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    pdf_.reset();
    pdfFile_.reset();
    temporary_.reset();
    printer_.reset();
    device_ = nullptr;
    resolution_ = 0;
    started_ = false;
    pdfPath_.clear();
    error_.clear();
}

int QtPrinter::resolution() const
{
    return device_ ? resolution_ : 0;
}

QSize QtPrinter::pageSize() const
{
    if (!device_)
        return {};
    return device_->pageLayout().paintRectPixels(resolution_).size();
}

}  // namespace zorv
