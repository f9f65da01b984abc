/*
 * Shows the current simulation's chemical parameters in a grid under a title band and the
 * chemical's name. The constructor lays out the widgets in twips and connects the two buttons.
 * Form_Load then fills them from the program's state, and LoadGrid1_CP writes each cell through
 * PutCell. OK destroys the form and returns focus to the main window. Help greys the title band
 * and opens the help viewer with this window's key.
 */
#include "output/frmChemParm.h"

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
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

frmChemParm::frmChemParm(Program& prog_) : Window("frmChemParm"), prog(prog_)
{
    setFixedTwipsSize(7155, 6060);
    setFont(SansSerifFont(8.25));

    Label1 = new TitleBand("Label1", QStringLiteral("Chemical Parameters"), this);
    setTwipsGeometry(Label1, 0, 0, 7365, 255);
    Frame1 = NameFrame("Frame1", "LblChemName", this, 120, 360, 3975, 615, 3735, &LblChemName);
    // A placeholder caption; Form_Load replaces it with the chemical's name.
    LblChemName->setCaption(QStringLiteral("Chemical Name"));
    Grid1 = new Grid("Grid1", this);
    setTwipsGeometry(Grid1, 120, 1200, 6900, 4080);
    cmdEP_OK = DialogButton("cmdEP_OK", QStringLiteral("O&K"), this, 4440, 5520, 1095, 375);
    cmdCP_Help = DialogButton("cmdCP_Help", QStringLiteral("&Help"), this, 5760, 5520, 1095, 375);
    // As the default button, OK answers the Enter key.
    cmdEP_OK->setDefault(true);
    QWidget::setTabOrder(cmdEP_OK, cmdCP_Help);

    connect(cmdEP_OK, &QPushButton::clicked, this, &frmChemParm::cmdEP_OK_Click);
    connect(cmdCP_Help, &QPushButton::clicked, this, &frmChemParm::cmdCP_Help_Click);
}

