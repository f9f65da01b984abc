// The read-only grid, the tab control, the option group and the fitting label of the platform
// layer: sizes in twips as set, the default row height from the font, alignment rules, cells
// never written, controls placed from the tab control's corner, handlers run from code.

#include <QFontMetrics>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <gtest/gtest.h>

#include "platform/FitLabel.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "platform/Twips.h"

namespace zorv {
namespace {

class PlatformGrid : public ::testing::Test {
protected:
    void SetUp() override { InstallFontSubstitutions(); }
    QWidget window;
};

TEST_F(PlatformGrid, SizesReadBackInTwipsAsSetAndRowsFollowTheFont)
{
    Grid grid("Grid1", &window);
    grid.setRows(18);
    grid.setCols(5);
    // 8.25-point text gives the classic 240-twip row.
    EXPECT_EQ(grid.rowHeight(0), 240);
    EXPECT_EQ(grid.defaultRowHeight(), 240);
    const int widths[] = {3000, 1000, 900, 1000, 900};
    for (int c = 0; c < 5; ++c)
        grid.setColWidth(c, widths[c]);
    for (int r : {3, 5, 9, 15})
        grid.setRowHeight(r, 100);
    grid.setWidth(6800);
    grid.setHeight(grid.rowHeight(0) * grid.rows() - 590);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;
    EXPECT_EQ(grid.rowHeight(3), 100);
    EXPECT_EQ(grid.rowHeight(4), 240);
    EXPECT_EQ(grid.widthTwips(), 6800);
    EXPECT_EQ(grid.heightTwips(), 3730);
    EXPECT_EQ(grid.width(), twipsToPixels(6800));
    EXPECT_EQ(grid.height(), twipsToPixels(3730));
    // The sections, rounded at their running totals, add up to the pixels of their twips.
    EXPECT_EQ(grid.horizontalHeader()->length(), twipsToPixels(6800));
    EXPECT_EQ(grid.verticalHeader()->length(), twipsToPixels(14 * 240 + 4 * 100));
    // A larger font gives taller default rows; a row set in twips keeps its height.
    grid.setFont(SansSerifFont(12));
    EXPECT_GT(grid.rowHeight(0), 240);
    EXPECT_EQ(grid.rowHeight(3), 100);
}

TEST_F(PlatformGrid, HasNoHeadersScrollBarsSelectionEditingOrFocus)
{
    Grid grid("Grid1", &window);
    grid.setRows(3);
    grid.setCols(3);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(grid.frameWidth(), 0);
    grid.setRow(1);
    grid.setCol(1);
    grid.setText("x");
    const Qt::ItemFlags flags = grid.item(1, 1)->flags();
    EXPECT_FALSE(flags & Qt::ItemIsSelectable);
    EXPECT_FALSE(flags & Qt::ItemIsEditable);
}

TEST_F(PlatformGrid, CellsWrittenThroughTheCurrentCellAndNeverWrittenCellsStayEmpty)
{
    Grid grid("Grid1", &window);
    grid.setRows(3);
    grid.setCols(3);
    grid.setRow(2);
    grid.setCol(1);
    grid.setText("12.5");
    grid.setCol(2);
    grid.setText("");
    EXPECT_EQ(grid.cellText(2, 1), "12.5");
    EXPECT_EQ(grid.text(), "");
    EXPECT_TRUE(grid.isWritten(2, 1));
    EXPECT_TRUE(grid.isWritten(2, 2));
    EXPECT_FALSE(grid.isWritten(0, 0));
    EXPECT_FALSE(grid.isWritten(2, 0));
    // Bold applies to the current cell alone, and does not count as writing it.
    grid.setRow(0);
    grid.setCol(0);
    grid.setCellFontBold(true);
    EXPECT_FALSE(grid.isWritten(0, 0));
    grid.setText("Head");
    EXPECT_TRUE(grid.isCellBold(0, 0));
    EXPECT_FALSE(grid.isCellBold(2, 1));
    // Outside the table nothing is written.
    grid.setRow(5);
    grid.setText("lost");
    EXPECT_EQ(grid.rows(), 3);
}

TEST_F(PlatformGrid, TextWiderThanItsColumnStepsItsCellFontDownUntilItShowsWhole)
{
    Grid grid("Grid6", &window);
    grid.setRows(2);
    grid.setCols(2);
    grid.setColWidth(0, 2300);
    grid.setColWidth(1, 600);
    grid.setRow(0);
    grid.setCol(0);
    grid.setText("Conc in Bulk Soil");
    EXPECT_DOUBLE_EQ(grid.cellPointSize(0, 0), 8.25);
    grid.setRow(1);
    grid.setCellFontBold(true);
    grid.setText("Conc (amount/mass of dry soil)");
    EXPECT_LT(grid.cellPointSize(1, 0), 8.25);
    EXPECT_GE(grid.cellPointSize(1, 0), Grid::SmallestPointSize);
    EXPECT_TRUE(grid.cellShowsWholeText(1, 0));
    EXPECT_TRUE(grid.isCellBold(1, 0));
    // At the grid's own font it would not have fitted.
    QFont bold = grid.font();
    bold.setBold(true);
    EXPECT_GT(QFontMetrics(bold).horizontalAdvance(grid.cellText(1, 0)), grid.textRoom(0));
    // A wider column gives the text its font back.
    grid.setColWidth(0, 4000);
    EXPECT_DOUBLE_EQ(grid.cellPointSize(1, 0), 8.25);
    // Beyond the smallest size the text keeps that size.
    grid.setCol(1);
    grid.setText("a text far too long for a narrow column");
    EXPECT_DOUBLE_EQ(grid.cellPointSize(1, 1), Grid::SmallestPointSize);
    EXPECT_FALSE(grid.cellShowsWholeText(1, 1));
}

struct AlignCase {
    const char* text;
    bool rightColumn;
    Qt::Alignment expected;
};

TEST_F(PlatformGrid, GeneralAlignmentPutsNumbersRightAndTextLeft)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const AlignCase cases[] = {
        {"1000", false, right},     {"-1.50", false, right},   {"2.40E+05", false, right},
        {"5.00E-03", false, right}, {".5", false, right},      {"0", false, right},
        {"-", false, left},         {" kg/ha", false, left},   {"            L/kg", false, left},
        {"", false, left},          {"1e", false, left},       {"1.5m", false, left},
        {"Z Value", true, right},   {"-", true, right},        {"mol/m\u00b3.Pa", true, right},
    };
    Grid grid("Grid1", &window);
    grid.setRows(1);
    grid.setCols(2);
    grid.setColAlignment(1, Grid::AlignRightCentre);
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.text);
        const int col = c.rightColumn ? 1 : 0;
        grid.setCol(col);
        grid.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(grid.cellAlignment(0, col), c.expected);
        EXPECT_EQ(Qt::Alignment(grid.item(0, col)->textAlignment()), c.expected);
    }
    EXPECT_EQ(grid.colAlignment(0), Grid::AlignGeneral);
    EXPECT_EQ(grid.colAlignment(1), Grid::AlignRightCentre);
}

