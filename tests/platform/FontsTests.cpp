// The fonts the windows and the report name resolve to the metric-compatible Liberation Sans.

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

namespace zorv {
namespace {

TEST(Fonts, MsSansSerifAndArialResolveToLiberationSans)
{
    InstallFontSubstitutions();
    for (const char* family : {"MS Sans Serif", "Arial"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(8.25);
        font.setBold(true);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), "Liberation Sans") << family;
    }
    InstallFontSubstitutions();  // twice is harmless
    const QStringList substitutes = QFont::substitutes("Arial");
    ASSERT_EQ(substitutes.size(), 1);
    EXPECT_EQ(substitutes.first().compare("Liberation Sans", Qt::CaseInsensitive), 0);
}

TEST(Fonts, TheWidestParameterLabelFitsItsColumn)
{
    InstallFontSubstitutions();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    // 2800 twips at 15 twips a pixel.
    EXPECT_LT(QFontMetrics(font).horizontalAdvance("Degradation Rate Constant in Soil") * 15, 2800);
}

}  // namespace
}  // namespace zorv
