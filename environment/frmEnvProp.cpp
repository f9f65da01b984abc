/*
 * Runs the environment properties dialog. It builds the controls from fixed layouts, binds the
 * name list and seventeen value boxes to the environment table, and routes Save, Delete, New
 * Environment and OK through the shared record flow with kWindows, which EnvironmentWindows also
 * gives the other environment windows. Form_Load lists the stored rows, shows the first and
 * snapshots the simulation's environment, and Cancel restores that snapshot through the same
 * SaveRestoreEnv call. OK renames an altered stock entry, validates the boxes, copies them into
 * the simulation state and looks the name up before hiding.
 */
#include "environment/frmEnvProp.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/model/FormatNum.h"
#include "core/HelpViewers.h"
#include "core/MainWindow.h"
#include "core/model/NumberText.h"
#include "core/Program.h"
#include "environment/SaveRestoreEnv.h"
#include "environment/frmDbOpEnv.h"
#include "environment/frmEnvDBMessage.h"
#include "environment/frmNewEnv.h"
#include "platform/Colours.h"
#include "platform/NameCompare.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
const RecordDialogLayout kLayout{
    8730, 6585, "Environment Properties",
    "Label3", "Environment Name", {360, 480, 1575, 255},
    "cboEnvName", {2040, 450, 3975, 315},
    "cmdNewEnv", "&New Environment", {6240, 420, 2295, 375},
    "Frame5", {4800, 4920, 3735, 975}, {600, 360, 1095, 375}, {2040, 360, 1095, 375},
    "cmdEP_OK", "cmdEnvParmCanc", "cmdEP_Help", {4800, 6000, 1095, 375}, {6120, 6000, 1095, 375}, {7440, 6000, 1095, 375},
};
// Every row in the left frame shares the wider caption width; the carbon and density rows share
// the narrower one.
constexpr int LeftCaption = 2835;
constexpr int RightCaption = 1935;

// One entry per value row in record order: its frame, its offset in that frame and its caption
// width. Eleven Left rows, two Carbon rows and four Densities rows make the seventeen.
const EnvRowPlaces kPlaces{{
    {EnvFrame::Left, 360, LeftCaption},
    {EnvFrame::Left, 720, LeftCaption},
    {EnvFrame::Left, 1080, LeftCaption},
    {EnvFrame::Left, 1560, LeftCaption},
    {EnvFrame::Left, 1920, LeftCaption},
    {EnvFrame::Left, 2400, LeftCaption},
    {EnvFrame::Left, 2880, LeftCaption},
    {EnvFrame::Left, 3240, LeftCaption},
    {EnvFrame::Left, 3600, LeftCaption},
    {EnvFrame::Left, 4080, LeftCaption},
    {EnvFrame::Left, 4440, LeftCaption},
    {EnvFrame::Carbon, 360, RightCaption},
    {EnvFrame::Carbon, 780, RightCaption},
    {EnvFrame::Densities, 780, RightCaption},
    {EnvFrame::Densities, 1200, RightCaption},
    {EnvFrame::Densities, 1620, RightCaption},
    {EnvFrame::Densities, 2040, RightCaption},
}};

// Reads the box text through ReadTypedNumber and rounds the value to float. OK reaches
// AssignValues only after CheckFields has passed.
float typedFloat(const QLineEdit* box)
{
    return RoundToFloat(ReadTypedNumber(box->text().toStdString()).value);
}

// What the shared record flow needs for environments: the found flag and the new name in the
// state, slots to reach this dialog, the question dialog, the confirmation sheet and the
// new-environment dialog, destroy slots for the last three, message and title pairs, and the mode
// string for deleting from the simulation only.
const RecordWindows kWindows{
    &SimulationState::EnvFound,
    &SimulationState::NewEnvName,
    HostSlot<&Forms::frmEnvProp>,
    BuildSlot<&Forms::frmEnvDBMessage>,
    SheetSlot<&Forms::frmDbOpEnv>,
    BuildSlot<&Forms::frmNewEnv>,
    DestroySlot<&Forms::frmEnvDBMessage>,
    DestroySlot<&Forms::frmDbOpEnv>,
    DestroySlot<&Forms::frmNewEnv>,
    &MessageTable::MsgEnvExists,
    &MessageTable::MsgTitleNoSaveEnv,
    &MessageTable::MsgEnvNotInDb,
    &MessageTable::MsgTitleEnvNotInDb,
    &MessageTable::MsgEnvDiffers,
    &MessageTable::MsgTitleEnvNotSaved,
    &MessageTable::MsgAddEnvHint,
    &MessageTable::MsgTitleSaveEnvDb,
    "DELETE SIM",
};
}  // namespace

