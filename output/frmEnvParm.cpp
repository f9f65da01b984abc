/*
 * Builds the environmental parameters window and fills it from the program's simulation state,
 * prog.st. The constructor places a title band, a name frame, a two-tab control holding two grids,
 * and the OK and Help buttons at fixed twips positions. Form_Load then sets the environment name,
 * loads each grid and only then gives it the window's background, and opens on the system tab with
 * OK focused. OK destroys the window through the program's form registry and moves the focus to
 * the main window's Results button. Help greys the title band and opens the small help viewer
 * under the ENVPARA key.
 */
#include "output/frmEnvParm.h"

#include <algorithm>

#include <QGroupBox>
#include <QPushButton>

#include "core/DialogParts.h"
#include "core/HelpViewers.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "output/GridWindow.h"
#include "platform/Colours.h"
#include "platform/FitLabel.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"
#include "platform/TabControl.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

frmEnvParm::frmEnvParm(Program& prog_) : Window("frmEnvParm"), prog(prog_)
{
    setFixedTwipsSize(8130, 6855);
    setFont(SansSerifFont(8.25));

    Label1 = new TitleBand("Label1", QStringLiteral("Environmental Parameters"), this);
    setTwipsGeometry(Label1, 0, 0, 8205, 255);
    // NameFrame sets LblEnvName through the pointer passed last, so the caption can only be set
    // after this call.
    Frame1 = NameFrame("Frame1", "LblEnvName", this, 240, 360, 3735, 615, 3495, &LblEnvName);
    LblEnvName->setCaption(QStringLiteral("Environment Name"));

    SSTab1 = new TabControl("SSTab1", this);
    SSTab1->setFont(SansSerifFont(8.25));
    setTwipsGeometry(SSTab1, 240, 1200, 7575, 4935);
    SSTab1->addTab(QStringLiteral("System Parameters"));
    SSTab1->addTab(QStringLiteral("Phase Properties"));
    Grid1 = new Grid("Grid1", this);
    // Both grids are created on the window and handed to the tab control with their tab's index,
    // so which grid is shown follows the selected tab.
    SSTab1->placeOnTab(TabSystem, Grid1, 480, 600, 6800, 3730);
    Grid2 = new Grid("Grid2", this);
    SSTab1->placeOnTab(TabPhases, Grid2, 480, 1320, 6700, 2550);

    cmdEP_OK = DialogButton("cmdEP_OK", QStringLiteral("O&K"), this, 5400, 6360, 1095, 375);
    cmdEP_Help = DialogButton("cmdEP_Help", QStringLiteral("&Help"), this, 6720, 6360, 1095, 375);
    cmdEP_OK->setDefault(true);
    // The grids are left out of this chain: Tab goes from the tab control to OK and then to Help.
    QWidget::setTabOrder(SSTab1, cmdEP_OK);
    QWidget::setTabOrder(cmdEP_OK, cmdEP_Help);

    connect(cmdEP_OK, &QPushButton::clicked, this, &frmEnvParm::cmdEP_OK_Click);
    connect(cmdEP_Help, &QPushButton::clicked, this, &frmEnvParm::cmdEP_Help_Click);
}

void frmEnvParm::Form_Load()
{
    // The busy pointer covers the whole load; no step returns early, so the normal pointer is
    // always set again at the end.
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    LblEnvName->setCaption(QString::fromStdString(prog.st.CurEnvName));
    LoadGrid1_EP();
    // The background is applied after the grid is filled, so it covers the rows and sizes that
    // LoadGrid1_EP has just set.
    UseWindowBackground(*Grid1, *this);
    LoadGrid2_EP();
    UseWindowBackground(*Grid2, *this);
    // The window reopens on the system parameters tab, whichever tab was showing before.
    SSTab1->setTab(TabSystem);
    cmdEP_OK->setFocus();
    prog.setPointer(Pointer::Normal);
}

