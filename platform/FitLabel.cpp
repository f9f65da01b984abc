#include "platform/FitLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/LineBreaks.h"
#include "platform/Twips.h"

namespace zorv {

namespace {

QTextOption wrapWithinWords(Qt::Alignment alignment)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays the text out in lines of the given width; returns the height taken.
qreal layOut(QTextLayout& layout, int width)
{
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QRect wordWrappedRect(const QFont& font, Qt::Alignment alignment, const QString& text, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1 << 20), int(alignment) | Qt::TextWordWrap, text);
}

}  // namespace

FitLabel::FitLabel(const char* name, QWidget* parent, const QFont& font, Qt::Alignment alignment, int left,
                   int top, int width, int height)
    : QLabel(parent), designFont_(font)
{
    setObjectName(QString::fromLatin1(name));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(alignment);
    setFont(font);
    setTwipsGeometry(this, left, top, width, height);
    designHeight_ = this->height();
}

void FitLabel::growFirst(int heightLimit)
{
    growthLimit_ = qMax(heightLimit, designHeight_);
}

QString FitLabel::displayText(const QString& caption)
{
    return OneLfPerLineBreak(caption);
}

int FitLabel::wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(wrapWithinWords(Qt::AlignLeft));
    return static_cast<int>(std::ceil(layOut(layout, width)));
}

void FitLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(displayText(caption));
    fit();
}

bool FitLabel::fitsIn(const QFont& f, const QSize& box) const
{
    if (growthLimit_ > 0)
        return wrappedHeight(f, text(), box.width()) <= box.height();
    const QRect needed = wordWrappedRect(f, alignment(), text(), box.width());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

bool FitLabel::showsWholeText() const
{
    return fitsIn(font(), contentsRect().size());
}

void FitLabel::fit()
{
    const int margins = height() - contentsRect().height();
    if (height() != designHeight_)
        resize(width(), designHeight_);
    // Growing first, the text may take the whole growth height before the font steps down.
    const QSize box(contentsRect().width(), (growthLimit_ > 0 ? growthLimit_ : designHeight_) - margins);
    QFont f = designFont_;
    for (qreal points = designFont_.pointSizeF(); points >= SmallestPointSize - 1e-9; points -= 0.25) {
        f.setPointSizeF(points);
        if (fitsIn(f, box))
            break;
    }
    setFont(f);
    if (growthLimit_ > 0) {
        const int needed = wrappedHeight(f, text(), box.width()) + margins;
        resize(width(), qBound(designHeight_, needed, growthLimit_));
    } else if (!fitsIn(f, box)) {
        // Even the smallest size needs more lines than the box holds: the box grows downwards.
        resize(width(), wordWrappedRect(f, alignment(), text(), box.width()).height() + margins);
    }
}

void FitLabel::paintEvent(QPaintEvent* event)
{
    if (growthLimit_ == 0) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel wraps at blanks only; a word wider than the box is broken here.
    QPainter painter(this);
    const QRect area = contentsRect();
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapWithinWords(alignment()));
    const qreal height = layOut(layout, area.width());
    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += qMax<qreal>(0, (area.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += qMax<qreal>(0, area.height() - height);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

void FitLabel::setTransparent(bool transparent)
{
    setAutoFillBackground(!transparent);
}

}  // namespace zorv
