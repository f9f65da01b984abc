#include "core/DialogParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

QPushButton* DialogButton(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                          int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(SansSerifFont(8.25, true));
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QLabel* DialogLabel(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                    int height, bool centred)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setText(caption);
    setTwipsGeometry(label, left, top, width, height);
    return label;
}

QLineEdit* DialogTextBox(const char* name, const QString& text, QWidget* parent, int left, int top, int width,
                         int height)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(box, left, top, width, height);
    return box;
}

namespace {

QTextOption wrapOption(Qt::Alignment alignment)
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

}  // namespace

WholeTextLabel::WholeTextLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void WholeTextLabel::setGrowthHeight(int height)
{
    designHeight_ = this->height();
    growthHeight_ = qMax(height, designHeight_);
    designPoints_ = font().pointSizeF();
}

int WholeTextLabel::wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(wrapOption(Qt::AlignLeft));
    return static_cast<int>(std::ceil(layOut(layout, width)));
}

int WholeTextLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return wrappedHeight(font(), text(), width - m.left() - m.right()) + m.top() + m.bottom();
}

void WholeTextLabel::showText(const QString& text)
{
    setText(text);
    if (designHeight_ == 0)
        setGrowthHeight(height());
    QFont f = font();
    f.setPointSizeF(designPoints_);
    const int width = contentsRect().width();
    const int extra = height() - contentsRect().height();
    // The design size and height first; more lines next; then smaller type on the tallest label.
    int needed = wrappedHeight(f, text, width) + extra;
    while (needed > growthHeight_ && f.pointSizeF() - 0.25 >= SmallestPoints) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        needed = wrappedHeight(f, text, width) + extra;
    }
    setFont(f);
    resize(this->width(), qBound(designHeight_, needed, growthHeight_));
}

void WholeTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapOption(alignment()));
    const qreal height = layOut(layout, area.width());
    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += qMax<qreal>(0, (area.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += qMax<qreal>(0, area.height() - height);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

}  // namespace zorv
