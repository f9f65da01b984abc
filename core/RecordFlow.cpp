#include "core/RecordFlow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/DbConfirmSheet.h"
#include "core/HelpViewers.h"
#include "core/Program.h"
#include "core/RecordDialogs.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Window.h"

namespace zorv {

RecordDialogControls BuildRecordDialog(Window& dialog, const RecordDialogLayout& l)
{
    dialog.setFixedTwipsSize(l.width, l.height);
    SetDialogFont(&dialog);
    RecordDialogControls c{};
    c.band = new TitleBand("Label1", QString::fromLatin1(l.bandText), &dialog);
    setTwipsGeometry(c.band, 0, 0, l.width, 255);
    c.caption = RecordLabel(l.captionName, QString::fromLatin1(l.captionText), &dialog, l.caption);
    c.nameBox = RecordNameCombo(l.nameBoxName, &dialog, l.nameBox);
    c.newRecord = RecordButton(l.newName, QString::fromLatin1(l.newText), &dialog, l.newButton);
    c.newRecord->setFont(dialog.font());  // the only button in the dialog's plain font
    c.databaseFrame = RecordFrame(l.databaseFrameName, QStringLiteral("Database Operations"), &dialog, l.databaseFrame,
                                  true);
    c.save = RecordButton("cmdSave", QStringLiteral("&Save"), c.databaseFrame, l.save);
    c.remove = RecordButton("cmdDelete", QStringLiteral("&Delete"), c.databaseFrame, l.remove);
    c.ok = RecordButton(l.okName, QStringLiteral("O&K"), &dialog, l.ok);
    c.cancel = RecordButton(l.cancelName, QStringLiteral("&Cancel"), &dialog, l.cancel);
    c.help = RecordButton(l.helpName, QStringLiteral("&Help"), &dialog, l.help);
    c.ok->setDefault(true);
    return c;
}

DbResult RecordSearch(Program& prog, const RecordWindows& w)
{
    RecordDialogHost& host = w.host(prog);
    bool& found = prog.st.*w.found;
    found = false;
    prog.setPointer(Pointer::Busy);
    const RecordFind outcome = host.recordTable().find(host.recordNameBox()->currentText().toStdString());
    found = outcome.found;
    if (outcome.tableEmpty)
        host.recordDeleteButton()->setEnabled(false);
    prog.setPointer(Pointer::Normal);
    return outcome.result;
}

void RecordCompare(Program& prog, const RecordWindows& w)
{
    RecordDialogHost& host = w.host(prog);
    prog.setPointer(Pointer::Busy);
    prog.st.ValuesMatchDb = host.recordTable().currentMatches(BoxTexts(host.recordValueBoxes()));
    prog.setPointer(Pointer::Normal);
}

bool RecordAcceptLookup(Program& prog, const RecordWindows& w)
{
    MessageTable& msg = prog.st.Msg;
    if (DbResult r = RecordSearch(prog, w); !r) {
        // Whether it is stored cannot be known; it is accepted for this simulation all the same.
        TellUsedForSimulationOnly(prog, w.host(prog).recordTable().schema(), r);
        prog.setPointer(Pointer::Busy);
        return false;
    }
    if (!(prog.st.*w.found))
        return prog.msgBox(msg.*w.notInDb, msg.MsgStyleQuery, msg.*w.titleNotInDb) == AnswerOK;
    RecordCompare(prog, w);
    if (prog.st.ValuesMatchDb)
        return true;
    return prog.msgBox(msg.*w.differs, msg.MsgStyleQuery, msg.*w.titleDiffers) == AnswerOK;
}

void RecordOpenWindow(Program& prog, const RecordWindows& w, Window& (*open)(Program&))
{
    w.host(prog).recordTitleBand()->setBackColour(TitleBandGreyColour);
    prog.desktop.showModal(open(prog));
}

void RecordOpenSheet(Program& prog, const RecordWindows& w)
{
    w.host(prog).recordTitleBand()->setBackColour(TitleBandGreyColour);
    w.sheet(prog).showModally();
}

void RecordSave(Program& prog, const RecordWindows& w, const std::function<void()>& checkFields)
{
    SimulationState& st = prog.st;
    RecordDialogHost& host = w.host(prog);
    st.ValidationFailed = false;
    prog.setPointer(Pointer::Busy);
    checkFields();
    if (!st.ValidationFailed) {
        st.DbOpMode.clear();
        if (DbResult r = RecordSearch(prog, w); !r) {
            // Whether the record is stored cannot be known: nothing is saved.
            TellNotRead(prog, host.recordTable().schema(), r);
        } else if (!(st.*w.found)) {
            st.DbOpMode = "ADD";
            RecordOpenSheet(prog, w);
        } else {
            RecordCompare(prog, w);
            if (st.ValuesMatchDb) {
                prog.msgBox(st.Msg.*w.exists, st.Msg.MsgStyleWarn, st.Msg.*w.titleExists);
                st.DbOpMode.clear();
            } else {
                st.DbOpMode = "SAVE";
                RecordOpenWindow(prog, w, w.question);
            }
        }
    }
    host.recordDeleteButton()->setEnabled(true);
    prog.setPointer(Pointer::Normal);
}

void RecordDelete(Program& prog, const RecordWindows& w, const std::function<bool()>& refuseDeletion)
{
    SimulationState& st = prog.st;
    st.DbOpMode.clear();
    if (DbResult r = RecordSearch(prog, w); !r) {
        // Whether the record is stored cannot be known: nothing is deleted.
        TellNotRead(prog, w.host(prog).recordTable().schema(), r);
        return;
    }
    if (st.*w.found) {
        RecordCompare(prog, w);
        if (!st.ValuesMatchDb) {
            st.DbOpMode = "DELETE";
            RecordOpenWindow(prog, w, w.question);
            return;
        }
        if (refuseDeletion && refuseDeletion())
            return;
        st.DbOpMode = "DELETE_DB";
    } else {
        st.DbOpMode = w.simulationDeletion;
    }
    RecordOpenSheet(prog, w);
}

void RecordHelp(Program& prog, TitleBand* band, const char* key)
{
    band->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = key;
    ShowHelp(prog, HelpViewer::Large);
}

void NewRecordAccept(Program& prog, const RecordWindows& w, const std::function<void()>& checkFields,
                     const std::function<void()>& handOver)
{
    SimulationState& st = prog.st;
    const BusyPointer busy(prog.desktop);  // the hint below shows while the pointer is busy
    st.ValidationFailed = false;
    checkFields();
    if (st.ValidationFailed)
        return;
    w.host(prog).recordTitleBand()->setBackColour(TitleBandColour);
    handOver();
    w.destroyNewRecord(prog);
    prog.msgBox(st.Msg.*w.addHint, st.Msg.MsgStyleWarn, st.Msg.*w.titleAddHint);
}

void NewRecordCancel(Program& prog, const RecordWindows& w)
{
    w.host(prog).recordTitleBand()->setBackColour(TitleBandColour);
    w.destroyNewRecord(prog);
}

}  // namespace zorv
