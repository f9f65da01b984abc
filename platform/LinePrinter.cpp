#include "platform/LinePrinter.h"

#include <QFontMetricsF>
#include <QPainter>


namespace zorv {

LinePrinter::LinePrinter(Printer& printer, QString jobName) : printer_(printer), jobName_(std::move(jobName))
{
    font_.setPointSizeF(10);
}

LinePrinter::~LinePrinter()
{
    if (started_)
        printer_.end();
}

void LinePrinter::setFontName(const QString& family)
{
    font_.setFamily(family);
}

void LinePrinter::setFontSize(double points)
{
    font_.setPointSizeF(points);
}

void LinePrinter::setFontItalic(bool on)
{
    font_.setItalic(on);
}

void LinePrinter::setFontUnderline(bool on)
{
    font_.setUnderline(on);
}

bool LinePrinter::ensureStarted()
{
    if (failed_)
        return false;
    if (started_)
        return true;
    started_ = true;
    if (!printer_.begin(jobName_) || printer_.painter() == nullptr) {
        failed_ = true;
        return false;
    }
    pages_ = 1;
    return true;
}

QPainter* LinePrinter::painter()
{
    if (!ensureStarted())
        return nullptr;
    QPainter* p = printer_.painter();
    if (p == nullptr)
        failed_ = true;
    return p;
}

double LinePrinter::toDevice(double twips) const
{
    return twips * printer_.resolution() / 1440.0;
}

double LinePrinter::toTwips(double deviceUnits) const
{
    return printer_.deviceToTwips(deviceUnits);
}

double LinePrinter::lineHeight()
{
    QPainter* p = painter();
    if (p == nullptr)
        return font_.pointSizeF() * 20.0;
    const QFontMetricsF metrics(font_, p->device());
    return toTwips(metrics.ascent() + metrics.descent());
}

double LinePrinter::columnWidth() const
{
    return font_.pointSizeF() * 20.0 * 0.43;
}

double LinePrinter::textWidth(const QString& text)
{
    QPainter* p = painter();
    if (p == nullptr)
        return 0;
    return toTwips(QFontMetricsF(font_, p->device()).horizontalAdvance(text));
}

void LinePrinter::print(const QString& text)
{
    QPainter* p = painter();
    if (p == nullptr)
        return;
    const QFontMetricsF metrics(font_, p->device());
    const double height = toTwips(metrics.ascent() + metrics.descent());
    // The first text of a line decides whether the line still fits on this page.
    if (!lineHasText_ && y_ > pageTop_ && y_ + height > toTwips(printer_.pageSize().height())) {
        const double x = x_;
        if (!NewPage())
            return;
        y_ = pageTop_;
        x_ = x;
        p = painter();
        if (p == nullptr)
            return;
    }
    p->setFont(font_);
    p->setPen(Qt::black);
    p->drawText(QPointF(toDevice(x_), toDevice(y_) + metrics.ascent()), text);
    x_ += toTwips(metrics.horizontalAdvance(text));
    lineHasText_ = true;
}

void LinePrinter::tab(int column)
{
    const double start = (column - 1) * columnWidth();
    if (x_ < start)
        x_ = start;
    else
        x_ += textWidth(QStringLiteral(" "));
}

void LinePrinter::endLine()
{
    y_ += lineHeight();
    x_ = 0;
    lineHasText_ = false;
}

Printer* LinePrinter::job()
{
    return painter() != nullptr ? &printer_ : nullptr;
}

bool LinePrinter::NewPage()
{
    if (!ensureStarted())
        return false;
    if (!printer_.newPage()) {
        failed_ = true;
        return false;
    }
    ++pages_;
    x_ = 0;
    y_ = 0;
    lineHasText_ = false;
    return true;
}

PrintOutcome LinePrinter::EndDoc()
{
    if (!started_)
        ensureStarted();
    started_ = false;
    const PrintOutcome outcome = printer_.end();
    failed_ = false;
    pages_ = 0;
    x_ = 0;
    y_ = 0;
    lineHasText_ = false;
    return outcome;
}

}  // namespace zorv