// Fills the system grid: column 0 holds the name, 1 the value, 2 its unit, and 3 and 4 a second
// value and unit, used only for the two diffusivities in cm²/s.
void frmEnvParm::LoadGrid1_EP()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid1;
    g.setRows(18);
    g.setCols(5);
    // The widths add up to 3000 + 1000 + 900 + 1000 + 900 = 6800, the width set just below and the
    // grid's width on its tab.
    const int widths[] = {3000, 1000, 900, 1000, 900};
    for (int c = 0; c <= 4; ++c)
        g.setColWidth(c, widths[c]);
    g.setWidth(6800);
    // Rows 3, 5, 9 and 15 get no cells; at 100 twips they act as gaps between the groups of
    // parameters.
    for (int r : {3, 5, 9, 15})
        g.setRowHeight(r, 100);
    // The window's own height leaves the last row's bottom line outside; the grid holds its rows whole.
    g.setHeight(std::max(g.rowHeight(0) * g.rows() - 600 + 10, g.totalRowHeight()));
    // Only the value column is right-aligned; names and units keep the default alignment.
    g.setColAlignment(1, Grid::AlignRightCentre);

    // Unit texts are built from the state's sign strings, so the squared sign is whatever the
    // state holds.
    const std::string sq = st.SquareSign;
    const QString metre = QStringLiteral(" m");
    const QString m2PerDay = Literal(" m" + sq + "/day");
    const QString cm2PerS = Literal(" cm" + sq + "/s");
    PutCell(g, 0, 0, QStringLiteral("Area"));
    PutCell(g, 0, 1, NumText(st.Area));
    PutCell(g, 0, 2, Literal(" m" + sq));
    PutCell(g, 1, 0, QStringLiteral("Depth"));
    PutCell(g, 1, 1, NumText(st.Depth));
    PutCell(g, 1, 2, metre);
    PutCell(g, 2, 0, QStringLiteral("Diffusion Path Length"));
    PutCell(g, 2, 1, NumText(st.DiffPath));
    PutCell(g, 2, 2, metre);
    PutCell(g, 4, 0, QStringLiteral("Leaching Rate"));
    PutCell(g, 4, 1, NumText(st.LeachRate));
    PutCell(g, 4, 2, QStringLiteral(" mm/day"));
    PutCell(g, 6, 0, QStringLiteral("Air Boundary Layer Thickness"));
    PutCell(g, 6, 1, NumText(st.BoundaryThick));
    PutCell(g, 6, 2, metre);
    PutCell(g, 7, 0, QStringLiteral("Molecular Diffusivity in Air"));
    PutCell(g, 7, 1, NumText(st.DiffAir));
    PutCell(g, 7, 2, m2PerDay);
    PutCell(g, 7, 3, NumText(st.DiffAirCm2s));
    PutCell(g, 7, 4, cm2PerS);
    PutCell(g, 8, 0, QStringLiteral("Molecular Diffusivity in Water"));
    PutCell(g, 8, 1, NumText(st.DiffWater));
    PutCell(g, 8, 2, m2PerDay);
    PutCell(g, 8, 3, NumText(st.DiffWaterCm2s));
    PutCell(g, 8, 4, cm2PerS);
    PutCell(g, 10, 0, QStringLiteral("Mass Fractions in Dry Soil:"));
    PutCell(g, 11, 0, QStringLiteral("   Organic Carbon"));
    PutCell(g, 11, 1, NumText(st.FracOC));
    PutCell(g, 12, 0, QStringLiteral("   Organic Matter"));
    PutCell(g, 12, 1, NumText(st.FracOM));
    PutCell(g, 13, 0, QStringLiteral("   Mineral Matter"));
    PutCell(g, 13, 1, NumText(st.FracMM));
    PutCell(g, 14, 0, QStringLiteral("Mass Fraction of OC in Organic Matter"));
    PutCell(g, 14, 1, NumText(st.FracOCinOM));
    PutCell(g, 16, 0, QStringLiteral("Volume Fraction of Roots"));
    PutCell(g, 16, 1, NumText(st.RootVolFrac));
    PutCell(g, 17, 0, QStringLiteral("Fraction of Lipid in Roots"));
    PutCell(g, 17, 1, NumText(st.RootLipidFrac));
}

