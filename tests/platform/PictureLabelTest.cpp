// Labels over a picture: a text that fits keeps the design box and font; one that does not is
// wrapped, stepped down and at last given more height, but never cut; line breaks of every kind
// start a line; a clear label lets the picture show, a white one covers it.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "platform/PictureLabel.h"

namespace zorv {
namespace {

QFont namesFont()
{
    QFont f = SansSerifFont(12, true);
    f.setItalic(true);
    return f;
}

// Every character of the text is on a shown line (blanks where a line was wrapped excepted),
// no line is wider than the box and the lines fit the label's height.
void expectWhole(const PictureLabel& label, const QString& text)
{
    const QStringList lines = label.shownLines();
    QString joined = lines.join(QString());
    QString expected = text;
    expected.remove(u' ').remove(u'\r').remove(u'\n');
    joined.remove(u' ');
    EXPECT_EQ(joined, expected);
    const QFontMetricsF m(label.shownFont());
    for (const QString& line : lines)
        EXPECT_LE(m.horizontalAdvance(line), label.width()) << line.toStdString();
    // The room: the label's height, at least one line of the design font.
    const double room = std::max<double>(label.height(), QFontMetricsF(label.designFont()).lineSpacing());
    EXPECT_LE(lines.size() * m.lineSpacing(), room + 0.5);
}

struct FitCase {
    const char* name;
    TwipsRect box;
    QString text;
    bool keepsFont;   // the design font
    bool keepsBox;    // the design box
    int lines;        // shown lines; 0: more than one; -1: any number
};

class LabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFit, WholeTextAndTheRightFontAndBox)
{
    InstallFontSubstitutions();
    const FitCase& c = GetParam();
    QWidget parent;
    PictureLabel label("label", &parent, c.box, namesFont(), PictureLabel::Ground::Clear);
    label.setText(c.text);
    expectWhole(label, c.text);
    EXPECT_EQ(label.shownFont().pixelSize() == label.designFont().pixelSize(), c.keepsFont);
    EXPECT_EQ(label.geometry() == label.designGeometry(), c.keepsBox);
    if (c.lines > 0) {
        EXPECT_EQ(label.shownLines().size(), c.lines);
    } else if (c.lines == 0) {
        EXPECT_GT(label.shownLines().size(), 1);
    }
    EXPECT_GE(label.shownFont().pixelSize(), PictureLabel::MinimumPixels);
}

const FitCase kFitCases[] = {
    {"short_name_keeps_everything", {3360, 480, 2655, 375}, "Agricultural loam", true, true, 1},
    {"one_line_box_lower_than_its_font", {3000, 120, 2655, 255}, "Atrazine", true, true, 1},
    {"prefixed_environment_name_steps_down", {3360, 480, 2655, 375}, "User defined - Default - version 2.00", false,
     true, 0},
    {"long_chemical_name_in_a_one_line_box", {3000, 120, 2655, 255}, "Hexachlorocyclohexane (gamma isomer)", false,
     true, -1},
    {"very_long_text_grows_the_box", {3000, 120, 2655, 255},
     QString("Pentachlorophenol sodium salt hydrate, technical grade ").repeated(4), false, false, 0},
    {"one_word_wider_than_the_box", {3000, 120, 1000, 255}, QString(60, u'W'), false, false, 0},
    {"multi_line_text_wraps_in_its_box", {1200, 2520, 2655, 1815}, "Fugacity = 0.231\n\nMass in System = 1500  g", true,
     true, 4},
};

INSTANTIATE_TEST_SUITE_P(Texts, LabelFit, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelLines, EveryKindOfLineBreakStartsOneLine)
{
    InstallFontSubstitutions();
    const std::pair<QString, QStringList> cases[] = {
        {"a\r\nb", {"a", "b"}}, {"a\n\rb", {"a", "b"}}, {"a\nb", {"a", "b"}},      {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\n", {"a", ""}}, {"", {""}}, {"a b", {"a b"}},
    };
    const QFont font = SansSerifFont(8.25);
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(WrapLines(text, font, 1000), lines) << text.toStdString();
}

TEST(LabelLines, TextKeptExactlyAsSet)
{
    QWidget parent;
    PictureLabel label("label", &parent, {0, 0, 3000, 600}, SansSerifFont(8.25), PictureLabel::Ground::White);
    label.setText("Simulation ID:  x\r\nAdditional Comments:  ");
    EXPECT_EQ(label.text(), "Simulation ID:  x\r\nAdditional Comments:  ");
    EXPECT_EQ(label.shownLines(), (QStringList{"Simulation ID:  x", "Additional Comments:  "}));
}

TEST(LabelGround, ClearLetsThePictureShowWhiteCoversIt)
{
    InstallFontSubstitutions();
    QWidget parent;
    for (const auto ground : {PictureLabel::Ground::Clear, PictureLabel::Ground::White}) {
        PictureLabel label("label", &parent, {0, 0, 1500, 600}, SansSerifFont(8.25), ground,
                           Qt::AlignHCenter);
        label.setText("ab");
        QImage image(label.size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        {
            QPainter p(&image);
            label.paintLabel(p);
        }
        const QRgb corner = image.pixel(image.width() - 2, image.height() - 2);
        EXPECT_EQ(corner, ground == PictureLabel::Ground::Clear ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        // Centred: the ink lies around the middle.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0);
        EXPECT_NEAR((left + right) / 2.0, image.width() / 2.0, 3);
    }
}

}  // namespace
}  // namespace zorv
