// The results window: every cell of its five tables after the load, the mol/gram switch
// rewriting exactly its fifteen cells, the number formats of the cells, the tables' geometry,
// reopening, OK's focus target, Help with its grey band, and the opener's guard.

#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "core/DialogTestSupport.h"
#include "core/model/FormatNum.h"
#include "core/frmHelpSmall.h"
#include "output/frmChemParm.h"
#include "output/frmEnvParm.h"
#include "output/frmResults.h"
#include "platform/Colours.h"
#include "platform/FitLabel.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "platform/TitleBand.h"

namespace zorv::testing {
namespace {

// Wraps FormatNum so that each expected cell is written as the same text that the window's
// formatting gives for a float.
std::string F(float v)
{
    return FormatNum(v);
}

// The fixture's window is the program's single results form. The concentration helper rebuilds the
// Grid4 table that the tests expect, straight from the computed state, so the expected cells
// follow whatever the model produced.
class ResultsWindow : public OutputFixture {
protected:
    // Takes the form through prog.forms.frmResults.get(). The formatting test destroys the form
    // between cases and reaches it again through this helper, so each case reads a window created
    // after its own compute.
    frmResults& window() { return prog.forms.frmResults.get(); }

    // The concentration table as the load leaves it (mol) or after the switch to gram.
    Table concentration(bool mol)
    {
        // Rows 0 and 1 are the headers and units. Rows 2–5 are phases 1–4, row 6 is Bulk Soil, and
        // row 8 is Roots (phase 5). Rows 7 and 9 are empty spacers, and row 10 holds the totals,
        // which is eleven rows in all. Only the amount and concentration columns depend on the
        // unit.
        const SimulationState& s = prog.st;
        auto amt = [&](int p) { return F(mol ? s.AmtMol[p] : s.AmtG[p]); };
        auto conc = [&](int p) { return F(mol ? s.ConcMol[p] : s.ConcG[p]); };
        // One phase row in six columns: label, Z value, amount, percent, concentration and µg/g.
        // Phase index p runs from 1 to 5, so element 0 of the state's arrays is never shown here.
        auto phase = [&](const char* label, int p) -> std::vector<Cell> {
            return {label, F(s.ZVal[p]), amt(p), F(s.AmtPct[p]), conc(p), F(s.ConcUgG[p])};
        };
        // An empty spacer row, six blank cells wide to match the table's columns.
        const std::vector<Cell> none(6);
        return {
            {"", "Z Value", "Amount", "Amount", "Concentration", "Concentration"},
            {"", "mol/m" + cube() + ".Pa", mol ? "mol" : "g", "%", (mol ? "mol/m" : "g/m") + cube(), micro() + "g/g"},
            phase("Pore Air", 1),
            phase("Pore Water", 2),
            phase("Organic Matter", 3),
            phase("Mineral Matter", 4),
            {"Bulk Soil", "-", F(mol ? s.BulkAmtMol : s.BulkAmtG), F(s.BulkAmtPct), F(mol ? s.BulkConcMol : s.BulkConcG),
             F(s.BulkConcUgG)},
            none,
            phase("Roots", 5),
            none,
            {"System Totals", "", F(mol ? s.ChemMoles : s.ChemMass), F(s.TotalAmtPct), "", ""},
        };
    }
};

// Checks the summary, D-value, transfer and residence tables cell by cell against FormatNum of the
// state's values. The concentration table is left to the unit-switch test.
TEST_F(ResultsWindow, EveryCellOfTheFourOtherTablesAfterTheLoad)
{
    frmResults& w = window();
    const SimulationState& s = prog.st;
    const std::vector<Cell> none5(5);
    expectCells(*w.Grid6, {
                              {"Chemical Dosage", F(s.Dosage), " kg/ha", std::nullopt, std::nullopt},
                              none5,
                              {"Mass of Chemical", F(s.ChemMass), "g", std::nullopt, std::nullopt},
                              {"Conc in Bulk Soil", F(s.BulkConcG), "g/m" + cube(), F(s.BulkConcUgG), micro() + "g/g"},
                              {"Conc (amount/mass of dry soil)", "-", std::nullopt, F(s.DryConcUgG), micro() + "g/g"},
                              none5,
                              {"Fugacity in Soil", F(s.Fugacity), " Pa", std::nullopt, std::nullopt},
                          });
    expectCells(*w.Grid2, {
                              {"Air Diffusion D Value", F(s.DAirDiff), " mol/Pa.h"},
                              {"Water Diffusion D Value", F(s.DWaterDiff), " mol/Pa.h"},
                              {"Air Boundary Layer D Value", F(s.DBoundary), " mol/Pa.h"},
                          });
    expectCells(*w.grdTrans,
                {
                    {"", "D Value", "Flux", "Flux", "Flux", "Flux"},
                    {"", "mol/Pa.h", "mol/h", "g/h", micro() + "g/d", "%"},
                    {"Volatilization", F(s.DVolat), F(s.NVolat), F(s.GVolat), F(s.UgVolatDay), F(s.VolatPct)},
                    {"Leaching", F(s.DLeach), F(s.NLeach), F(s.GLeach), F(s.UgLeachDay), F(s.LeachPct)},
                    {"Reaction", F(s.DReact), F(s.NReact), F(s.GReact), F(s.UgReactDay), F(s.ReactPct)},
                    {"Total", F(s.DTotal), F(s.NTotal), F(s.GTotal), F(s.UgTotalDay), F(s.TotalLossPct)},
                    std::vector<Cell>(6),
                });
    expectCells(*w.grdResidence,
                {
                    {"", "Half-time", "Half-time", "Residence Time", "Residence Time"},
                    {"", "hours", "days", "hours", "days"},
                    {"Volatilization", F(s.HLVolat), F(s.HLVolatDays), F(s.TauVolat), F(s.TauVolatDays)},
                    {"Leaching", F(s.HLLeach), F(s.HLLeachDays), F(s.TauLeach), F(s.TauLeachDays)},
                    {"Reaction", F(s.HalfLife), F(s.HalfLifeDays), F(s.TauReact), F(s.TauReactDays)},
                    {"Overall", F(s.HLTotal), F(s.HLTotalDays), F(s.TauTotal), F(s.TauTotalDays)},
                });
    // The unit symbols are the program's characters: micro sign first, superscript three last.
    EXPECT_EQ(w.grdTrans->cellText(1, 4), QString::fromUtf8("\u00b5g/d"));
    // Row 3, column 2 of the summary is the bulk soil concentration unit. It must end in the
    // superscript three, just as the transfer table's µg/d must begin with the micro sign.
    EXPECT_EQ(w.Grid6->cellText(3, 2), QString::fromUtf8("g/m\u00b3"));
    // Atrazine in a loam: the numbers of this run, as the tables show them.
    EXPECT_EQ(w.Grid6->cellText(0, 1), "1.50");
    EXPECT_EQ(w.grdResidence->cellText(4, 1), "1440");
    EXPECT_EQ(w.grdResidence->cellText(4, 2), "60.0");
}

// Switches Grid4 from mol to gram and back. Only the concentration table may change, and returning
// must reproduce the opening texts exactly.
TEST_F(ResultsWindow, UnitSwitchRewritesExactlyItsFifteenCellsAndComesBackToTheOpeningTexts)
{
    frmResults& w = window();
    // The window opens on option 0, the mol units.
    EXPECT_EQ(w.optUnitConcAmt->selected(), 0);
    expectCells(*w.Grid4, concentration(true));
    // Snapshots taken before the switch, used to count changed cells and to prove the round trip.
    const std::vector<QString> opening = cellTexts(*w.Grid4);
    const std::vector<QString> summary = cellTexts(*w.Grid6);

    w.optUnitConcAmt->option(1)->click();
    EXPECT_EQ(w.optUnitConcAmt->selected(), 1);
    expectCells(*w.Grid4, concentration(false));
    const std::vector<QString> gram = cellTexts(*w.Grid4);
    // The count of 15 is 2 unit headers (amount and concentration), plus 5 phases × 2 columns,
    // plus 2 bulk soil cells, plus 1 system total.
    int changed = 0;
    for (size_t i = 0; i < gram.size(); ++i)
        changed += gram[i] != opening[i];
    EXPECT_EQ(changed, 15);

    // Selecting the selected option again changes nothing; an unknown index neither.
    w.optUnitConcAmt->option(1)->click();
    // Calls the handler directly with an index that is neither option. Grid4 must still show the
    // gram texts.
    w.optUnitConcAmt_Click(2);
    EXPECT_EQ(cellTexts(*w.Grid4), gram);

    // A programmatic select, not a click, also has to restore the mol texts.
    w.optUnitConcAmt->select(0);
    EXPECT_EQ(cellTexts(*w.Grid4), opening);
    expectCells(*w.Grid4, concentration(true));
    // The other tables never change.
    EXPECT_EQ(cellTexts(*w.Grid6), summary);
}

// Each case changes either an input before the compute or a result after it, then reads one cell
// from a freshly created window. The expected 1443 is 1000 / ln 2 ≈ 1442.7. Its days are 1442.7 /
// 24 ≈ 60.1, and 1000 hours are 41.67 days, shown as "41.7". At 240000 hours the hour cell
// switches to E-notation, while its 10000 days stay plain.
TEST_F(ResultsWindow, EachCellIsFormattedByItsOwnMagnitude)
{
    struct Case {
        const char* what;
        std::function<void(SimulationValues&)> change;  // inputs before Compute
        std::function<void(SimulationValues&)> after;   // a result set after Compute
        // A pointer to a Grid member of frmResults, so that one table of cases can reach any of
        // the five tables.
        Grid* frmResults::*grid;
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        {"half-life 1000 h", [](SimulationValues& v) { v.HalfLife = 1000; }, {}, &frmResults::grdResidence, 4, 1, "1000"},
        {"its days", [](SimulationValues& v) { v.HalfLife = 1000; }, {}, &frmResults::grdResidence, 4, 2, "41.7"},
        {"its residence time", [](SimulationValues& v) { v.HalfLife = 1000; }, {}, &frmResults::grdResidence, 4, 3,
         "1443"},
        {"in days", [](SimulationValues& v) { v.HalfLife = 1000; }, {}, &frmResults::grdResidence, 4, 4, "60.1"},
        {"half-time 240000 h", [](SimulationValues& v) { v.HalfLife = 240000; }, {}, &frmResults::grdResidence, 4, 1,
         "2.40E+05"},
        {"in days", [](SimulationValues& v) { v.HalfLife = 240000; }, {}, &frmResults::grdResidence, 4, 2, "10000"},
        {"shares just below 100", {}, [](SimulationValues& v) { v.TotalLossPct = 99.99999f; }, &frmResults::grdTrans,
         5, 5, "100.0"},
        {"shares at 100", {}, [](SimulationValues& v) { v.TotalLossPct = 100; }, &frmResults::grdTrans, 5, 5, "100"},
        {"a share below 0.01 %", {}, [](SimulationValues& v) { v.ReactPct = 0.005f; }, &frmResults::grdTrans, 4, 5,
         "5.00E-03"},
        {"a concentration of 0.005 g/m3", {}, [](SimulationValues& v) { v.BulkConcG = 0.005f; }, &frmResults::Grid6,
         3, 1, "5.00E-03"},
        {"a share of 37.26 %", {}, [](SimulationValues& v) { v.AmtPct[2] = 37.26f; }, &frmResults::Grid4, 3, 3,
         "37.3"},
        {"an amount of exactly 0", {}, [](SimulationValues& v) { v.AmtMol[1] = 0; }, &frmResults::Grid4, 2, 2, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the compute with the case's input change; for cases that only set a result, the
        // change function is empty.
        compute(c.change);
        // Overwrites one result after the compute, so a value such as 99.99999 % can be tested
        // without finding inputs that produce it.
        if (c.after)
            c.after(prog.st);
        // Destroying the form and flushing the deletions makes window() build a new form, whose
        // cells come from the changed state.
        prog.forms.frmResults.destroy();
        flushDeletes();
        // Dereferences the member pointer on the new window and reads the chosen cell.
        EXPECT_EQ(((window()).*(c.grid))->cellText(c.row, c.col).toStdString(), c.text);
    }
}

// Checks sizes and places in twips, the captions, the table placement on each tab, row heights,
// alignment and the tab order.
TEST_F(ResultsWindow, LayoutTablesAndRowHeights)
{
    // A fixed screen size makes the centring check exact: the position must be ((1280 − width) /
    // 2, (1024 − height) / 2).
    desktop.setScreenSize({1280, 1024});
    frmResults& w = window();
    EXPECT_EQ(w.size(), QSize(twipsToPixels(9000), twipsToPixels(6585)));
    EXPECT_EQ(w.pos(), QPoint((1280 - w.width()) / 2, (1024 - w.height()) / 2));
    expectPlacements(&w, {{"Label1", 0, 0, 9015, 255},
                          {"fmChem", 120, 360, 3375, 615},
                          {"lblChemName", 120, 240, 3135, 255},
                          {"fmEnv", 5520, 360, 3375, 615},
                          {"lblEnvName", 120, 240, 3135, 255},
                          {"SSTab1", 120, 1200, 8775, 4815},
                          {"cmdEP_OK", 6480, 6120, 1095, 375},
                          {"cmdR_Help", 7800, 6120, 1095, 375}});
    EXPECT_EQ(w.lblChemName->text(), "Atrazine");
    EXPECT_EQ(w.lblEnvName->text(), "Loam with roots");
    EXPECT_EQ(w.Label1->text(), "Results");
    EXPECT_EQ(w.Label1->backColour(), TitleBandColour);
    EXPECT_TRUE(w.cmdEP_OK->isDefault());
    EXPECT_EQ(w.cmdEP_OK->text(), "O&K");
    EXPECT_EQ(w.cmdR_Help->text(), "&Help");
    ASSERT_EQ(w.SSTab1->tabCount(), 4);
    const char* captions[] = {"Summary", "Concentration", "Transfer and Loss Processes", "Residence Time"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.SSTab1->tabCaption(i), captions[i]);
    // All four tabs in one row within the control.
    EXPECT_LE(w.SSTab1->tabBar()->sizeHint().width(), w.SSTab1->width());
    EXPECT_EQ(w.optUnitConcAmt->option(0)->text(), QString::fromUtf8("mol/m\u00b3 and mol"));
    EXPECT_EQ(w.optUnitConcAmt->option(1)->text(), QString::fromUtf8("g/m\u00b3 and g"));

    struct Place {
        Grid* grid;
        int tab, left, top, width, height;
    };
    // Each table's height is 240 twips per row. Grid4 has ten full rows plus its 150-twip spacer
    // row 7, and Grid6 shows all seven of its rows.
    const Place places[] = {
        {w.Grid6, 0, 1200, 1440, 6200, 7 * 240},  // its seven rows whole, not 10 twips short
        {w.Grid4, 1, 600, 1200, 7500, 10 * 240 + 150},
        {w.Grid2, 2, 1080, 1080, 4500, 3 * 240},
        {w.grdTrans, 2, 1080, 2160, 6500, 7 * 240},
        {w.grdResidence, 3, 1080, 1680, 6700, 6 * 240},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.grid->objectName().toStdString());
        // Each table must sit on the page of its own tab, at the given offset from SSTab1.
        EXPECT_EQ(p.grid->parentWidget(), w.SSTab1->page(p.tab));
        EXPECT_EQ(p.grid->mapTo(w.SSTab1, QPoint(0, 0)), QPoint(twipsToPixels(p.left), twipsToPixels(p.top)));
        EXPECT_EQ(p.grid->widthTwips(), p.width);
        EXPECT_EQ(p.grid->heightTwips(), p.height);
        EXPECT_EQ(p.grid->backColor(), w.palette().color(QPalette::Window));
        for (int r = 0; r < p.grid->rows(); ++r)
            for (int c = 0; c < p.grid->cols(); ++c)
                EXPECT_FALSE(p.grid->isCellBold(r, c));
    }
    // Row 7 of Grid4 is the thin spacer, while row 9, the other spacer, keeps the full 240 twips.
    EXPECT_EQ(w.Grid4->rowHeight(7), 150);
    EXPECT_EQ(w.Grid4->rowHeight(9), 240);
    EXPECT_EQ(w.Grid6->rowHeight(1), 240);
    EXPECT_EQ(w.Grid6->rowHeight(5), 240);
    EXPECT_EQ(w.grdTrans->rowHeight(6), 240);
    // Right-aligned columns: headers and units stand over their numbers; labels at the left.
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(w.Grid4->colAlignment(c), Grid::AlignRightCentre);
    EXPECT_EQ(w.Grid4->colAlignment(0), Grid::AlignGeneral);
    EXPECT_EQ(w.Grid4->cellAlignment(0, 4), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(w.Grid4->cellAlignment(2, 0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(w.Grid6->colAlignment(2), Grid::AlignGeneral);
    EXPECT_EQ(w.Grid6->cellAlignment(3, 3), Qt::AlignRight | Qt::AlignVCenter);  // a number, general column
    // The concentration table stands clear of the unit buttons below it.
    const int gridBottom = w.Grid4->mapTo(w.SSTab1, QPoint(0, w.Grid4->height())).y();
    // Compares the bottom edge of Grid4 with the top of both unit buttons, all mapped into SSTab1
    // coordinates.
    for (int i = 0; i < 2; ++i)
        EXPECT_LE(gridBottom, w.optUnitConcAmt->option(i)->mapTo(w.SSTab1, QPoint(0, 0)).y());
    // Tab order: the tabs, the unit switch (one stop, on the chosen unit), OK, Help.
    EXPECT_EQ(tabChain(w, "SSTab1_tabs"), "SSTab1_tabs,optUnitConcAmt,cmdEP_OK,cmdR_Help");
    // The switch is a single tab stop placed on the chosen option, which starts as option 0.
    EXPECT_TRUE(w.optUnitConcAmt->option(0)->focusPolicy() & Qt::TabFocus);
}

// The first showing leaves the window on another tab with gram units and then presses OK. The
// second showing must open again on Summary with mol units, which proves that OK does not merely
// hide the window.
TEST_F(ResultsWindow, ReopeningShowsTheSummaryAndMolUnitsAndOkFocusesDiagram)
{
    frmMain& m = main();
    // Both handlers are registered for "frmResults", and the two clicks on cmdResults show the
    // window twice, as the shown list at the end confirms.
    desktop.onShow("frmResults", [&](Window& win) {
        auto& w = static_cast<frmResults&>(win);
        EXPECT_EQ(w.SSTab1->tab(), frmResults::TabSummary);
        EXPECT_EQ(w.optUnitConcAmt->selected(), 0);
        w.SSTab1->setTab(frmResults::TabResidence);
        w.optUnitConcAmt->option(1)->click();
        EXPECT_EQ(w.Grid4->cellText(1, 2), "g");
        w.cmdEP_OK->click();
    });
    desktop.onShow("frmResults", [&](Window& win) {
        auto& w = static_cast<frmResults&>(win);
        EXPECT_EQ(w.SSTab1->tab(), frmResults::TabSummary);
        EXPECT_FALSE(w.SSTab1->page(0)->isHidden());
        EXPECT_TRUE(w.SSTab1->page(1)->isHidden());
        EXPECT_EQ(w.optUnitConcAmt->selected(), 0);
        EXPECT_EQ(w.Grid4->cellText(1, 2), "mol");
        EXPECT_EQ(w.Grid4->cellText(10, 2).toStdString(), FormatNum(prog.st.ChemMoles));
        // There is no Cancel button, so Escape has no target and the window stays visible.
        pressKey(w.cmdEP_OK, Qt::Key_Escape);  // no Cancel: Escape leaves the window open
        EXPECT_FALSE(w.isHidden());
        pressKey(w.cmdEP_OK, Qt::Key_Return);  // Enter presses OK, the default button
    });
    m.cmdResults->click();
    flushDeletes();
    // After OK and the flushed deletions, no results form remains, and the focus has gone to the
    // diagram button on the main window.
    EXPECT_FALSE(prog.forms.frmResults.exists());
    EXPECT_EQ(m.focusWidget(), m.cmdDiag);
    m.cmdResults->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmResults.exists());
    EXPECT_EQ(desktop.shown(), (QStringList{"frmResults", "frmResults"}));
    // The pointer was Busy first while the window opened and is back to Normal at the end.
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_EQ(desktop.pointerHistory().front(), Pointer::Busy);
}

// Opening Help greys the title band and sets the help key while the help window is up. Closing it
// restores the colour, clears the key and leaves the chosen tab in place.
TEST_F(ResultsWindow, HelpGreysTheBandWhileItsPageIsUp)
{
    copyRuntimeFile("HelpFile/Results.rtf");
    desktop.onShow("frmResults", [&](Window& win) {
        auto& w = static_cast<frmResults&>(win);
        w.SSTab1->setTab(frmResults::TabTransfer);
        // Tab from OK to Help, then Enter presses Help, not the default OK.
        w.cmdEP_OK->setFocus();
        // OK's next focus stop is Help, so once Help has the focus, Return presses Help and not
        // the default OK button.
        EXPECT_EQ(w.cmdEP_OK->nextInFocusChain(), w.cmdR_Help);
        w.cmdR_Help->setFocus();
        pressKey(w.cmdR_Help, Qt::Key_Return);
        // These checks run after the help window has closed: the band colour is back, the help key
        // is empty and the results window is still on the Transfer tab.
        EXPECT_EQ(w.Label1->backColour(), TitleBandColour);
        EXPECT_TRUE(prog.st.HelpKey.empty());
        EXPECT_FALSE(w.isHidden());
        EXPECT_EQ(w.SSTab1->tab(), frmResults::TabTransfer);
        w.cmdEP_OK->click();
    });
    // Runs while the help window is showing, so the band is grey and the key is "RESULTS" at that
    // moment.
    desktop.onShow("frmHelpSmall", [&](Window& win) {
        auto& help = static_cast<frmHelpSmall&>(win);
        EXPECT_EQ(prog.forms.frmResults->Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(prog.st.HelpKey, "RESULTS");
        EXPECT_EQ(help.Label1->text(), "Help  -  Results");
        EXPECT_FALSE(help.RichTextBox1->toPlainText().contains("could not be found"));
        help.Command1->click();
    });
    main().cmdResults->click();
    EXPECT_EQ(desktop.shown(), (QStringList{"frmResults", "frmHelpSmall"}));
}

// A half-life of 0 makes the compute fail with exactly one message. Calling the three output
// handlers directly must still open nothing.
TEST_F(ResultsWindow, OpensOnlyAfterASuccessfulCompute)
{
    frmMain& m = main();
    // Compute that fails leaves the outputs disabled: no output window opens, even when its
    // handler is run directly.
    prog.st.HalfLife = 0;
    m.cmdRunSm->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_FALSE(m.cmdResults->isEnabledTo(&m));
    m.cmdResults_Click();
    m.cmdChemParm_Click();
    m.cmdEnvParm_Click();
    EXPECT_TRUE(desktop.shown().isEmpty());
    EXPECT_FALSE(prog.forms.frmResults.exists());
    EXPECT_FALSE(prog.forms.frmChemParm.exists());
    EXPECT_FALSE(prog.forms.frmEnvParm.exists());
}

// Creates all three output forms first. Answering the next question with OK lets the new
// simulation go ahead, and after the flushed deletions none of the forms may exist.
TEST_F(ResultsWindow, NewSimulationDestroysTheOutputWindows)
{
    prog.forms.frmResults.get();
    prog.forms.frmChemParm.get();
    prog.forms.frmEnvParm.get();
    desktop.answerNext(AnswerOK);
    main().cmdNewSm->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmResults.exists());
    EXPECT_FALSE(prog.forms.frmChemParm.exists());
    EXPECT_FALSE(prog.forms.frmEnvParm.exists());
}

}  // namespace
}  // namespace zorv::testing
