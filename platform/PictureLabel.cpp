#include "platform/PictureLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/LineBreaks.h"

namespace zorv {

namespace {

// The pixel size of a font given in points, at the screen's logical resolution.
int pointsToPixels(double points)
{
    return std::max(1, int(std::lround(points * twipsToPixels(1440) / 72.0)));
}

}  // namespace

QStringList WrapLines(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF m(font);
    QStringList lines;
    for (const QString& paragraph : OneLfPerLineBreak(text).split(u'\n')) {
        if (m.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(u' ');
        for (qsizetype w = 0; w < words.size(); ++w) {
            const QString& word = words.at(w);
            const QString candidate = line.isEmpty() && w == 0 ? word : line + u' ' + word;
            if (m.horizontalAdvance(candidate) <= width || (line.isEmpty() && w == 0 && word.isEmpty())) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty() || w > 0) {
                if (!line.isEmpty())
                    lines << line;
                line.clear();
            }
            // The word starts a line; a word wider than the line is broken between characters.
            QString piece;
            for (const QChar c : word) {
                if (!piece.isEmpty() && m.horizontalAdvance(piece + c) > width) {
                    lines << piece;
                    piece.clear();
                }
                piece += c;
            }
            line = piece;
        }
        lines << line;
    }
    return lines;
}

PictureLabel::PictureLabel(const char* name, QWidget* parent, const TwipsRect& box, const QFont& font,
                           Ground ground, Qt::Alignment horizontal)
    : QWidget(parent), designFont_(font), ground_(ground), align_(horizontal)
{
    setObjectName(QString::fromLatin1(name));
    designFont_.setPixelSize(pointsToPixels(font.pointSizeF()));
    shownFont_ = designFont_;
    setFont(designFont_);
    setTwipsGeometry(this, box);
    designBox_ = geometry();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (ground_ == Ground::White) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }
    fit();
}

void PictureLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    fit();
    update();
}

void PictureLabel::fit()
{
    const double width = designBox_.width();
    const double oneLine = QFontMetricsF(designFont_).lineSpacing();
    const double room = std::max<double>(designBox_.height(), oneLine);
    QFont font = designFont_;
    for (int pixels = designFont_.pixelSize(); pixels >= MinimumPixels; --pixels) {
        font.setPixelSize(pixels);
        const QStringList lines = WrapLines(text_, font, width);
        if (lines.size() * QFontMetricsF(font).lineSpacing() <= room + 0.5 || lines.size() == 1) {
            shownFont_ = font;
            lines_ = lines;
            setGeometry(designBox_);
            return;
        }
    }
    font.setPixelSize(std::min(MinimumPixels, designFont_.pixelSize()));
    shownFont_ = font;
    lines_ = WrapLines(text_, font, width);
    const int needed = int(std::ceil(lines_.size() * QFontMetricsF(font).lineSpacing()));
    setGeometry(designBox_.x(), designBox_.y(), designBox_.width(), std::max(designBox_.height(), needed));
}

void PictureLabel::paintLabel(QPainter& painter) const
{
    if (ground_ == Ground::White)
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    painter.setFont(shownFont_);
    painter.setPen(Qt::black);
    const QFontMetricsF m(shownFont_);
    double y = 0;
    for (const QString& line : lines_) {
        const double w = m.horizontalAdvance(line);
        const double x = (align_ & Qt::AlignHCenter) ? (width() - w) / 2.0 : 0.0;
        painter.drawText(QPointF(x, y + m.ascent()), line);
        y += m.lineSpacing();
    }
}

void PictureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLabel(painter);
}

}  // namespace zorv
