#include "platform/ClockText.h"

#include <QLocale>

namespace zorv {

namespace {

// The system's long time format without its time-zone field ("h:mm:ss AP t" -> "h:mm:ss AP").
QString timeFormatWithoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

}  // namespace

QString DateText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat);
}

QString TimeText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

}  // namespace zorv
