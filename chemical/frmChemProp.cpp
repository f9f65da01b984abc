#include "chemical/frmChemProp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemical/ChemicalSchema.h"
#include "chemical/SaveRestoreChem.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "chemical/frmNewChem.h"
#include "core/model/CalcModel.h"
#include "core/HelpViewers.h"
#include "core/MainWindow.h"
#include "core/model/NumberText.h"
#include "core/Program.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
const RecordDialogLayout kLayout{
    7425, 6465, "Chemical Properties",
    "Label2", "Chemical Name", {240, 480, 1335, 255},
    "cboChemName", {1680, 450, 3735, 315},
    "cmdNewChem", "&New Chemical", {5640, 420, 1575, 375},
    "Frame2", {240, 5160, 2895, 1095}, {240, 480, 1095, 375}, {1560, 480, 1095, 375},
    "cmdCPOK", "cdmCPCanc", "cmdCPHelp", {3600, 5640, 1095, 375}, {4800, 5640, 1095, 375}, {6000, 5640, 1095, 375},
};

float typedFloat(const QLineEdit* box)
{
    return RoundToFloat(ReadTypedNumber(box->text().toStdString()).value);
}

const RecordWindows kWindows{
    &SimulationState::ChemFound,
    &SimulationState::NewChemName,
    HostSlot<&Forms::frmChemProp>,
    BuildSlot<&Forms::frmDBMessage>,
    SheetSlot<&Forms::frmDatabaseOp>,
    BuildSlot<&Forms::frmNewChem>,
    DestroySlot<&Forms::frmDBMessage>,
    DestroySlot<&Forms::frmDatabaseOp>,
    DestroySlot<&Forms::frmNewChem>,
    &MessageTable::MsgChemExists,
    &MessageTable::MsgTitleNoSaveChem,
    &MessageTable::MsgChemNotInDb,
    &MessageTable::MsgTitleChemNotInDb,
    &MessageTable::MsgChemDiffers,
    &MessageTable::MsgTitleChemNotSaved,
    &MessageTable::MsgAddChemHint,
    &MessageTable::MsgTitleSaveChemDb,
    "DELETE_SIM",
};
}  // namespace

const RecordWindows& ChemicalWindows()
{
    return kWindows;
}

frmChemProp::frmChemProp(Program& prog_)
    : Window("frmChemProp"), chemTable(dbChemData, ChemicalSchema(), prog_.st.ChemDbPath), prog(prog_)
{
    const RecordDialogControls c = BuildRecordDialog(*this, kLayout);
    Label1 = c.band;
    Label2 = c.caption;
    cboChemName = c.nameBox;
    cmdNewChem = c.newRecord;
    Frame2 = c.databaseFrame;
    cmdSave = c.save;
    cmdDelete = c.remove;
    cmdCPOK = c.ok;
    cdmCPCanc = c.cancel;
    cmdCPHelp = c.help;
    Frame1 = RecordFrame("Frame1", QString(), this, {240, 960, 6975, 4095}, true);
    buildValueRows(Frame1, ChemPropCaptions, prog.st, {4335, 4680, 2055});
    bindRecordControls(chemTable, cboChemName, boxes_, cmdDelete, Label1);

    QWidget* order[] = {cmdCPOK, cdmCPCanc, cmdCPHelp, cboChemName, cmdNewChem, Text1, Text2, Text3,
                        Text4,   txtLogKow, Text5,     Text18,      Text6,      cmdSave, cmdDelete};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cboChemName, &QComboBox::activated, this, &frmChemProp::cboChemName_Click);
    connect(cboChemName, &QComboBox::editTextChanged, this, &frmChemProp::cboChemName_Change);
    for (QLineEdit* box : boxes_)
        connect(box, &QLineEdit::textChanged, this, [this, box] { valueBox_Change(box); });
    connect(cmdCPOK, &QPushButton::clicked, this, &frmChemProp::cmdCPOK_Click);
    connect(cdmCPCanc, &QPushButton::clicked, this, &frmChemProp::cdmCPCanc_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmChemProp::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmChemProp::cmdDelete_Click);
    connect(cmdNewChem, &QPushButton::clicked, this, &frmChemProp::cmdNewChem_Click);
    connect(cmdCPHelp, &QPushButton::clicked, this, &frmChemProp::cmdCPHelp_Click);
}

