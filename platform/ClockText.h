#pragma once
// The date and the time of a clock reading as the user's desktop writes them: the system's
// short date format and its time format (with seconds, without a time-zone name).

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zorv {

QString DateText(const QDateTime& when, const QLocale& locale = QLocale());
QString TimeText(const QDateTime& when, const QLocale& locale = QLocale());

}  // namespace zorv