// Fills the phase grid: two heading rows, the bulk phases, two totals, the bulk soil, a gap row
// and the roots.
void frmEnvParm::LoadGrid2_EP()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid2;
    g.setRows(11);
    g.setCols(5);
    g.setColWidth(0, 1900);
    // The widths are 1900 + 4 × 1200 = 6700, matching the width set below.
    for (int c = 1; c <= 4; ++c)
        g.setColWidth(c, 1200);
    g.setRowHeight(9, 150);
    // The height assumes every row except the 150-twip gap row 9 keeps the first row's height.
    g.setHeight((g.rows() - 1) * g.rowHeight(0) + 150);
    g.setWidth(6700);
    for (int c = 1; c <= 4; ++c)
        g.setColAlignment(c, Grid::AlignRightCentre);

    const std::string cube = st.CubeSign;
    const QString header[] = {QString(), QStringLiteral("Density"), QStringLiteral("Volume"), QStringLiteral("Volume"),
                              QStringLiteral("Mass")};
    const QString units[] = {QString(), Literal("kg/m" + cube), Literal("m" + cube),
                             QStringLiteral("Fraction"), QStringLiteral("kg")};
    PutRow(g, 0, header);
    PutRow(g, 1, units);
    const QString phases[] = {QStringLiteral("Pore Air"), QStringLiteral("Pore Water"), QStringLiteral("Organic Matter"),
                              QStringLiteral("Mineral Matter")};
    // Each phase goes to row phase + 1 and takes name phase − 1. With FirstBulk at 1, the first
    // bulk phase lands in row 2, under the headings, and takes phases[0].
    for (int phase = PhaseIndex::FirstBulk; phase <= PhaseIndex::LastBulk; ++phase) {
        const int r = phase + 1;
        PutCell(g, r, 0, phases[phase - 1]);
        PutCell(g, r, 1, NumText(st.PhaseDens[phase]));
        PutCell(g, r, 2, NumText(st.PhaseVol[phase]));
        PutCell(g, r, 3, NumText(st.VolFrac[phase]));
        PutCell(g, r, 4, NumText(st.PhaseMass[phase]));
    }
    // A dash marks a column that a row does not fill: the two totals give only a mass, and the
    // roots give no volume fraction.
    const QString dash = QStringLiteral("-");
    PutCell(g, 6, 0, QStringLiteral("Total Dry Soil"));
    PutCell(g, 6, 1, dash);
    PutCell(g, 6, 2, dash);
    PutCell(g, 6, 3, dash);
    PutCell(g, 6, 4, NumText(st.DryMass));
    PutCell(g, 7, 0, QStringLiteral("Total Organic Carbon"));
    PutCell(g, 7, 1, dash);
    PutCell(g, 7, 2, dash);
    PutCell(g, 7, 3, dash);
    PutCell(g, 7, 4, NumText(st.OCMass));
    PutCell(g, 8, 0, QStringLiteral("Bulk (wet) Soil"));
    PutCell(g, 8, 1, NumText(st.BulkDensity));
    PutCell(g, 8, 2, NumText(st.BulkVolume));
    PutCell(g, 8, 3, NumText(st.BulkVolFrac));
    PutCell(g, 8, 4, NumText(st.BulkMass));
    const int roots = PhaseIndex::Roots;
    PutCell(g, 10, 0, QStringLiteral("Roots"));
    PutCell(g, 10, 1, NumText(st.PhaseDens[roots]));
    PutCell(g, 10, 2, NumText(st.PhaseVol[roots]));
    PutCell(g, 10, 3, dash);
    PutCell(g, 10, 4, NumText(st.PhaseMass[roots]));
}

void frmEnvParm::cmdEP_OK_Click()
{
    prog.forms.frmEnvParm.destroy();
    // Focus goes back to the Results button on the main window.
    prog.mainWindow().cmdResults->setFocus();
}

void frmEnvParm::cmdEP_Help_Click()
{
    // The title band is greyed before help opens; nothing here sets its colour back.
    Label1->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = "ENVPARA";
    ShowHelp(prog, HelpViewer::Small);
}

}  // namespace zorv