void frmChemProp::Form_Load()
{
    SimulationState& st = prog.st;
    st.DbOpMode.clear();
    st.ValidationFailed = false;
    centreOnScreen(prog.desktop);
    prog.setPointer(Pointer::Busy);

    // A table that cannot be read lists nothing: empty list, empty name, empty boxes, and
    // SetFormValues disables Delete for the empty name.
    const std::string firstName = ListRecordsOnLoad(*this);
    ShowListedName(cboChemName, QString::fromStdString(firstName));
    dbChemData.moveFirst();
    SetFormValues();

    st.SnapshotFlag = true;
    SaveRestoreChem(prog);
    cmdCPOK->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmChemProp::setUnitCaptions()
{
    Label7->setText(CaptionText(ChemPropCaptions[1], prog.st));
    Label8->setText(CaptionText(ChemPropCaptions[2], prog.st));
}

void frmChemProp::SetFormValues()
{
    if (cboChemName->currentText().isEmpty())
        cmdDelete->setEnabled(false);
    setUnitCaptions();
    ShowCurrentRow(chemTable, boxes_);
}

void frmChemProp::AssignVar()
{
    SimulationState& st = prog.st;
    st.CurChemName = cboChemName->currentText().toStdString();
    st.MolarMass = typedFloat(Text1);
    st.TempC = typedFloat(Text2);
    st.WaterSol = typedFloat(Text3);
    st.VapPress = typedFloat(Text4);
    st.LogKow = typedFloat(txtLogKow);
    st.Koc = typedFloat(Text5);
    st.Kmw = typedFloat(Text18);
    st.HalfLife = typedFloat(Text6);
}

void frmChemProp::CheckFields()
{
    CheckRecordFields(prog, cboChemName, boxes_, ChemicalSchema());
}

DbResult frmChemProp::Search_DB()
{
    return RecordSearch(prog, kWindows);
}

void frmChemProp::CompareFields()
{
    RecordCompare(prog, kWindows);
}

void frmChemProp::cboChemName_Click()
{
    setBackColour(cboChemName, WindowBackgroundColour());
    const std::string name = cboChemName->currentText().toStdString();
    if (name.empty())
        return;
    prog.setPointer(Pointer::Busy);
    // A pick of a name no longer stored (or a table that cannot be read) finds no row: the
    // boxes keep their texts.
    if (dbChemData.refresh() && chemTable.moveToExactName(name))
        SetFormValues();
    prog.setPointer(Pointer::Normal);
}

void frmChemProp::cmdCPOK_Click()
{
    SimulationState& st = prog.st;
    st.ValidationFailed = false;
    prog.setPointer(Pointer::Busy);
    CheckFields();
    if (!st.ValidationFailed) {
        AssignVar();
        // A table that cannot be read counts as one without this chemical: the user is asked the
        // not-stored question, and the chemical is accepted either way.
        const bool destroyDialog = RecordAcceptLookup(prog, kWindows);
        hide();
        if (destroyDialog) {
            prog.forms.frmChemProp.destroy();
            prog.forms.frmChemProp.get();  // built again at once, hidden, showing the first row
        }
        MainWindow& main = prog.mainWindow();
        main.cmdEnvP->setEnabled(true);
        main.Image2->show();
        main.cmdEnvP->setFocus();
        st.DbOpMode.clear();
    }
    // TempK and the air density follow the data temperature in the state, also after a rejection.
    // This cannot fail: an accepted data temperature lies above absolute zero (the float nearest
    // -273.15 still leaves TempK positive), and a failure would leave the state as it was.
    static_cast<void>(CalcTempAndAirDensity(st));
    prog.setPointer(Pointer::Normal);
}

void frmChemProp::cdmCPCanc_Click()
{
    prog.st.RestoreFlag = true;
    SaveRestoreChem(prog);
    prog.st.DbOpMode.clear();
    hide();
    MainWindow& main = prog.mainWindow();
    if (!main.Image2->isHidden())
        main.cmdEnvP->setFocus();
}

void frmChemProp::cmdSave_Click()
{
    RecordSave(prog, kWindows, [this] { CheckFields(); });
}

void frmChemProp::cmdDelete_Click()
{
    RecordDelete(prog, kWindows);
}

void frmChemProp::cmdNewChem_Click()
{
    RecordOpenWindow(prog, kWindows, kWindows.newRecord);
}

void frmChemProp::cmdCPHelp_Click()
{
    RecordHelp(prog, Label1, "CHEMPROP");
}

void frmChemProp::cboChemName_Change()
{
    setBackColour(cboChemName, WindowBackgroundColour());
}

void frmChemProp::valueBox_Change(QLineEdit* box)
{
    setBackColour(box, WindowBackgroundColour());
}

}  // namespace zorv