const RecordWindows& EnvironmentWindows()
{
    return kWindows;
}

frmEnvProp::frmEnvProp(Program& prog_)
    : Window("frmEnvProp"), envTable(dbEnvData, EnvironmentSchema(), prog_.st.EnvDbPath), prog(prog_)
{
    // BuildRecordDialog creates the top row, the database frame and the buttons. Their pointers
    // are copied out so the handlers can reach them by name.
    const RecordDialogControls c = BuildRecordDialog(*this, kLayout);
    Label1 = c.band;
    Label3 = c.caption;
    cboEnvName = c.nameBox;
    cmdNewEnv = c.newRecord;
    Frame5 = c.databaseFrame;
    cmdSave = c.save;
    cmdDelete = c.remove;
    cmdEP_OK = c.ok;
    cmdEnvParmCanc = c.cancel;
    cmdEP_Help = c.help;

    const RowsLayout layout{
        {240, 960, 4335, 4935},  // Frame4
        {4800, 960, 3735, 2535},  // Frame2
        {4800, 3600, 3735, 1215},  // Frame1
        240, 3120, 360, 2400, 240, 2400, 975, 285, 360, 1335,
        {"Frame2", "Densities (kg/m", UnitSign::Cube, ")"},
    };
    // Four captions are picked out of the rows by column; SetFormValues_EP rewrites Label18 on
    // each load.
    buildValueRows(this, layout, EnvPropCaptions, kPlaces, prog.st);
    Label13 = caption(EnvColumn::Area);
    Label16 = caption(EnvColumn::DiffAir);
    Label17 = caption(EnvColumn::DiffWater);
    Label18 = caption(EnvColumn::RootVol);

    // Ties the name box, the boxes and the Delete button to envTable, so moving the binding's row
    // changes what the dialog reads.
    bindRecordControls(envTable, cboEnvName, boxes_, cmdDelete, Label1);

    // Tab runs through OK, Cancel, Help, the name, New, the boxes in screen order, then Save and
    // Delete. The loop links each widget to the next, so n widgets get n-1 links.
    std::vector<QWidget*> order{cmdEP_OK, cmdEnvParmCanc, cmdEP_Help, cboEnvName, cmdNewEnv};
    for (QLineEdit* box : screenOrder())
        order.push_back(box);
    order.push_back(cmdSave);
    order.push_back(cmdDelete);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The filter catches focus leaving the name box and runs cboEnvName_LostFocus, which
    // re-applies the stock rule.
    cboEnvName->installEventFilter(this);
    // Picking from the list reloads the row. Typing only clears the highlight and loads nothing.
    connect(cboEnvName, &QComboBox::activated, this, &frmEnvProp::cboEnvName_Click);
    connect(cboEnvName, &QComboBox::editTextChanged, this, &frmEnvProp::cboEnvName_Change);
    connectHighlightReset(this);
    connect(cmdEP_OK, &QPushButton::clicked, this, &frmEnvProp::cmdEP_OK_Click);
    connect(cmdEnvParmCanc, &QPushButton::clicked, this, &frmEnvProp::cmdEnvParmCanc_Click);
    connect(cmdEP_Help, &QPushButton::clicked, this, &frmEnvProp::cmdEP_Help_Click);
    connect(cmdNewEnv, &QPushButton::clicked, this, &frmEnvProp::cmdNewEnv_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEnvProp::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEnvProp::cmdDelete_Click);
}

bool frmEnvProp::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the name box: not when its own list opens or a message box takes the focus.
    if (watched == cboEnvName && event->type() == QEvent::FocusOut) {
        // PopupFocusReason is the combo box's own list opening, and ActiveWindowFocusReason is
        // another window such as a message box becoming active. Neither counts as leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cboEnvName_LostFocus();
    }
    // The event is always passed on, never consumed here.
    return Window::eventFilter(watched, event);
}

