#include "platform/FitLabel.h"

#include <QFontMetrics>

#include "platform/LineBreaks.h"
#include "platform/Twips.h"

namespace zorv {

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

QString FitLabel::displayText(const QString& caption)
{
    return OneLfPerLineBreak(caption);
}

void FitLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    setText(displayText(caption));
    fit();
}

bool FitLabel::fitsIn(const QFont& f, const QSize& box) const
{
    const QFontMetrics metrics(f);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), int(alignment()) | Qt::TextWordWrap, text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

bool FitLabel::showsWholeText() const
{
    return fitsIn(font(), contentsRect().size());
}

void FitLabel::fit()
{
    QSize box = contentsRect().size();
    box.setHeight(box.height() - (height() - designHeight_));
    if (height() != designHeight_)
        resize(width(), designHeight_);
    QFont f = designFont_;
    for (qreal points = designFont_.pointSizeF(); points >= SmallestPointSize - 1e-9; points -= 0.25) {
        f.setPointSizeF(points);
        if (fitsIn(f, box))
            break;
    }
    setFont(f);
    if (!fitsIn(f, box)) {
        // Even the smallest size needs more lines than the box holds: the box grows downwards.
        const QFontMetrics metrics(f);
        const int margins = height() - contentsRect().height();
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                                  int(alignment()) | Qt::TextWordWrap, text());
        resize(width(), needed.height() + margins);
    }
}

void FitLabel::setTransparent(bool transparent)
{
    setAutoFillBackground(!transparent);
}

}  // namespace zorv