void frmChemParm::Form_Load()
{
    // The busy pointer covers the whole load and is set back to normal at the end.
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    LblChemName->setCaption(QString::fromStdString(prog.st.CurChemName));
    LoadGrid1_CP();
    UseWindowBackground(*Grid1, *this);
    cmdEP_OK->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmChemParm::LoadGrid1_CP()
{
    const SimulationState& st = prog.st;
    Grid& g = *Grid1;
    g.setRows(17);
    g.setCols(5);
    // The height is row 0's height times 17, so every row shows without scrolling as long as all
    // rows are as tall as row 0.
    g.setHeight(g.rowHeight(0) * g.rows());
    g.setWidth(6900);
    // The widths add up to 6900, the grid width set just above.
    const int widths[] = {2800, 1200, 1000, 1000, 900};
    for (int c = 0; c <= 4; ++c)
        g.setColWidth(c, widths[c]);
    // Columns 1 and 3 hold numbers and align right; columns 2 and 4 hold their units.
    g.setColAlignment(1, Grid::AlignRightCentre);
    g.setColAlignment(3, Grid::AlignRightCentre);

    const std::string deg = st.DegSign;
    const std::string cube = st.CubeSign;
    const QString gPerM3 = Literal(" g/m " + cube);
    // The current cell starts at row 0, column 0, and from there PutCell moves it only when the
    // row or column changes.
    g.setRow(0);
    g.setCol(0);
    PutCell(g, 0, 0, QStringLiteral("Molar Mass"));
    // Molar mass and both temperatures use the general conversion; every other value uses
    // FormatNum.
    PutCell(g, 0, 1, GeneralText(st.MolarMass));
    PutCell(g, 0, 2, QStringLiteral(" g/mol"));
    PutCell(g, 1, 0, QStringLiteral("Data Temperature "));
    PutCell(g, 1, 1, GeneralText(st.TempC));
    PutCell(g, 1, 2, Literal(" " + deg + "C"));
    PutCell(g, 1, 3, GeneralText(st.TempK));
    PutCell(g, 1, 4, QStringLiteral(" K"));
    PutCell(g, 2, 0, QStringLiteral("Water Solubility"));
    PutCell(g, 2, 1, NumText(st.WaterSol));
    PutCell(g, 2, 2, gPerM3);
    PutCell(g, 2, 3, NumText(st.WaterSolMol));
    PutCell(g, 2, 4, Literal(" mol/m" + cube));
    PutCell(g, 3, 0, QStringLiteral("Vapour Pressure"));
    PutCell(g, 3, 1, NumText(st.VapPress));
    PutCell(g, 3, 2, QStringLiteral(" Pa"));
    PutCell(g, 4, 0, QStringLiteral("Henry's Law Constant"));
    PutCell(g, 4, 1, NumText(st.HenryK));
    PutCell(g, 4, 2, Literal(" Pa.m " + cube + "/mol"));
    PutCell(g, 5, 0, QStringLiteral("Vapour Density"));
    PutCell(g, 5, 1, NumText(st.VapDensity));
    PutCell(g, 5, 2, gPerM3);
    PutCell(g, 6, 0, QStringLiteral("Log Kow"));
    PutCell(g, 6, 1, NumText(st.LogKow));
    PutCell(g, 7, 0, QStringLiteral("Degradation Half-life in Soil"));
    PutCell(g, 7, 1, NumText(st.HalfLife));
    PutCell(g, 7, 2, QStringLiteral(" hours"));
    PutCell(g, 7, 3, NumText(st.HalfLifeDays));
    PutCell(g, 7, 4, QStringLiteral(" days"));
    PutCell(g, 8, 0, QStringLiteral("Degradation Rate Constant in Soil"));
    PutCell(g, 8, 1, NumText(st.kReact));
    PutCell(g, 8, 2, QStringLiteral(" /hour"));
    PutCell(g, 8, 3, NumText(st.kReactDay));
    PutCell(g, 8, 4, QStringLiteral(" /day"));
    // Row 9 stays empty.
    g.setRow(10);
    g.setCol(0);
    // Bold is set while row 10, column 0 is the current cell, and the section heading is written
    // to that cell next.
    g.setCellFontBold(true);
    PutCell(g, 10, 0, QStringLiteral("Partition Coefficients"));
    PutCell(g, 11, 1, QStringLiteral("Dimensionless"));
    PutCell(g, 11, 2, QStringLiteral("            L/kg"));
    // A dash marks a unit in which a coefficient is not given; organic matter has only an L/kg
    // value, and the first three coefficients only dimensionless values.
    const QString dash = QStringLiteral("-");
    PutCell(g, 12, 0, QStringLiteral("   Air-Water"));
    PutCell(g, 12, 1, NumText(st.Kaw));
    PutCell(g, 12, 2, dash);
    PutCell(g, 13, 0, QStringLiteral("   Octanol-Water"));
    PutCell(g, 13, 1, NumText(st.Kow));
    PutCell(g, 13, 2, dash);
    PutCell(g, 14, 0, QStringLiteral("   Organic Carbon-Water"));
    PutCell(g, 14, 1, NumText(st.Koc));
    PutCell(g, 14, 2, dash);
    PutCell(g, 15, 0, QStringLiteral("   Organic Matter-Water"));
    PutCell(g, 15, 1, dash);
    PutCell(g, 15, 2, NumText(st.Kom));
    PutCell(g, 16, 0, QStringLiteral("   Mineral Matter-Water"));
    PutCell(g, 16, 1, NumText(st.Kmm));
    PutCell(g, 16, 2, NumText(st.Kmw));
}

void frmChemParm::cmdEP_OK_Click()
{
    // The form is destroyed first, and then focus goes to cmdEnvParm on the main window.
    prog.forms.frmChemParm.destroy();
    prog.mainWindow().cmdEnvParm->setFocus();
}

void frmChemParm::cmdCP_Help_Click()
{
    Label1->setBackColour(TitleBandGreyColour);
    // HelpKey is set first, so it is in place when ShowHelp runs for the large viewer.
    prog.st.HelpKey = "CHEMPARA";
    ShowHelp(prog, HelpViewer::Large);
}

}  // namespace zorv
