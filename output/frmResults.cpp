/*
 * Shows the outcome held in prog.st in four grids, one per tab of SSTab1, under two frames that
 * hold the chemical and environment names. The constructor only lays the widgets out in twips.
 * Form_Load fills the names and then every grid through its Load function. Each Load function
 * sizes its grid with SetUpResultGrid and writes cells with PutCell, PutRow or PutProcessRow. The
 * mol/gram option rewrites only the amount and concentration cells of Grid4, so it needs
 * LoadGrid4_R to have laid that grid out first. OK destroys the window through prog.forms, and
 * Help opens the small help viewer on the results topic.
 */
#include "output/frmResults.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/DialogParts.h"
#include "core/HelpViewers.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "output/GridWindow.h"
#include "platform/Colours.h"
#include "platform/FitLabel.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {

// Sets a result grid up: its rows, one column for each width given with the grid as wide as all
// of them, and columns 1 to lastFigures right-aligned for their figures. Each grid sets its own
// height.
void SetUpResultGrid(Grid& g, int rows, std::span<const int> widths, int lastFigures)
{
    // Rows and columns are set before any width, because the width loop runs over g.cols(). Each
    // caller's widths add up to the width it places its grid at. For example, Grid4's 1500 + 5 ×
    // 1200 = 7500 and grdTrans's 1500 + 5 × 1000 = 6500.
    g.setRows(rows);
    g.setCols(static_cast<int>(widths.size()));
    int total = 0;
    for (int c = 0; c < g.cols(); ++c) {
        g.setColWidth(c, widths[static_cast<size_t>(c)]);
        total += widths[static_cast<size_t>(c)];
    }
    g.setWidth(total);
    // Column 0 holds the row names and keeps its alignment. With lastFigures 1, only column 1 is
    // right-aligned, and any unit columns after it are left as they are.
    for (int c = 1; c <= lastFigures; ++c)
        g.setColAlignment(c, Grid::AlignRightCentre);
}

// Writes one row of a process table: the process's name, then its figures from column 1 on.
void PutProcessRow(Grid& g, int row, const char* process, std::initializer_list<float> figures)
{
    PutCell(g, row, 0, QString::fromLatin1(process));
    // The figures fill the columns in the order given, so a list of five reaches column 5; the
    // grid must already have that many columns.
    int col = 1;
    for (const float figure : figures)
        PutCell(g, row, col++, NumText(figure));
}

}  // namespace

