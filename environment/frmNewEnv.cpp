/*
 * Builds the new-environment dialog with the same seventeen value rows as the properties dialog,
 * but with its own places and caption widths. OK and Cancel go to the shared new-record flow with
 * the environment windows. On OK that flow receives CheckFields as its check and UpdateEnvProp as
 * its hand-over, which copies the name and box texts into the properties dialog. Form_Load fills
 * the sign captions and the air density from the simulation state.
 */
#include "environment/frmNewEnv.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/HelpViewers.h"
#include "core/model/NumberText.h"
#include "core/Program.h"
#include "environment/frmEnvProp.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
constexpr int Width = 8805;
constexpr int Height = 6210;

// Each row has its own caption width. Two rows carry a fourth value, 375, that the other rows
// leave at its default.
const EnvRowPlaces kPlaces{{
    {EnvFrame::Left, 360, 2415},
    {EnvFrame::Left, 720, 2775},
    {EnvFrame::Left, 1080, 2415},
    {EnvFrame::Left, 1560, 2535},
    {EnvFrame::Left, 1920, 2655},
    {EnvFrame::Left, 2400, 2535},
    {EnvFrame::Left, 2880, 2895},
    {EnvFrame::Left, 3240, 2655, 375},
    {EnvFrame::Left, 3600, 2775},
    {EnvFrame::Left, 4080, 2295},
    {EnvFrame::Left, 4440, 1935},
    {EnvFrame::Carbon, 360, 1215},
    {EnvFrame::Carbon, 840, 1455, 375},
    {EnvFrame::Densities, 840, 1335},
    {EnvFrame::Densities, 1320, 1695},
    {EnvFrame::Densities, 1800, 1215},
    {EnvFrame::Densities, 2280, 1455},
}};
}  // namespace

frmNewEnv::frmNewEnv(Program& prog_) : Window("frmNewEnv"), prog(prog_)
{
    setFixedTwipsSize(Width, Height);
    SetDialogFont(this);

    Label1 = new TitleBand("Label1", QStringLiteral("New Environment"), this);
    setTwipsGeometry(Label1, 0, 0, 8895, 255);

    Label22 = RecordLabel("Label22", QStringLiteral("Environment  Name"), this, {360, 480, 1575, 375});
    txtEnvName = RecordTextBox("txtEnvName", this, {2040, 480, 2535, 285});

    const RowsLayout layout{
        {240, 1080, 4335, 4935},  // left frame
        {4800, 1080, 3735, 2775},  // density frame
        {4800, 3960, 3735, 1335},  // organic-carbon frame
        240, 3120, 360, 2400, 240, 2400, 975, 285, 360, 1335,
        {"Frame2", "Density (kg/m", UnitSign::Cube, ")"},
    };
    buildValueRows(this, layout, NewEnvCaptions, kPlaces, prog.st);

    cmdEP_OK = RecordButton("cmdEP_OK", QStringLiteral("O&K"), this, {4800, 5640, 1095, 375});
    cmdEnvParmCanc = RecordButton("cmdEnvParmCanc", QStringLiteral("&Cancel"), this, {6120, 5640, 1095, 375});
    cmdEP_Help = RecordButton("cmdEP_Help", QStringLiteral("&Help"), this, {7440, 5640, 1095, 375});
    cmdEP_OK->setDefault(true);

    // Tab runs from the name through the boxes in screen order to OK, Cancel and Help.
    std::vector<QWidget*> order{txtEnvName};
    for (QLineEdit* box : screenOrder())
        order.push_back(box);
    order.insert(order.end(), {cmdEP_OK, cmdEnvParmCanc, cmdEP_Help});
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Typing a name clears the highlight that a failed check leaves on the box.
    connect(txtEnvName, &QLineEdit::textChanged, this, [this] { setBackColour(txtEnvName, WindowBackgroundColour()); });
    connectHighlightReset(this);
    connect(cmdEP_OK, &QPushButton::clicked, this, &frmNewEnv::cmdEP_OK_Click);
    connect(cmdEnvParmCanc, &QPushButton::clicked, this, &frmNewEnv::cmdEnvParmCanc_Click);
    connect(cmdEP_Help, &QPushButton::clicked, this, &frmNewEnv::cmdEP_Help_Click);
}

void frmNewEnv::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    setSignCaptions(prog.st);
    // The density is shown through FloatToText, while the properties dialog uses FormatNum.
    Label23->setText(QString::fromStdString(FloatToText(prog.st.PhaseDens[PhaseIndex::PoreAir])));
    setBackColour(Label23, palette().color(QPalette::Window));
    centreOnScreen(prog.desktop);
    txtEnvName->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmNewEnv::CheckFields()
{
    CheckRecordFields(prog, txtEnvName, boxes_, EnvironmentSchema());
}

void frmNewEnv::UpdateEnvProp()
{
    frmEnvProp& env = prog.forms.frmEnvProp.get();
    // Setting the edit text does not pick a list item, so the properties dialog's binding stays on
    // its row.
    env.cboEnvName->setEditText(txtEnvName->text());
    const std::span<QLineEdit* const> target = env.valueBoxes();
    // Boxes are copied by index, which holds only because both dialogs build their rows in the
    // same record order.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        target[i]->setText(boxes_[i]->text());
    // Delete goes on first; the stock rule then turns Save and Delete off again if the name is
    // exactly the stock name.
    env.cmdDelete->setEnabled(true);
    // The stock name handed over keeps the stock rule's protection.
    env.applyStockRule();
}

void frmNewEnv::cmdEP_OK_Click()
{
    NewRecordAccept(prog, EnvironmentWindows(), [this] { CheckFields(); }, [this] { UpdateEnvProp(); });
}

void frmNewEnv::cmdEnvParmCanc_Click()
{
    NewRecordCancel(prog, EnvironmentWindows());
    // The normal pointer is restored after the shared cancel step.
    prog.setPointer(Pointer::Normal);
}

void frmNewEnv::cmdEP_Help_Click()
{
    RecordHelp(prog, Label1, "NEWENV");
}

}  // namespace zorv
