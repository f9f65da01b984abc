#include "platform/RuntimeFiles.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QStringList>

namespace zorv {

QString findRuntimeFile(const QString& base, const QString& relativePath)
{
    QString normalised = relativePath;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString plain = base;
    for (const QString& part : parts)
        plain += QLatin1Char('/') + part;

    QString current = base;
    for (const QString& part : parts) {
        const QString exact = current + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return plain;
        current += QLatin1Char('/') + *match;
    }
    return current;
}

}  // namespace zorv
