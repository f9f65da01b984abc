#include "platform/TitleBand.h"

#include "platform/Colours.h"
#include "platform/Fonts.h"

namespace zorv {

TitleBand::TitleBand(const char* name, const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setObjectName(QString::fromLatin1(name));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFont(SansSerifFont(9.75, true));
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::WindowText, Qt::white);
    setPalette(p);
    setBackColour(TitleBandColour);
}

void TitleBand::setBackColour(const QColor& colour)
{
    zorv::setBackColour(this, colour);
}

QColor TitleBand::backColour() const
{
    return zorv::backColour(this);
}

}  // namespace zorv
