#pragma once
// The printer of a real desktop: jobs go to the default printer; where no printer is installed,
// each job is written to a new PDF file in a given folder and the outcome says where.

#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/Printer.h"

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
    // Reserves a PDF file name that no file has yet; empty with error set when it cannot.
    QString reservePdfFile(QString& error) const;
    void discardJob();

    QString pdfFolder_;
    Clock clock_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfPath_;
    QString error_;
    bool started_ = false;
};

}  // namespace zorv
