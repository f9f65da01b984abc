#include "platform/Fonts.h"

#include <QFont>
#include <QString>

namespace zorv {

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
