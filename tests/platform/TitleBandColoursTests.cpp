// The title band and the back colour of controls.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "platform/Colours.h"
#include "platform/TitleBand.h"

namespace zorv {
namespace {

TEST(TitleBand, WhiteBoldCentredPlainTextOnTheBandColour)
{
    QWidget parent;
    TitleBand band("lblTitle", QStringLiteral("<b>Print Simulation"), &parent);
    EXPECT_EQ(band.objectName(), "lblTitle");
    EXPECT_EQ(band.textFormat(), Qt::PlainText);
    EXPECT_EQ(band.text(), "<b>Print Simulation");
    EXPECT_EQ(band.alignment(), Qt::AlignCenter);
    EXPECT_TRUE(band.font().bold());
    EXPECT_DOUBLE_EQ(band.font().pointSizeF(), 9.75);
    EXPECT_EQ(band.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(band.backColour(), TitleBandColour);
    EXPECT_TRUE(band.autoFillBackground());
}

TEST(TitleBand, TurnsGreyAndBack)
{
    QWidget parent;
    TitleBand band("Label1", QStringLiteral("Chemical Properties"), &parent);
    band.setBackColour(TitleBandGreyColour);
    EXPECT_EQ(band.backColour(), TitleBandGreyColour);
    EXPECT_EQ(band.palette().color(QPalette::Inactive, QPalette::Window), TitleBandGreyColour);
    band.setBackColour(TitleBandColour);
    EXPECT_EQ(band.backColour(), TitleBandColour);
}

TEST(Colours, FixedColoursAreTheBgrCodesOfTheirWindowsColours)
{
    // &H00BBGGRR&
    EXPECT_EQ(TitleBandColour, QColor(0x00, 0x40, 0x40));
    EXPECT_EQ(TitleBandGreyColour, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(ErrorHighlightColour, QColor(0x00, 0xC0, 0xC0));
}

TEST(Colours, BackColourOfBoxesIsTheirFieldAndRestoresToTheWindowBackground)
{
    QWidget parent;
    QLineEdit edit(&parent);
    QComboBox combo(&parent);
    combo.setEditable(true);
    QLabel label(&parent);
    for (QWidget* w : std::initializer_list<QWidget*>{&edit, &combo, &label}) {
        setBackColour(w, ErrorHighlightColour);
        EXPECT_EQ(backColour(w), ErrorHighlightColour) << w->metaObject()->className();
    }
    EXPECT_EQ(edit.palette().color(QPalette::Base), ErrorHighlightColour);
    EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Base), ErrorHighlightColour);
    EXPECT_EQ(label.palette().color(QPalette::Window), ErrorHighlightColour);

    setBackColour(&edit, WindowBackgroundColour());
    setBackColour(&combo, WindowBackgroundColour());
    EXPECT_EQ(backColour(&edit), WindowBackgroundColour());
    EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Base), WindowBackgroundColour());
    EXPECT_NE(WindowBackgroundColour(), ErrorHighlightColour);
}

}  // namespace
}  // namespace zorv
