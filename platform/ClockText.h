#pragma once
// The current date and time as text in the user's formats: the short date format and the time
// format with seconds (without a time zone).

#include <QDateTime>
#include <QString>

namespace zorv {

QString ShortDateText(const QDate& date);
QString TimeText(const QTime& time);

}  // namespace zorv
