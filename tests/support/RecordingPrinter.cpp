#include "support/RecordingPrinter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace zorv {

QString PrintedPage::text() const
{
    QString all;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i].position.y() != texts[i - 1].position.y())
            all += u'\n';
        all += texts[i].text;
    }
    return all;
}

const PrintedText* PrintedPage::find(const QString& text) const
{
    for (const PrintedText& t : texts)
        if (t.text.contains(text))
            return &t;
    return nullptr;
}

namespace {

// Takes everything the painter draws at face value (no emulation) and writes it to the page.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(std::vector<PrintJob>& jobs) : QPaintEngine(QPaintEngine::AllFeatures), jobs_(jobs) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF baseline = transform_.map(p);
        const double scale = transform_.m22();
        page().texts.push_back({item.text(), baseline, item.font(), baseline.y() - item.ascent() * scale,
                                item.width() * transform_.m11()});
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF&) override
    {
        page().images.push_back({transform_.mapRect(r), pixmap.size()});
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        page().images.push_back({transform_.mapRect(r), image.size()});
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF&) override
    {
        page().images.push_back({transform_.mapRect(r), pixmap.size()});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++page().shapes; }
    void drawPath(const QPainterPath&) override { ++page().shapes; }
    void drawLines(const QLineF*, int count) override { page().shapes += count; }
    void drawRects(const QRectF*, int count) override { page().shapes += count; }
    void drawEllipse(const QRectF&) override { ++page().shapes; }
    void drawPoints(const QPointF*, int count) override { page().shapes += count; }

private:
    PrintedPage& page() { return jobs_.back().pages.back(); }

    std::vector<PrintJob>& jobs_;
    QTransform transform_;
};

}  // namespace

class RecordingPrinter::Device : public QPaintDevice {
public:
    Device(std::vector<PrintJob>& jobs, QSize size) : engine_(jobs), size_(size) {}
    ~Device() override = default;
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return qRound(size_.width() * 25.4 / 1440.0);
        case PdmHeightMM: return qRound(size_.height() * 25.4 / 1440.0);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    mutable RecordingEngine engine_;
    QSize size_;
};

RecordingPrinter::RecordingPrinter() = default;

RecordingPrinter::~RecordingPrinter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool RecordingPrinter::begin(const QString& jobName)
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    device_.reset();
    PrintJob job;
    job.name = jobName;
    job.failed = !failure_.isEmpty();
    jobs_.push_back(job);
    running_ = true;
    pageFailed_ = false;
    if (job.failed)
        return false;
    jobs_.back().pages.emplace_back();
    device_ = std::make_unique<Device>(jobs_, pageSize_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        ADD_FAILURE() << "the recording device would not paint";
        return false;
    }
    return true;
}

QPainter* RecordingPrinter::painter()
{
    return painter_ && painter_->isActive() ? painter_.get() : nullptr;
}

bool RecordingPrinter::newPage()
{
    if (!painter())
        return false;
    if (failPage_ > 1 && int(jobs_.back().pages.size()) + 1 >= failPage_) {
        pageFailed_ = true;
        return false;
    }
    jobs_.back().pages.emplace_back();
    return true;
}

PrintOutcome RecordingPrinter::end()
{
    PrintOutcome outcome;
    if (!running_) {
        outcome.error = QStringLiteral("No print job was started.");
        return outcome;
    }
    running_ = false;
    jobs_.back().ended = true;
    if (jobs_.back().failed) {
        outcome.error = failure_;
        return outcome;
    }
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    device_.reset();
    if (pageFailed_) {
        outcome.error = pageFailure_;
        return outcome;
    }
    if (!endFailure_.isEmpty()) {
        outcome.error = endFailure_;
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

PrintOutcome RecordingPrinter::printDocument(const QString& jobName, const QTextDocument& document)
{
    const size_t before = jobs_.size();
    PrintOutcome outcome = Printer::printDocument(jobName, document);
    if (jobs_.size() > before)
        jobs_.back().documentText = document.toPlainText();
    return outcome;
}

const PrintJob& RecordingPrinter::lastJob() const
{
    static const PrintJob none;
    if (jobs_.empty()) {
        ADD_FAILURE() << "nothing was printed";
        return none;
    }
    return jobs_.back();
}

}  // namespace zorv