frmResults::frmResults(Program& prog_) : Window("frmResults"), prog(prog_)
{
    setFixedTwipsSize(9000, 6585);
    setFont(SansSerifFont(8.25));

    Label1 = new TitleBand("Label1", QStringLiteral("Results"), this);
    setTwipsGeometry(Label1, 0, 0, 9015, 255);
    fmChem = NameFrame("fmChem", "lblChemName", this, 120, 360, 3375, 615, 3135, &lblChemName);
    fmEnv = NameFrame("fmEnv", "lblEnvName", this, 5520, 360, 3375, 615, 3135, &lblEnvName);

    SSTab1 = new TabControl("SSTab1", this);
    SSTab1->setFont(SansSerifFont(8.25));
    setTwipsGeometry(SSTab1, 120, 1200, 8775, 4815);
    // The tabs are added in the order of the constants TabSummary to TabResidence (0 to 3), which
    // placeOnTab and setTab use as indexes.
    SSTab1->addTab(QStringLiteral("Summary"));
    SSTab1->addTab(QStringLiteral("Concentration"));
    SSTab1->addTab(QStringLiteral("Transfer and Loss Processes"));
    SSTab1->addTab(QStringLiteral("Residence Time"));

    Grid6 = new Grid("Grid6", this);
    SSTab1->placeOnTab(TabSummary, Grid6, 1200, 1440, 6200, 1670);

    fmUnitsCA = new QGroupBox;
    fmUnitsCA->setObjectName(QStringLiteral("fmUnitsCA"));
    SSTab1->placeOnTab(TabConcentration, fmUnitsCA, 6360, 3600, 2295, 1095);
    optUnitConcAmt = new OptionGroup(this);
    // The cube sign comes from the simulation state, so both option captions use the same sign as
    // the grid's unit cells.
    const std::string cube = prog.st.CubeSign;
    optUnitConcAmt->addOption("optUnitConcAmt", Literal("mol/m" + cube + " and mol"), fmUnitsCA, 480, 240, 1695,
                              375);
    optUnitConcAmt->addOption("optUnitConcAmt", Literal("g/m" + cube + " and g"), fmUnitsCA, 480, 600, 1575, 375);
    optUnitConcAmt->setHandler([this](int index) { optUnitConcAmt_Click(index); });
    Grid4 = new Grid("Grid4", this);
    SSTab1->placeOnTab(TabConcentration, Grid4, 600, 1200, 7500, 2550);
    // The table's last row reaches into the top of the unit frame; its cells stay in front.
    Grid4->raise();

    Grid2 = new Grid("Grid2", this);
    SSTab1->placeOnTab(TabTransfer, Grid2, 1080, 1080, 4500, 720);
    grdTrans = new Grid("grdTrans", this);
    SSTab1->placeOnTab(TabTransfer, grdTrans, 1080, 2160, 6500, 1680);
    grdResidence = new Grid("grdResidence", this);
    SSTab1->placeOnTab(TabResidence, grdResidence, 1080, 1680, 6700, 1440);

    cmdEP_OK = DialogButton("cmdEP_OK", QStringLiteral("O&K"), this, 6480, 6120, 1095, 375);
    cmdR_Help = DialogButton("cmdR_Help", QStringLiteral("&Help"), this, 7800, 6120, 1095, 375);
    // As the default button, OK is clicked by Enter anywhere in the window.
    cmdEP_OK->setDefault(true);

    // The tab chain runs from the tab control through both unit options, then OK, with Help last.
    QWidget::setTabOrder(SSTab1, optUnitConcAmt->option(0));
    QWidget::setTabOrder(optUnitConcAmt->option(0), optUnitConcAmt->option(1));
    QWidget::setTabOrder(optUnitConcAmt->option(1), cmdEP_OK);
    QWidget::setTabOrder(cmdEP_OK, cmdR_Help);

    connect(cmdEP_OK, &QPushButton::clicked, this, &frmResults::cmdEP_OK_Click);
    connect(cmdR_Help, &QPushButton::clicked, this, &frmResults::cmdR_Help_Click);
}