TEST_F(PlatformGrid, TabControlPlacesControlsFromItsCornerAndShowsOnePage)
{
    TabControl tabs("SSTab1", &window);
    setTwipsGeometry(&tabs, 120, 1200, 8775, 4815);
    EXPECT_EQ(tabs.addTab("Summary"), 0);
    EXPECT_EQ(tabs.addTab("Concentration"), 1);
    EXPECT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabCaption(1), "Concentration");
    EXPECT_GT(tabs.tabBarHeight(), 10);
    EXPECT_EQ(tabs.page(0)->geometry().top(), tabs.tabBarHeight());

    QWidget a;
    QWidget b;
    tabs.placeOnTab(0, &a, 1200, 1440, 6200, 1670);
    tabs.placeOnTab(1, &b, 600, 1200, 7500, 2550);
    EXPECT_EQ(a.parentWidget(), tabs.page(0));
    EXPECT_EQ(a.mapTo(&tabs, QPoint(0, 0)), QPoint(twipsToPixels(1200), twipsToPixels(1440)));
    EXPECT_EQ(b.mapTo(&tabs, QPoint(0, 0)), QPoint(twipsToPixels(600), twipsToPixels(1200)));
    EXPECT_EQ(b.size(), QSize(twipsToPixels(7500), twipsToPixels(2550)));

    int changes = 0;
    QObject::connect(&tabs, &TabControl::tabChanged, [&](int) { ++changes; });
    tabs.setTab(1);
    EXPECT_EQ(tabs.tab(), 1);
    EXPECT_TRUE(tabs.page(0)->isHidden());
    EXPECT_FALSE(tabs.page(1)->isHidden());
    tabs.setTab(0);
    EXPECT_FALSE(tabs.page(0)->isHidden());
    EXPECT_TRUE(tabs.page(1)->isHidden());
    EXPECT_EQ(changes, 2);
}

