// The chemical and environmental parameters windows: every cell of their tables, the number
// formats the windows' own examples give, geometry, tabs, OK's focus targets and Help; and, for
// all three table windows, that every cell text shows whole in its column with the program's
// font and every table stands within its grid.

#include <QHeaderView>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "core/DialogTestSupport.h"
#include "core/model/FormatNum.h"
#include "core/model/NumberText.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"
#include "output/frmChemParm.h"
#include "output/frmEnvParm.h"
#include "output/frmResults.h"
#include "platform/Colours.h"
#include "platform/FitLabel.h"
#include "platform/TabControl.h"
#include "platform/TitleBand.h"

namespace zorv::testing {
namespace {

// Shorthand for FormatNum, so that each expected cell is formatted exactly as the window formats
// it. This test checks which value goes in which cell; CellsShowTheExamplesOfTheirFormats checks
// the digits themselves.
std::string F(float v)
{
    return FormatNum(v);
}

using ParameterWindows = OutputFixture;

// Checks all 17 rows by 5 columns of the chemical grid against the state that Compute left. A
// nullopt cell must be unwritten, not merely empty.
TEST_F(ParameterWindows, ChemicalTableEveryCell)
{
    frmChemParm& w = prog.forms.frmChemParm.get();
    const SimulationState& s = prog.st;
    // Marks a cell that must never be written, as distinct from "", which is a written empty text.
    const Cell no;
    const std::string deg = s.DegSign;
    expectCells(*w.Grid1, {
                              {"Molar Mass", FloatToText(s.MolarMass), " g/mol", no, no},
                              {"Data Temperature ", FloatToText(s.TempC), " " + deg + "C", FloatToText(s.TempK), " K"},
                              {"Water Solubility", F(s.WaterSol), " g/m " + cube(), F(s.WaterSolMol), " mol/m" + cube()},
                              {"Vapour Pressure", F(s.VapPress), " Pa", no, no},
                              {"Henry's Law Constant", F(s.HenryK), " Pa.m " + cube() + "/mol", no, no},
                              {"Vapour Density", F(s.VapDensity), " g/m " + cube(), no, no},
                              {"Log Kow", F(s.LogKow), no, no, no},
                              {"Degradation Half-life in Soil", F(s.HalfLife), " hours", F(s.HalfLifeDays), " days"},
                              {"Degradation Rate Constant in Soil", F(s.kReact), " /hour", F(s.kReactDay), " /day"},
                              {no, no, no, no, no},
                              {"Partition Coefficients", no, no, no, no},
                              {no, "Dimensionless", "            L/kg", no, no},
                              {"   Air-Water", F(s.Kaw), "-", no, no},
                              {"   Octanol-Water", F(s.Kow), "-", no, no},
                              {"   Organic Carbon-Water", F(s.Koc), "-", no, no},
                              {"   Organic Matter-Water", "-", F(s.Kom), no, no},
                              {"   Mineral Matter-Water", F(s.Kmm), F(s.Kmw), no, no},
                          });
    // Pins the unit symbols to their literal characters. The table above builds its expected texts
    // from the same state fields, so it would pass whatever those fields held.
    EXPECT_EQ(w.Grid1->cellText(2, 2), QString::fromUtf8(" g/m \u00b3"));
    EXPECT_EQ(w.Grid1->cellText(2, 4), QString::fromUtf8(" mol/m\u00b3"));
    EXPECT_EQ(w.Grid1->cellText(1, 2), QString::fromUtf8(" \u00b0C"));
    // Only row 10, column 0 ("Partition Coefficients") is bold. Every other cell of the 17 by 5
    // grid is checked to be not bold.
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(w.Grid1->isCellBold(r, c), r == 10 && c == 0) << r << "," << c;
    EXPECT_EQ(w.LblChemName->text(), "Atrazine");
}

// Checks both environment tables cell by cell: System Parameters (Grid1, 18 rows) and Phase
// Properties (Grid2, 11 rows).
TEST_F(ParameterWindows, EnvironmentTablesEveryCell)
{
    frmEnvParm& w = prog.forms.frmEnvParm.get();
    const SimulationState& s = prog.st;
    const Cell no;
    const std::string sq = s.SquareSign;
    // A row of five unwritten cells. It is used for the spacer rows 3, 5, 9 and 15 of Grid1, which
    // the layout test gives a height of 100, and for row 9 of Grid2.
    const std::vector<Cell> none(5);
    expectCells(*w.Grid1, {
                              {"Area", F(s.Area), " m" + sq, no, no},
                              {"Depth", F(s.Depth), " m", no, no},
                              {"Diffusion Path Length", F(s.DiffPath), " m", no, no},
                              none,
                              {"Leaching Rate", F(s.LeachRate), " mm/day", no, no},
                              none,
                              {"Air Boundary Layer Thickness", F(s.BoundaryThick), " m", no, no},
                              {"Molecular Diffusivity in Air", F(s.DiffAir), " m" + sq + "/day", F(s.DiffAirCm2s),
                               " cm" + sq + "/s"},
                              {"Molecular Diffusivity in Water", F(s.DiffWater), " m" + sq + "/day", F(s.DiffWaterCm2s),
                               " cm" + sq + "/s"},
                              none,
                              {"Mass Fractions in Dry Soil:", no, no, no, no},
                              {"   Organic Carbon", F(s.FracOC), no, no, no},
                              {"   Organic Matter", F(s.FracOM), no, no, no},
                              {"   Mineral Matter", F(s.FracMM), no, no, no},
                              {"Mass Fraction of OC in Organic Matter", F(s.FracOCinOM), no, no, no},
                              none,
                              {"Volume Fraction of Roots", F(s.RootVolFrac), no, no, no},
                              {"Fraction of Lipid in Roots", F(s.RootLipidFrac), no, no, no},
                          });
    // Builds one phase row from the per-phase arrays at index p. This table uses 1 to 4 for pore
    // air through mineral matter, and index 5 for the roots row.
    auto phase = [&](const char* label, int p) -> std::vector<Cell> {
        return {label, F(s.PhaseDens[p]), F(s.PhaseVol[p]), F(s.VolFrac[p]), F(s.PhaseMass[p])};
    };
    expectCells(*w.Grid2, {
                              {"", "Density", "Volume", "Volume", "Mass"},
                              {"", "kg/m" + cube(), "m" + cube(), "Fraction", "kg"},
                              phase("Pore Air", 1),
                              phase("Pore Water", 2),
                              phase("Organic Matter", 3),
                              phase("Mineral Matter", 4),
                              {"Total Dry Soil", "-", "-", "-", F(s.DryMass)},
                              {"Total Organic Carbon", "-", "-", "-", F(s.OCMass)},
                              {"Bulk (wet) Soil", F(s.BulkDensity), F(s.BulkVolume), F(s.BulkVolFrac), F(s.BulkMass)},
                              none,
                              {"Roots", F(s.PhaseDens[5]), F(s.PhaseVol[5]), "-", F(s.PhaseMass[5])},
                          });
    // Pins the square and cube symbols literally, for the same reason as in the chemical test.
    EXPECT_EQ(w.Grid1->cellText(0, 2), QString::fromUtf8(" m\u00b2"));
    EXPECT_EQ(w.Grid2->cellText(1, 1), QString::fromUtf8("kg/m\u00b3"));
    EXPECT_EQ(w.LblEnvName->text(), "Loam with roots");
}

// Each case recomputes with one input changed and reads one cell whose text is a worked example of
// its format.
TEST_F(ParameterWindows, CellsShowTheExamplesOfTheirFormats)
{
    struct Case {
        const char* what;
        std::function<void(SimulationValues&)> change;
        bool chemical;  // the chemical window's table, else the environment window's
        // grid (1 or 2) picks the table only for the environment window; the chemical window has
        // Grid1 alone.
        int grid, row, col;
        const char* text;
    };
    auto molar = [](SimulationValues& v) { v.MolarMass = 128.17f; };
    auto temp25 = [](SimulationValues& v) { v.TempC = 25; };
    auto logKowLow = [](SimulationValues& v) { v.LogKow = -1.5f; };
    auto logKowHigh = [](SimulationValues& v) { v.LogKow = 12; };
    auto halfLife = [](SimulationValues& v) { v.HalfLife = 1000; };
    auto vap = [](SimulationValues& v) { v.VapPress = 128.17f; };
    auto carbon = [](SimulationValues& v) {
        v.FracOC = 0.02f;
        v.FracOCinOM = 0.56f;
    };
    // Molar mass goes through FloatToText and keeps 128.17, while the same number as a vapour
    // pressure goes through FormatNum and shows 128. The other examples follow from their inputs:
    // 25 + 273.15 = 298.15 K; 10^-1.5 = 0.0316; 1000 h / 24 = 41.7 days; 6.93E-04 per hour × 24 =
    // 0.0166 per day; 0.43 m²/day × 10000 / 86400 = 0.0498 cm²/s; 0.02 / 0.56 = 0.0357 organic
    // matter, leaving 0.964 mineral.
    const Case cases[] = {
        {"molar mass 128.17, general", molar, true, 1, 0, 1, "128.17"},
        {"data temperature 25", temp25, true, 1, 1, 1, "25"},
        {"in kelvin", temp25, true, 1, 1, 3, "298.15"},
        {"vapour pressure 128.17 formatted", vap, true, 1, 3, 1, "128"},
        {"log Kow -1.5", logKowLow, true, 1, 6, 1, "-1.50"},
        {"its Kow", logKowLow, true, 1, 13, 1, "0.0316"},
        {"log Kow 12 gives Kow", logKowHigh, true, 1, 13, 1, "1.00E+12"},
        {"half-life 1000 h", halfLife, true, 1, 7, 1, "1000"},
        {"in days", halfLife, true, 1, 7, 3, "41.7"},
        {"rate constant per hour", halfLife, true, 1, 8, 1, "6.93E-04"},
        {"per day", halfLife, true, 1, 8, 3, "0.0166"},
        {"diffusivity in air 0.43", [](SimulationValues& v) { v.DiffAir = 0.43f; }, false, 1, 7, 1, "0.430"},
        {"in cm2/s", [](SimulationValues& v) { v.DiffAir = 0.43f; }, false, 1, 7, 3, "0.0498"},
        {"organic matter fraction", carbon, false, 1, 12, 1, "0.0357"},
        {"mineral matter fraction", carbon, false, 1, 13, 1, "0.964"},
        {"pore air density at 25 C", temp25, false, 2, 2, 1, "1.19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // compute applies the change after the realistic inputs are set, so each case differs from
        // atrazine in the loam only by its own field.
        compute(c.change);
        // Destroys both windows so that the -> below builds each of them anew from the state just
        // computed.
        prog.forms.frmChemParm.destroy();
        prog.forms.frmEnvParm.destroy();
        // The deferred deletions must run before the windows are rebuilt, or the old ones would
        // still be found.
        flushDeletes();
        const Grid* grid = c.chemical ? prog.forms.frmChemParm->Grid1
                                      : (c.grid == 1 ? prog.forms.frmEnvParm->Grid1 : prog.forms.frmEnvParm->Grid2);
        EXPECT_EQ(grid->cellText(c.row, c.col).toStdString(), c.text);
    }
}

// Opens the chemical window from the main window and checks its layout, its default button, its
// initial focus, Help, and the focus after OK.
TEST_F(ParameterWindows, ChemicalWindowLayoutOkAndHelp)
{
    copyRuntimeFile("HelpFile/ChemPara.rtf");
    // A known screen size makes the centring check exact. Integer division rounds the margins
    // down.
    desktop.setScreenSize({1024, 768});
    frmMain& m = main();
    desktop.onShow("frmChemParm", [&](Window& win) {
        auto& w = static_cast<frmChemParm&>(win);
        EXPECT_EQ(w.size(), QSize(twipsToPixels(7155), twipsToPixels(6060)));
        EXPECT_EQ(w.pos(), QPoint((1024 - w.width()) / 2, (768 - w.height()) / 2));
        expectPlacements(&w, {{"Label1", 0, 0, 7365, 255},
                              {"Frame1", 120, 360, 3975, 615},
                              {"LblChemName", 120, 240, 3735, 255},
                              {"Grid1", 120, 1200, 6900, 17 * 240},
                              {"cmdEP_OK", 4440, 5520, 1095, 375},
                              {"cmdCP_Help", 5760, 5520, 1095, 375}});
        EXPECT_EQ(w.Label1->text(), "Chemical Parameters");
        EXPECT_TRUE(w.cmdEP_OK->isDefault());
        // The grid's height is 17 ordinary rows of 240 twips, 4080 in all, matching its placement,
        // so no row is cut off.
        EXPECT_EQ(w.Grid1->heightTwips(), 17 * 240);
        EXPECT_EQ(w.Grid1->widthTwips(), 6900);
        const int widths[] = {2800, 1200, 1000, 1000, 900};
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(w.Grid1->colWidth(c), widths[c]);
            EXPECT_EQ(w.Grid1->colAlignment(c), c == 1 || c == 3 ? Grid::AlignRightCentre : Grid::AlignGeneral);
        }
        // Row 9, the empty row before "Partition Coefficients", keeps the ordinary height rather
        // than a thin one.
        EXPECT_EQ(w.Grid1->rowHeight(9), 240);
        EXPECT_EQ(w.Grid1->backColor(), w.palette().color(QPalette::Window));
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        EXPECT_EQ(w.focusWidget(), w.cmdEP_OK);
        // Help opens frmHelpLarge, whose handler below finds this window's title band grey and
        // closes the help. The band is back to TitleBandColour once the click returns.
        w.cmdCP_Help->click();
        EXPECT_EQ(w.Label1->backColour(), TitleBandColour);
        EXPECT_FALSE(w.isHidden());
        // Enter on the default OK closes the window, which ends the first handler.
        pressKey(w.cmdEP_OK, Qt::Key_Return);
    });
    desktop.onShow("frmHelpLarge", [&](Window& win) {
        auto& help = static_cast<frmHelpLarge&>(win);
        EXPECT_EQ(prog.forms.frmChemParm->Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(prog.st.HelpKey, "CHEMPARA");
        EXPECT_EQ(help.Label1->text(), "Help  -  Chemical Parameters");
        EXPECT_FALSE(help.RichTextBox1->toPlainText().contains("could not be found"));
        help.cmdClose->click();
    });
    // The handlers registered above run inside this click, as each window is shown.
    m.cmdChemParm->click();
    flushDeletes();
    // OK destroys the window rather than hiding it, and focus moves on to the next main-window
    // button.
    EXPECT_FALSE(prog.forms.frmChemParm.exists());
    EXPECT_EQ(m.focusWidget(), m.cmdEnvParm);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// Opens the environment window twice. The first opening checks layout, tabs, Help and OK; the
// second checks that the window starts again on the first tab.
TEST_F(ParameterWindows, EnvironmentWindowLayoutTabsOkAndHelp)
{
    copyRuntimeFile("HelpFile/EnvPara.rtf");
    frmMain& m = main();
    desktop.onShow("frmEnvParm", [&](Window& win) {
        auto& w = static_cast<frmEnvParm&>(win);
        EXPECT_EQ(w.size(), QSize(twipsToPixels(8130), twipsToPixels(6855)));
        expectPlacements(&w, {{"Label1", 0, 0, 8205, 255},
                              {"Frame1", 240, 360, 3735, 615},
                              {"LblEnvName", 120, 240, 3495, 255},
                              {"SSTab1", 240, 1200, 7575, 4935},
                              {"cmdEP_OK", 5400, 6360, 1095, 375},
                              {"cmdEP_Help", 6720, 6360, 1095, 375}});
        EXPECT_EQ(w.Label1->text(), "Environmental Parameters");
        EXPECT_EQ(w.SSTab1->tabCaption(0), "System Parameters");
        EXPECT_EQ(w.SSTab1->tabCaption(1), "Phase Properties");
        EXPECT_EQ(w.SSTab1->tab(), frmEnvParm::TabSystem);
        EXPECT_EQ(w.Grid1->parentWidget(), w.SSTab1->page(0));
        EXPECT_EQ(w.Grid2->parentWidget(), w.SSTab1->page(1));
        // Both grids are placed relative to the tab control; Grid2 sits lower on its page than
        // Grid1.
        EXPECT_EQ(w.Grid1->mapTo(w.SSTab1, QPoint(0, 0)), QPoint(twipsToPixels(480), twipsToPixels(600)));
        EXPECT_EQ(w.Grid2->mapTo(w.SSTab1, QPoint(0, 0)), QPoint(twipsToPixels(480), twipsToPixels(1320)));
        // System Parameters: four thin rows of 100; the grid holds all its rows whole (the window's
        // own height, eighteen ordinary rows less 590, would cut the last row's bottom line).
        for (int r = 0; r < 18; ++r)
            EXPECT_EQ(w.Grid1->rowHeight(r), r == 3 || r == 5 || r == 9 || r == 15 ? 100 : 240) << r;
        // 14 × 240 + 4 × 100 = 3760 twips, one grid height holding every row whole.
        EXPECT_EQ(w.Grid1->heightTwips(), 14 * 240 + 4 * 100);
        EXPECT_EQ(w.Grid1->widthTwips(), 6800);
        // Phase Properties: ten ordinary rows and the spacer of 150.
        EXPECT_EQ(w.Grid2->rowHeight(9), 150);
        // 10 × 240 + 150 = 2550 twips.
        EXPECT_EQ(w.Grid2->heightTwips(), 10 * 240 + 150);
        EXPECT_EQ(w.Grid2->widthTwips(), 6700);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(w.Grid1->colAlignment(c), c == 1 ? Grid::AlignRightCentre : Grid::AlignGeneral);
            EXPECT_EQ(w.Grid2->colAlignment(c), c >= 1 ? Grid::AlignRightCentre : Grid::AlignGeneral);
        }
        // The grids are not Tab stops; Tab runs from the tab bar to OK to Help.
        EXPECT_EQ(tabChain(w, "SSTab1_tabs"), "SSTab1_tabs,cmdEP_OK,cmdEP_Help");
        w.SSTab1->setTab(frmEnvParm::TabPhases);
        // Help must leave the chosen tab (Phase Properties) as it was.
        w.cmdEP_Help->click();
        EXPECT_EQ(w.Label1->backColour(), TitleBandColour);
        EXPECT_EQ(w.SSTab1->tab(), frmEnvParm::TabPhases);
        w.cmdEP_OK->click();
    });
    desktop.onShow("frmHelpSmall", [&](Window& win) {
        auto& help = static_cast<frmHelpSmall&>(win);
        EXPECT_EQ(prog.forms.frmEnvParm->Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(prog.st.HelpKey, "ENVPARA");
        EXPECT_EQ(help.Label1->text(), "Help  -  Environment Parameters");
        EXPECT_FALSE(help.RichTextBox1->toPlainText().contains("could not be found"));
        help.Command1->click();
    });
    desktop.onShow("frmEnvParm", [&](Window& win) {
        auto& w = static_cast<frmEnvParm&>(win);
        EXPECT_EQ(w.SSTab1->tab(), frmEnvParm::TabSystem);  // reopened on the first tab
        w.cmdEP_OK->click();
    });
    m.cmdEnvParm->click();
    flushDeletes();
    // After OK, focus moves to the main window's next button, cmdResults.
    EXPECT_EQ(m.focusWidget(), m.cmdResults);
    // Although the first opening was left on Phase Properties, this opening must start on System
    // Parameters.
    m.cmdEnvParm->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmEnvParm.exists());
    // Closing the help clears the help key.
    EXPECT_TRUE(prog.st.HelpKey.empty());
}

// Every written cell of every table of the three windows shows its whole text within its column
// and within the grid's height, in the grid's font unless it is too wide for it; the name labels
// show their whole names.
TEST_F(ParameterWindows, EveryCellTextShowsWholeInItsColumn)
{
    // Long chemical and environment names make the name labels work to fit.
    prog.st.CurEnvName = "User defined - Default - version 2.00";
    prog.st.CurChemName = "2,4-Dichlorophenoxyacetic acid";
    frmResults& results = prog.forms.frmResults.get();
    frmChemParm& chem = prog.forms.frmChemParm.get();
    frmEnvParm& env = prog.forms.frmEnvParm.get();
    // Every grid of the three table windows, checked against the same rules.
    const Grid* grids[] = {results.Grid6, results.Grid4, results.Grid2, results.grdTrans, results.grdResidence,
                           chem.Grid1,    env.Grid1,     env.Grid2};
    QStringList smaller;
    for (const Grid* g : grids) {
        const QFontMetrics metrics(g->font());
        const int lineHeight = metrics.height();
        for (int r = 0; r < g->rows(); ++r) {
            for (int c = 0; c < g->cols(); ++c) {
                // Unwritten cells and empty texts have nothing to show, so they are skipped.
                if (!g->isWritten(r, c) || g->cellText(r, c).isEmpty())
                    continue;
                SCOPED_TRACE(g->objectName().toStdString() + " \"" + g->cellText(r, c).toStdString() + "\"");
                const QFont font = g->item(r, c)->font();
                // The text's width in the cell's own font must fit the room the grid leaves in
                // that column.
                EXPECT_LE(QFontMetrics(font).horizontalAdvance(g->cellText(r, c)), g->textRoom(c));
                EXPECT_TRUE(g->cellShowsWholeText(r, c));
                EXPECT_EQ(font.family(), g->font().family());
                // Any cell not at the grid's ordinary 8.25 points is collected; only one is
                // expected below.
                if (font.pointSizeF() != 8.25)
                    smaller += g->objectName() + u':' + g->cellText(r, c);
                // The text, centred in its row, ends within the grid.
                const int rowBottom = g->rowViewportPosition(r) + g->QTableView::rowHeight(r);
                // The text is centred vertically, so its bottom sits half the spare height above
                // the row's bottom. For example, a 20 px row with a 14 px line puts it 3 px above.
                const int textBottom = rowBottom - (g->QTableView::rowHeight(r) - lineHeight) / 2;
                EXPECT_LE(textBottom, g->height());
            }
        }
        // All the columns together must fit within the grid's width.
        EXPECT_LE(g->horizontalHeader()->length(), g->width()) << g->objectName().toStdString();
    }
    // Only the one label that is wider than its column in this font steps down.
    EXPECT_EQ(smaller.join(u';'), "Grid6:Conc (amount/mass of dry soil)");
    // Each name label must show its whole name at the standard label height of 255 twips.
    for (const FitLabel* label : {results.lblChemName, results.lblEnvName, chem.LblChemName, env.LblEnvName}) {
        SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
        EXPECT_TRUE(label->showsWholeText());
        EXPECT_EQ(label->height(), twipsToPixels(255));
    }
    // The long user-defined name makes the results window's label step below 9.75 points, while
    // the environment window's label keeps 9.75.
    EXPECT_LT(results.lblEnvName->shownPointSize(), 9.75);
    EXPECT_DOUBLE_EQ(env.LblEnvName->shownPointSize(), 9.75);
}

}  // namespace
}  // namespace zorv::testing