void frmResults::Form_Load()
{
    // The busy pointer stays up while every grid is filled and is put back only at the end.
    prog.setPointer(Pointer::Busy);
    lblChemName->setCaption(QString::fromStdString(prog.st.CurChemName));
    lblEnvName->setCaption(QString::fromStdString(prog.st.CurEnvName));
    centreOnScreen(prog.desktop);
    // Each grid takes the window's background right after it is filled.
    LoadGrid2_R();
    UseWindowBackground(*Grid2, *this);
    LoadGrid4_R();
    UseWindowBackground(*Grid4, *this);
    // LoadGrid4_R writes gram figures, while option 0 is the mol option. optUnitConcAmt_Click is
    // what rewrites the amount and concentration cells to match the chosen option.
    optUnitConcAmt->select(0);
    LoadGrid6_R();
    UseWindowBackground(*Grid6, *this);
    LoadGrdTrans_R();
    UseWindowBackground(*grdTrans, *this);
    LoadGridResidence();
    UseWindowBackground(*grdResidence, *this);
    // Whatever tab was shown before, the window opens on Summary with OK focused.
    SSTab1->setTab(TabSummary);
    cmdEP_OK->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmResults::LoadGrid4_R()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid4;
    // The eleven rows are: header (0), units (1), the four bulk phases (2 to 5), Bulk Soil (6), a
    // gap (7), Roots (8), an empty row (9) and System Totals (10).
    SetUpResultGrid(g, 11, std::array{1500, 1200, 1200, 1200, 1200, 1200}, 5);
    // Row 7 is a 150-twip gap. The height counts the other ten rows at row 0's height plus that
    // gap, so it fits only while those rows share row 0's height.
    g.setRowHeight(7, 150);
    g.setHeight((g.rows() - 1) * g.rowHeight(0) + 150);

    const QString header[] = {QString(), QStringLiteral("Z Value"), QStringLiteral("Amount"), QStringLiteral("Amount"),
                              QStringLiteral("Concentration"), QStringLiteral("Concentration")};
    PutRow(g, 0, header);
    const QString units[] = {QString(),
                             Literal("mol/m" + st.CubeSign + ".Pa"),
                             QStringLiteral("g"),
                             QStringLiteral("%"),
                             Literal("g/m" + st.CubeSign),
                             Literal(st.MicroSign + "g/g")};
    PutRow(g, 1, units);
    const QString phases[] = {QStringLiteral("Pore Air"), QStringLiteral("Pore Water"), QStringLiteral("Organic Matter"),
                              QStringLiteral("Mineral Matter")};
    for (int i = 0; i < 4; ++i)
        PutCell(g, 2 + i, 0, phases[i]);
    for (int phase = PhaseIndex::FirstBulk; phase <= PhaseIndex::LastBulk; ++phase) {
        // Each bulk phase's figures go on row phase + 1, beside the names written at 2 + i above.
        const int r = phase + 1;
        PutCell(g, r, 1, NumText(st.ZVal[phase]));
        PutCell(g, r, 2, NumText(st.AmtG[phase]));
        PutCell(g, r, 3, NumText(st.AmtPct[phase]));
        PutCell(g, r, 4, NumText(st.ConcG[phase]));
        PutCell(g, r, 5, NumText(st.ConcUgG[phase]));
    }
    PutCell(g, 6, 0, QStringLiteral("Bulk Soil"));
    // Bulk soil has no Z value, so its cell shows a dash.
    PutCell(g, 6, 1, QStringLiteral("-"));
    PutCell(g, 6, 2, NumText(st.BulkAmtG));
    PutCell(g, 6, 3, NumText(st.BulkAmtPct));
    PutCell(g, 6, 4, NumText(st.BulkConcG));
    PutCell(g, 6, 5, NumText(st.BulkConcUgG));
    const int roots = PhaseIndex::Roots;
    PutCell(g, 8, 0, QStringLiteral("Roots"));
    PutCell(g, 8, 1, NumText(st.ZVal[roots]));
    PutCell(g, 8, 2, NumText(st.AmtG[roots]));
    PutCell(g, 8, 3, NumText(st.AmtPct[roots]));
    PutCell(g, 8, 4, NumText(st.ConcG[roots]));
    PutCell(g, 8, 5, NumText(st.ConcUgG[roots]));
    PutCell(g, 10, 0, QStringLiteral("System Totals"));
    // The totals row leaves the Z value and both concentration cells blank.
    PutCell(g, 10, 1, QString());
    PutCell(g, 10, 2, NumText(st.ChemMass));
    PutCell(g, 10, 3, NumText(st.TotalAmtPct));
    PutCell(g, 10, 4, QString());
    PutCell(g, 10, 5, QString());
}

