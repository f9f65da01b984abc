// Clock readings as text: the locale's short date and its time with seconds, no zone name.

#include <gtest/gtest.h>

#include "platform/ClockText.h"

namespace zorv {
namespace {

TEST(ClockText, ShortDateAndTimeWithSecondsWithoutZone)
{
    const QDateTime when(QDate(2026, 12, 6), QTime(21, 3, 4));
    const struct {
        QLocale locale;
        const char* date;
        const char* time;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/6/26", "9:03:04 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "06.12.26", "21:03:04"},
        {QLocale::c(), "6 Dec 2026", "21:03:04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DateText(when, c.locale), c.date);
        EXPECT_EQ(TimeText(when, c.locale), c.time);
    }
}

}  // namespace
}  // namespace zorv
