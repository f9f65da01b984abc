#include "output/frmDiagram.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPushButton>
#include <QShowEvent>

#include "core/DialogParts.h"
#include "core/model/FormatNum.h"
#include "core/HelpViewers.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "platform/ClockText.h"
#include "platform/Fonts.h"
#include "platform/PictureLabel.h"
#include "platform/Printer.h"
#include "platform/Twips.h"

namespace zorv {

namespace {

constexpr int WindowWidth = 9000;
constexpr int WindowHeight = 6585;

using Ground = PictureLabel::Ground;

PictureLabel* label(const char* name, QWidget* parent, TwipsRect box, Ground ground, bool centred,
                    const QFont& font = SansSerifFont(8.25))
{
    return new PictureLabel(name, parent, box, font, ground, centred ? Qt::AlignHCenter : Qt::AlignLeft);
}

QString num(float value)
{
    return QString::fromStdString(FormatNum(value));
}

}  // namespace

frmDiagram::frmDiagram(Program& prog_)
    : Window("frmDiagram"), prog(prog_), drawingClock_([&desktop = prog_.desktop] { return desktop.steadyNow(); })
{
    setFixedTwipsSize(WindowWidth, WindowHeight);
    setFont(SansSerifFont(8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    cmdDiag_OK = DialogButton("cmdDiag_OK", QStringLiteral("O&K"), this, 6120, 6000, 1095, 375);
    cmdDiag_Help = DialogButton("cmdDiag_Help", QStringLiteral("&Help"), this, 7440, 6000, 1095, 375);
    cmdDiag_OK->setDefault(true);

    lblConc[1] = label("lblConc(1)", this, {6600, 900, 1695, 255}, Ground::Clear, true);
    lblConc[2] = label("lblConc(2)", this, {6000, 2265, 1815, 255}, Ground::Clear, true);
    lblConc[3] = label("lblConc(3)", this, {5400, 3390, 1575, 255}, Ground::Clear, true);
    lblConc[4] = label("lblConc(4)", this, {6480, 4440, 1695, 255}, Ground::Clear, true);
    lblConc[5] = label("lblConc(5)", this, {4920, 5130, 1215, 255}, Ground::Clear, true);
    // The identifier label would reach past the window's right edge; it ends there.
    lblSimID = label("lblSimID", this, {5160, 5640, WindowWidth - 5160, 615}, Ground::White, false);
    lblSimID->hide();
    const QFont names = [] {
        QFont f = SansSerifFont(12, true);
        f.setItalic(true);
        return f;
    }();
    Label15 = label("Label15", this, {3360, 480, 2655, 375}, Ground::Clear, false, names);
    Label9 = label("Label9", this, {3000, 120, 2655, 255}, Ground::Clear, false, names);
    lblDate = label("lblDate", this, {5160, 6240, 3735, 255}, Ground::Clear, false);
    lblDate->hide();
    Label5 = label("Label5", this, {2760, 5520, 1815, 255}, Ground::Clear, false);
    Label4 = label("Label4", this, {480, 5160, 2055, 255}, Ground::Clear, true);
    Label3 = label("Label3", this, {1200, 1320, 1575, 255}, Ground::Clear, false);
    Label2 = label("Label2", this, {1200, 2520, 2655, 1815}, Ground::Clear, false);
    Label14 = label("Label14", this, {1560, 120, 1335, 375}, Ground::White, false, SansSerifFont(13.5));
    Label14->setText(QStringLiteral("Chemical:"));
    Label13 = label("Label13", this, {1560, 480, 1815, 375}, Ground::White, false, SansSerifFont(13.5));
    Label13->setText(QStringLiteral("Environment:"));
    Label11 = label("Label11", this, {120, 120, 1215, 495}, Ground::White, true, SansSerifFont(24));
    Label11->setText(QStringLiteral("ZORV"));
    Label10 = label("Label10", this, {120, 720, 1215, 495}, Ground::Clear, true);

    // Only the two buttons take the focus: OK first.
    QWidget::setTabOrder(cmdDiag_OK, cmdDiag_Help);
    cmdDiag_OK->setFocus();

    connect(cmdDiag_OK, &QPushButton::clicked, this, &frmDiagram::cmdDiag_OK_Click);
    connect(cmdDiag_Help, &QPushButton::clicked, this, &frmDiagram::cmdDiag_Help_Click);
}

frmDiagram::~frmDiagram() = default;

void frmDiagram::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    // A picture that cannot be read leaves the window's ground empty behind the labels.
    picture_ = readPicture(prog.runtimeFile(QStringLiteral("\\Images\\ZorvDiag.wmf")));
    groundStale_ = true;
    damagedOnScreen_ = false;
    drawableOnScreen_ = false;
    centreOnScreen(prog.desktop);
    SetForm();
    update();
    prog.setPointer(Pointer::Normal);
}

std::shared_ptr<const WmfPicture> frmDiagram::readPicture(const QString& path)
{
    const WmfPictureFile::Reading read =
        prog.diagramPicture.read(path, WmfPicture::Deadline::after(WmfPicture::ReadingTime, drawingClock_));
    pictureReads_ += read.decoded;
    return read.picture;
}

void frmDiagram::Form_Activate()
{
    Form_Load();
}

void frmDiagram::SetForm()
{
    const SimulationState& st = prog.st;
    const QString cube = QString::fromStdString(st.CubeSign);
    const QString micro = QString::fromStdString(st.MicroSign);
    const QString gramsPerCubicMetre = QStringLiteral(" g/m") + cube;

    Label10->setText(QString::fromStdString(st.AppVersion));
    Label9->setText(QString::fromStdString(st.CurChemName));
    Label15->setText(QString::fromStdString(st.CurEnvName));
    Label3->setText(num(st.GVolatDay) + QStringLiteral(" g/day"));
    Label4->setText(num(st.GLeachDay) + QStringLiteral(" g/day"));
    Label5->setText(num(st.GReactDay) + QStringLiteral(" g/day"));
    for (int k = 1; k <= 5; ++k)
        lblConc[k]->setText(num(st.ConcG[k]) + gramsPerCubicMetre);

    const QChar lf(u'\n');
    Label2->setText(QStringLiteral("Fugacity = ") + num(st.FugacityMicroPa) + u' ' + micro + QStringLiteral("Pa") + lf
                    + lf + QStringLiteral("Mass in System = ") + num(st.ChemMass) + QStringLiteral("  g") + lf + lf
                    + QStringLiteral("Mass in Soil = ") + num(st.BulkAmtG) + QStringLiteral("  g") + lf
                    + QStringLiteral("Conc in Soil = ") + num(st.BulkConcG) + gramsPerCubicMetre + lf
                    + QStringLiteral("Conc in Soil = ") + num(st.DryConcUgG) + u' ' + micro
                    + QStringLiteral("g/g of dry soil"));

    const QDateTime now = prog.desktop.now();
    lblDate->setText(QStringLiteral("Date:  ") + DateText(now) + QStringLiteral("   Time:  ") + TimeText(now));
    lblSimID->setText(QStringLiteral("Simulation ID:  ") + QString::fromStdString(st.SimID) + QStringLiteral("\r\n")
                      + QStringLiteral("Additional Comments:  ") + QString::fromStdString(st.SimComments));
}

void frmDiagram::cmdDiag_OK_Click()
{
    prog.forms.frmDiagram.destroy();
    prog.mainWindow().cmdCalcs->setFocus();
}

void frmDiagram::cmdDiag_Help_Click()
{
    prog.st.HelpKey = "DIAG";
    ShowHelp(prog, HelpViewer::Small);
    // Coming back from its help window activates the diagram again.
    if (!isHidden())
        Form_Activate();
}

bool frmDiagram::hasPicture() const
{
    return picture_ && !picture_->isNull();
}

void frmDiagram::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    // Shown by the program (not given back by the window system): an activation.
    if (event->spontaneous())
        return;
    // On screen the print-only labels are hidden and both buttons shown, whatever a print left.
    lblSimID->hide();
    lblDate->hide();
    cmdDiag_OK->show();
    cmdDiag_Help->show();
    cmdDiag_OK->setFocus();
    Form_Activate();
}

QRectF frmDiagram::picturePlace() const
{
    const QSizeF size = picture_->sizeInTwips();
    return QRectF(0, 0, twipsToPixels(int(size.width())), twipsToPixels(int(size.height())));
}

bool frmDiagram::playPicture(QPainter& painter, const WmfPicture::Deadline& deadline)
{
    ++pictureReplays_;
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool drawn = picture_->paint(painter, picturePlace(), deadline);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    return drawn;
}

bool frmDiagram::playPictureOnPage(QPainter& page)
{
    const DrawingClock::time_point start = drawingClock_();
    const WmfPicture::Deadline rehearsed(start + WmfPicture::PageDrawingTime * 3 / 10, drawingClock_);
    const WmfPicture::Deadline printed(start + WmfPicture::PageDrawingTime, drawingClock_);
    // The rehearsal records the drawing on a device of the page's size, with the page's
    // transform and clip, so that what the picture asks of it is what it asks of the page (the
    // page's count is the rehearsal's, kept).
    QPicture rehearsal;
    if (const QPaintDevice* device = page.device())
        rehearsal.setBoundingRect(QRect(0, 0, device->width(), device->height()));
    {
        QPainter recorder(&rehearsal);
        recorder.setRenderHints(page.renderHints());
        recorder.setWorldTransform(page.worldTransform());
        if (page.hasClipping())
            recorder.setClipPath(page.clipPath());
        if (!playPicture(recorder, rehearsed))
            return false;
    }
    if (playPicture(page, printed))
        return true;
    // Given up on the page: what was drawn of it is covered by the ground again.
    page.fillRect(picturePlace(), Qt::white);
    return false;
}

bool frmDiagram::pictureOnScreen()
{
    if (!hasPicture() || damagedOnScreen_)
        return false;
    if (drawableOnScreen_)
        return true;
    // Not drawn on screen since the load step (the window is hidden, or not painted yet): counted
    // as the screen's image of the window would count it, at its pixels and clip, within the
    // screen's drawing time. A picture refused there is taken as damaged, as its play there would.
    const qreal ratio = devicePixelRatioF();
    QImage screen((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    QPainter painter(&screen);
    painter.setClipRegion(groundRegion());
    painter.setRenderHint(QPainter::Antialiasing);
    const WmfPicture::Deadline deadline = WmfPicture::Deadline::after(WmfPicture::ScreenDrawingTime, drawingClock_);
    if (picture_->drawableOn(painter, picturePlace(), deadline).ok)
        drawableOnScreen_ = true;
    else
        damagedOnScreen_ = true;
    return drawableOnScreen_;
}

void frmDiagram::paintClientArea(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    // The page shows what the window shows: a picture the window leaves out is left out here.
    if (pictureOnScreen())
        playPictureOnPage(painter);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden())
            continue;
        painter.save();
        painter.translate(w->pos());
        if (auto* l = qobject_cast<PictureLabel*>(w))
            l->paintLabel(painter);
        else
            painter.drawPixmap(0, 0, w->grab());
        painter.restore();
    }
}

QRegion frmDiagram::groundRegion() const
{
    QRegion region(rect());
    for (QObject* child : children()) {
        const auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isHidden())
            continue;
        const QBrush& ground = w->palette().brush(w->backgroundRole());
        if (w->testAttribute(Qt::WA_OpaquePaintEvent)
            || (w->autoFillBackground() && ground.style() != Qt::NoBrush && ground.isOpaque()))
            region -= w->geometry();
    }
    return region;
}