void frmResults::optUnitConcAmt_Click(int index)
{
    // Any index other than the two options leaves the grid untouched.
    if (index != 0 && index != 1)
        return;
    const SimulationState& st = prog.st;
    const bool mol = index == 0;
    Grid& g = *Grid4;
    // Only column 2 (amount) and column 4 (concentration) change, including their unit cells in
    // row 1. The Z value, percentage and column-5 figures keep what LoadGrid4_R wrote.
    PutCell(g, 1, 2, mol ? QStringLiteral("mol") : QStringLiteral("g"));
    for (int phase = PhaseIndex::FirstBulk; phase <= PhaseIndex::LastBulk; ++phase)
        PutCell(g, phase + 1, 2, NumText(mol ? st.AmtMol[phase] : st.AmtG[phase]));
    PutCell(g, 6, 2, NumText(mol ? st.BulkAmtMol : st.BulkAmtG));
    PutCell(g, 8, 2, NumText(mol ? st.AmtMol[PhaseIndex::Roots] : st.AmtG[PhaseIndex::Roots]));
    // The totals switch between ChemMoles and ChemMass. Row 10's concentration cell is not
    // rewritten and stays blank.
    PutCell(g, 10, 2, NumText(mol ? st.ChemMoles : st.ChemMass));
    PutCell(g, 1, 4, Literal((mol ? "mol/m" : "g/m") + st.CubeSign));
    for (int phase = PhaseIndex::FirstBulk; phase <= PhaseIndex::LastBulk; ++phase)
        PutCell(g, phase + 1, 4, NumText(mol ? st.ConcMol[phase] : st.ConcG[phase]));
    PutCell(g, 6, 4, NumText(mol ? st.BulkConcMol : st.BulkConcG));
    PutCell(g, 8, 4, NumText(mol ? st.ConcMol[PhaseIndex::Roots] : st.ConcG[PhaseIndex::Roots]));
}

void frmResults::LoadGrid6_R()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid6;
    // Of the seven rows, 1 and 5 are left empty as gaps. Only column 1 is right-aligned, so the
    // figures in column 3 keep the grid's default alignment.
    SetUpResultGrid(g, 7, std::array{2300, 1100, 900, 1000, 900}, 1);
    // The window's own height leaves the last row's bottom line outside; the grid holds its rows whole.
    g.setHeight(std::max(7 * g.rowHeight(0) - 10, g.totalRowHeight()));

    PutCell(g, 0, 0, QStringLiteral("Chemical Dosage"));
    PutCell(g, 0, 1, NumText(st.Dosage));
    PutCell(g, 0, 2, QStringLiteral(" kg/ha"));
    PutCell(g, 2, 0, QStringLiteral("Mass of Chemical"));
    PutCell(g, 2, 1, NumText(st.ChemMass));
    PutCell(g, 2, 2, QStringLiteral("g"));
    PutCell(g, 3, 0, QStringLiteral("Conc in Bulk Soil"));
    PutCell(g, 3, 1, NumText(st.BulkConcG));
    PutCell(g, 3, 2, Literal("g/m" + st.CubeSign));
    PutCell(g, 3, 3, NumText(st.BulkConcUgG));
    PutCell(g, 3, 4, Literal(st.MicroSign + "g/g"));
    PutCell(g, 4, 0, QStringLiteral("Conc (amount/mass of dry soil)"));
    // Row 4 has only a dash in column 1, and its unit cell in column 2 is left empty.
    PutCell(g, 4, 1, QStringLiteral("-"));
    PutCell(g, 4, 3, NumText(st.DryConcUgG));
    PutCell(g, 4, 4, Literal(st.MicroSign + "g/g"));
    PutCell(g, 6, 0, QStringLiteral("Fugacity in Soil"));
    PutCell(g, 6, 1, NumText(st.Fugacity));
    PutCell(g, 6, 2, QStringLiteral(" Pa"));
}

void frmResults::LoadGrid2_R()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid2;
    SetUpResultGrid(g, 3, std::array{2400, 1200, 900}, 1);
    // The three rows have no header, and the grid is exactly their height at row 0's height.
    g.setHeight(3 * g.rowHeight(0));

    const QString unit = QStringLiteral(" mol/Pa.h");
    PutCell(g, 0, 0, QStringLiteral("Air Diffusion D Value"));
    PutCell(g, 0, 1, NumText(st.DAirDiff));
    PutCell(g, 0, 2, unit);
    PutCell(g, 1, 0, QStringLiteral("Water Diffusion D Value"));
    PutCell(g, 1, 1, NumText(st.DWaterDiff));
    PutCell(g, 1, 2, unit);
    PutCell(g, 2, 0, QStringLiteral("Air Boundary Layer D Value"));
    PutCell(g, 2, 1, NumText(st.DBoundary));
    PutCell(g, 2, 2, unit);
}

