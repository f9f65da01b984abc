#include "platform/Fonts.h"

#include <QFont>
#include <QString>

namespace zorv {

QFont SansSerifFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void InstallFontSubstitutions()
{
    const QString liberation = QStringLiteral("Liberation Sans");
    for (const char* family : {"MS Sans Serif", "Arial"}) {
        const QString name = QString::fromLatin1(family);
        QFont::removeSubstitutions(name);
        QFont::insertSubstitution(name, liberation);
    }
}

}  // namespace zorv