const QImage& frmDiagram::ground()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QRegion region = groundRegion();
    if (!groundStale_ && ground_.size() == pixels && ground_.devicePixelRatio() == ratio && groundRegion_ == region)
        return ground_;
    ground_ = QImage(pixels, QImage::Format_RGB32);
    ground_.setDevicePixelRatio(ratio);
    ground_.fill(Qt::white);
    groundRegion_ = region;
    groundStale_ = false;
    if (hasPicture() && !damagedOnScreen_) {
        // Clipped as the window paints itself, to the part that its opaque children leave: the
        // picture's pixels are those of the picture played on the window.
        QPainter painter(&ground_);
        painter.setClipRegion(region);
        if (playPicture(painter, WmfPicture::Deadline::after(WmfPicture::ScreenDrawingTime, drawingClock_))) {
            drawableOnScreen_ = true;
        } else {
            // What was drawn of it is dropped, and it is not tried again before the next load.
            damagedOnScreen_ = true;
            painter.end();
            ground_.fill(Qt::white);
        }
    }
    return ground_;
}

void frmDiagram::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), ground());
    }
    Window::paintEvent(event);
}

void frmDiagram::PrintForm(Printer& printer, const QPointF& topLeftTwips)
{
    QPainter* p = printer.painter();
    if (!p)
        return;
    p->save();
    p->translate(printer.twipsToDevice(topLeftTwips.x()), printer.twipsToDevice(topLeftTwips.y()));
    // Window pixels to device units: the window's twips size on paper.
    const double scale = printer.twipsToDevice(pixelsToTwips(1000)) / 1000.0;
    p->scale(scale, scale);
    p->setClipRect(rect());
    paintClientArea(*p);
    p->restore();
}

}  // namespace zorv