void frmResults::LoadGrdTrans_R()
{
    const SimulationState& st = prog.st;
    Grid& g = *grdTrans;
    SetUpResultGrid(g, 7, std::array{1500, 1000, 1000, 1000, 1000, 1000}, 5);
    // Seven rows at row 0's height: header, units, then one row for each of the three processes
    // and their total.
    g.setHeight(g.rows() * g.rowHeight(0));

    const QString header[] = {QString(), QStringLiteral("D Value"), QStringLiteral("Flux"), QStringLiteral("Flux"),
                              QStringLiteral("Flux"), QStringLiteral("Flux")};
    const QString units[] = {QString(),           QStringLiteral("mol/Pa.h"), QStringLiteral("mol/h"),
                             QStringLiteral("g/h"), Literal(st.MicroSign + "g/d"), QStringLiteral("%")};
    PutRow(g, 0, header);
    PutRow(g, 1, units);
    // Each process row gives its D value and then its fluxes in mol/h, g/h, per day and percent,
    // in the column order of the units row.
    PutProcessRow(g, 2, "Volatilization", {st.DVolat, st.NVolat, st.GVolat, st.UgVolatDay, st.VolatPct});
    PutProcessRow(g, 3, "Leaching", {st.DLeach, st.NLeach, st.GLeach, st.UgLeachDay, st.LeachPct});
    PutProcessRow(g, 4, "Reaction", {st.DReact, st.NReact, st.GReact, st.UgReactDay, st.ReactPct});
    PutProcessRow(g, 5, "Total", {st.DTotal, st.NTotal, st.GTotal, st.UgTotalDay, st.TotalLossPct});
}

void frmResults::LoadGridResidence()
{
    const SimulationState& st = prog.st;
    Grid& g = *grdResidence;
    SetUpResultGrid(g, 6, std::array{1500, 1300, 1300, 1300, 1300}, 4);
    g.setHeight(g.rows() * g.rowHeight(0));

    const QString header[] = {QString(), QStringLiteral("Half-time"), QStringLiteral("Half-time"),
                              QStringLiteral("Residence Time"), QStringLiteral("Residence Time")};
    const QString units[] = {QString(), QStringLiteral("hours"), QStringLiteral("days"), QStringLiteral("hours"),
                             QStringLiteral("days")};
    PutRow(g, 0, header);
    PutRow(g, 1, units);
    PutProcessRow(g, 2, "Volatilization", {st.HLVolat, st.HLVolatDays, st.TauVolat, st.TauVolatDays});
    PutProcessRow(g, 3, "Leaching", {st.HLLeach, st.HLLeachDays, st.TauLeach, st.TauLeachDays});
    // The reaction row takes its half-times from HalfLife and HalfLifeDays.
    PutProcessRow(g, 4, "Reaction", {st.HalfLife, st.HalfLifeDays, st.TauReact, st.TauReactDays});
    PutProcessRow(g, 5, "Overall", {st.HLTotal, st.HLTotalDays, st.TauTotal, st.TauTotalDays});
}

void frmResults::cmdEP_OK_Click()
{
    // The window is destroyed rather than hidden. After that, the main window's cmdDiag button
    // takes the focus.
    prog.forms.frmResults.destroy();
    prog.mainWindow().cmdDiag->setFocus();
}

void frmResults::cmdR_Help_Click()
{
    // The title band turns grey before help is shown.
    Label1->setBackColour(TitleBandGreyColour);
    // ShowHelp is given only prog and the viewer kind, so the topic is passed in prog.st.HelpKey,
    // which is set just before the call.
    prog.st.HelpKey = "RESULTS";
    ShowHelp(prog, HelpViewer::Small);
}

}  // namespace zorv