void frmEnvProp::Form_Load()
{
    SimulationState& st = prog.st;
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    // Clears a mode or a failed check left from an earlier use of the dialog.
    st.DbOpMode.clear();
    st.ValidationFailed = false;

    // A table that cannot be read lists nothing: empty list, empty name, empty boxes, Delete off.
    const std::string firstName = ListRecordsOnLoad(*this);
    ShowListedName(cboEnvName, QString::fromStdString(firstName));
    // Moves the binding to the first row so the values loaded next belong to the name just shown.
    dbEnvData.moveFirst();
    SetFormValues_EP();

    // With SnapshotFlag set, SaveRestoreEnv stores the current environment. Cancel sets
    // RestoreFlag before the same call to put it back.
    st.SnapshotFlag = true;
    SaveRestoreEnv(prog);
    cmdEP_OK->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmEnvProp::SetFormValues_EP()
{
    // An empty name turns Delete off, but a filled one does not turn it on here; only
    // applyStockRule does that.
    if (cboEnvName->currentText().isEmpty())
        cmdDelete->setEnabled(false);
    // The air density comes from the simulation state, not the table, and is shown with the
    // window's background.
    Label23->setText(QString::fromStdString(FormatNum(prog.st.PhaseDens[PhaseIndex::PoreAir])));
    setBackColour(Label23, palette().color(QPalette::Window));
    setSignCaptions(prog.st);
    Label18->setText(QStringLiteral("Volume Fraction of Roots"));
    // The boxes up to the first value that cannot be read; the stock rule only after all of them.
    const std::vector<std::string> texts = envTable.currentValueTexts();
    SetBoxTexts(boxes_, texts);
    // If, say, only eleven texts come back, the rule is skipped and Save and Delete keep the state
    // they had.
    if (texts.size() == EnvironmentValueCount)
        applyStockRule();
}

void frmEnvProp::applyStockRule(bool deleteAllowed)
{
    // Exact comparison: a name that differs from DefaultEnvName only in letter case does not count
    // as stock here, although refuseStockChange still catches it.
    const bool stock = cboEnvName->currentText() == QString::fromUtf8(DefaultEnvName.data(), DefaultEnvName.size());
    cmdSave->setEnabled(!stock);
    cmdDelete->setEnabled(!stock && deleteAllowed);
}

bool frmEnvProp::refuseStockChange(const QString& name)
{
    if (!NamesEqualIgnoringCase(name.toStdString(), DefaultEnvName))
        return false;
    // Restores the normal pointer before the warning so the message box is not shown under the
    // busy pointer.
    prog.setPointer(Pointer::Normal);
    prog.msgBox(std::string(StockRefusedPrompt), prog.st.Msg.MsgStyleWarn, std::string(StockRefusedTitle));
    return true;
}

DbResult frmEnvProp::Search_envDB()
{
    return RecordSearch(prog, kWindows);
}

void frmEnvProp::AssignValues()
{
    SimulationState& st = prog.st;
    // Box names do not follow the screen order; Text1, for one, holds the leaching rate.
    st.CurEnvName = cboEnvName->currentText().toStdString();
    st.Area = typedFloat(Text5);
    st.Depth = typedFloat(Text6);
    st.DiffPath = typedFloat(Text8);
    st.VolFrac[PhaseIndex::PoreAir] = typedFloat(Text10);
    st.VolFrac[PhaseIndex::PoreWater] = typedFloat(Text11);
    st.LeachRate = typedFloat(Text1);
    st.BoundaryThick = typedFloat(Text3);
    st.DiffAir = typedFloat(Text4);
    st.DiffWater = typedFloat(Text13);
    st.RootVolFrac = typedFloat(txtRootVol);
    st.RootLipidFrac = typedFloat(txtRootLipid);
    st.PhaseDens[PhaseIndex::PoreWater] = typedFloat(Text7);
    st.PhaseDens[PhaseIndex::OrganicMatter] = typedFloat(Text9);
    st.PhaseDens[PhaseIndex::MineralMatter] = typedFloat(Text16);
    st.PhaseDens[PhaseIndex::Roots] = typedFloat(txtRootDens);
    st.FracOC = typedFloat(Text12);
    st.FracOCinOM = typedFloat(Text2);
}

void frmEnvProp::CheckFields()
{
    CheckRecordFields(prog, cboEnvName, boxes_, EnvironmentSchema());
}

void frmEnvProp::CompareFields()
{
    RecordCompare(prog, kWindows);
}

bool frmEnvProp::stockRowMatches()
{
    // The stock row itself, by its exact name, wherever the binding stood. A table that cannot be
    // read, or one without the stock row, counts as different.
    if (!envTable.pointAtTable() || !envTable.moveToExactName(DefaultEnvName))
        return false;
    // CompareFields compares the boxes with the row that moveToExactName just made current.
    CompareFields();
    return prog.st.ValuesMatchDb;
}

void frmEnvProp::cboEnvName_Click()
{
    setBackColour(cboEnvName, WindowBackgroundColour());
    const std::string name = cboEnvName->currentText().toStdString();
    if (name.empty())
        return;
    prog.setPointer(Pointer::Busy);
    // A name no longer stored (or a table that cannot be read) leaves no current row: the boxes
    // keep their texts, while the air density and the captions are set anew.
    if (dbEnvData.refresh())
        envTable.moveToExactName(name);
    SetFormValues_EP();
    prog.setPointer(Pointer::Normal);
}

void frmEnvProp::cboEnvName_Change()
{
    setBackColour(cboEnvName, WindowBackgroundColour());
}

void frmEnvProp::cboEnvName_LostFocus()
{
    applyStockRule();
}

void frmEnvProp::cmdEP_OK_Click()
{
    SimulationState& st = prog.st;
    const BusyPointer busy(prog.desktop);
    st.ValidationFailed = false;
    const QString stockName = QString::fromUtf8(DefaultEnvName.data(), DefaultEnvName.size());
    // With the exact stock name and values that differ from its row, or a table that cannot be
    // read, UserDefinedPrefix is put in front of the name. The changed values are then never
    // accepted under the stock name.
    if (cboEnvName->currentText() == stockName && !stockRowMatches())
        cboEnvName->setEditText(QString::fromUtf8(UserDefinedPrefix.data(), UserDefinedPrefix.size()) + stockName);
    CheckFields();
    if (st.ValidationFailed)
        return;
    AssignValues();
    // A table that cannot be read: the user is told, and the environment is accepted all the same.
    const bool destroyDialog = RecordAcceptLookup(prog, kWindows);
    MainWindow& main = prog.mainWindow();
    main.cmdEmis->setEnabled(true);
    hide();
    // After destroy, the rest of this method touches only objects owned by prog, never this
    // dialog's members.
    if (destroyDialog) {
        prog.forms.frmEnvProp.destroy();
        prog.forms.frmEnvProp.get();  // built again at once, hidden, showing the first row
    }
    main.Image3->show();
    main.cmdEmis->setFocus();
    // The mode is cleared last, after every step that might read it.
    st.DbOpMode.clear();
}

void frmEnvProp::cmdEnvParmCanc_Click()
{
    // RestoreFlag makes SaveRestoreEnv put back the snapshot taken in Form_Load.
    prog.st.RestoreFlag = true;
    SaveRestoreEnv(prog);
    // Delete stays off when no name shows.
    applyStockRule(!cboEnvName->currentText().isEmpty());
    prog.st.DbOpMode.clear();
    hide();
    MainWindow& main = prog.mainWindow();
    // The image is shown by OK, so focus goes to the emission button only once an environment has
    // been accepted.
    if (!main.Image3->isHidden())
        main.cmdEmis->setFocus();
}

void frmEnvProp::cmdSave_Click()
{
    // The shared save flow receives CheckFields as its validation step.
    RecordSave(prog, kWindows, [this] { CheckFields(); });
}

// The lambda returns true, stopping the delete, when the name is the stock name in any letter
// case.
void frmEnvProp::cmdDelete_Click()
{
    // Equal values would lead only to the deletion of the stored row.
    RecordDelete(prog, kWindows, [this] { return refuseStockChange(cboEnvName->currentText()); });
}

void frmEnvProp::cmdNewEnv_Click()
{
    RecordOpenWindow(prog, kWindows, kWindows.newRecord);
}

void frmEnvProp::cmdEP_Help_Click()
{
    // ENVPARM is the help topic that RecordHelp opens.
    RecordHelp(prog, Label1, "ENVPARM");
}

}  // namespace zorv
