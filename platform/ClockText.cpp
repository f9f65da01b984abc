#include "platform/ClockText.h"

#include <QLocale>
#include <QRegularExpression>

namespace zorv {

QString ShortDateText(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString TimeText(const QTime& time)
{
    // The long time format has the seconds; its time-zone field says nothing about a time of day.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zone);
    return QLocale().toString(time, format.trimmed());
}

}  // namespace zorv