TEST_F(PlatformGrid, OptionGroupRunsItsHandlerWhenAButtonBecomesSelected)
{
    OptionGroup group(&window);
    group.addOption("opt", "first", &window, 0, 0, 1000, 300);
    group.addOption("opt", "second", &window, 0, 300, 1000, 300);
    std::vector<int> runs;
    group.setHandler([&](int index) { runs.push_back(index); });
    EXPECT_EQ(group.selected(), -1);
    group.select(0);
    group.select(0);  // already selected: nothing runs
    group.select(1);
    group.select(7);  // no such button
    EXPECT_EQ(runs, (std::vector<int>{0, 1}));
    EXPECT_EQ(group.selected(), 1);
    EXPECT_FALSE(group.option(0)->isChecked());
    group.option(0)->click();  // as the user clicks it
    EXPECT_EQ(runs, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(group.selected(), 0);
}

TEST_F(PlatformGrid, FitLabelKeepsItsFontWhenTheTextFitsAndStepsDownWhenNot)
{
    FitLabel label("lblEnvName", &window, SansSerifFont(9.75, true), Qt::AlignHCenter | Qt::AlignTop, 120, 240,
                   3135, 255);
    label.setCaption("Meadow loam");
    EXPECT_DOUBLE_EQ(label.shownPointSize(), 9.75);
    EXPECT_TRUE(label.showsWholeText());
    EXPECT_EQ(label.height(), twipsToPixels(255));

    label.setCaption("User defined - Default - version 2.00 of the meadow loam");
    EXPECT_LT(label.shownPointSize(), 9.75);
    EXPECT_GE(label.shownPointSize(), FitLabel::SmallestPointSize);
    EXPECT_TRUE(label.showsWholeText());
    EXPECT_EQ(label.caption(), "User defined - Default - version 2.00 of the meadow loam");

    // Back to a short text: the design font and box again.
    label.setCaption("Clay");
    EXPECT_DOUBLE_EQ(label.shownPointSize(), 9.75);
    EXPECT_EQ(label.height(), twipsToPixels(255));

    // Too long even at the smallest size: the box grows downwards and shows it all.
    label.setCaption(QString("very long name ").repeated(12));
    EXPECT_DOUBLE_EQ(label.shownPointSize(), FitLabel::SmallestPointSize);
    EXPECT_GT(label.height(), twipsToPixels(255));
    EXPECT_TRUE(label.showsWholeText());
    EXPECT_EQ(label.width(), twipsToPixels(3135));
}

TEST_F(PlatformGrid, FitLabelShowsEachKindOfLineBreakAsOne)
{
    EXPECT_EQ(FitLabel::displayText("a\r\nb"), "a\nb");
    EXPECT_EQ(FitLabel::displayText("a\n\rb"), "a\nb");
    EXPECT_EQ(FitLabel::displayText("a\rb\nc"), "a\nb\nc");
    EXPECT_EQ(FitLabel::displayText("a\r\n\r\nb"), "a\n\nb");
    EXPECT_EQ(FitLabel::displayText("a\r\n"), "a\n");
    FitLabel label("lblSimID", &window, SansSerifFont(8.25), Qt::AlignLeft | Qt::AlignTop, 0, 0, 3000, 600);
    label.setCaption("Run 1\r\n");
    EXPECT_EQ(label.text(), "Run 1\n");
    EXPECT_EQ(label.caption(), "Run 1\r\n");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    label.setTransparent(true);
    EXPECT_FALSE(label.autoFillBackground());
}

}  // namespace
}  // namespace zorv
