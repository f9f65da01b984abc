#include "core/DisplayText.h"
#include "core/DbConfirmSheet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/HelpViewers.h"
#include "core/Pictures.h"
#include "core/Program.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

RecordDialogHost& DbConfirmSheet::host()
{
    return windows_.host(prog);
}

bool& DbConfirmSheet::foundFlag()
{
    return prog.st.*windows_.found;
}

std::string& DbConfirmSheet::newRecordName()
{
    return prog.st.*windows_.newName;
}

void DbConfirmSheet::destroySelf()
{
    windows_.destroySheet(prog);
}

DbConfirmSheet::DbConfirmSheet(Program& prog_, const RecordWindows& windows, const DbConfirmSheetLayout& layout,
                               const DbConfirmSheetTexts& texts)
    : Window(layout.windowName), prog(prog_), windows_(windows), texts_(texts)
{
    setFixedTwipsSize(layout.width, layout.height);
    SetDialogFont(this);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

    band = new TitleBand(layout.bandName, QString(), this);
    setTwipsGeometry(band, layout.band);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    setTwipsGeometry(Image1, layout.image);
    statement = RecordLabel(layout.statementName, QString(), this, layout.statement, centred);
    instruction = RecordLabel(layout.instructionName, QString(), this, layout.instruction, centred);
    nameFrame = RecordFrame(layout.nameFrameName, QString(), this, layout.nameFrame, false);
    nameCaption = RecordLabel(layout.nameCaptionName, TextFromUtf8(texts.nameCaption), nameFrame, layout.nameCaption);
    QFont bold = nameCaption->font();  // the name in its caption's font, bold
    bold.setBold(true);
    const TwipsRect& r = layout.nameLabel;
    nameLabel = new FitLabel(layout.nameLabelName, nameFrame, bold, Qt::AlignLeft | Qt::AlignVCenter, r.left, r.top,
                             r.width, r.height);
    // A long name takes further lines down to the frame's lower border before its type gets smaller.
    nameLabel->growFirst(nameFrame->height() - 3 - nameLabel->y());

    cmdDB_OK = RecordButton("cmdDB_OK", QString(), this, layout.okButton);
    cmdDB_Canc = RecordButton("cmdDB_Canc", QStringLiteral("&Cancel"), this, layout.cancelButton);
    cmdDB_Help = RecordButton("cmdDB_Help", QStringLiteral("&Help"), this, layout.helpButton);
    for (QPushButton* b : {cmdDB_OK, cmdDB_Canc, cmdDB_Help}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(cmdDB_OK, cmdDB_Canc);
    setTabOrder(cmdDB_Canc, cmdDB_Help);

    connect(cmdDB_OK, &QPushButton::clicked, this, &DbConfirmSheet::cmdDB_OK_Click);
    connect(cmdDB_Canc, &QPushButton::clicked, this, &DbConfirmSheet::cmdDB_Canc_Click);
    connect(cmdDB_Help, &QPushButton::clicked, this, &DbConfirmSheet::cmdDB_Help_Click);
}

QLabel* DbConfirmSheet::makeValueLabel(const char* name, QWidget* parent, TwipsRect r)
{
    QLabel* label = RecordLabel(name, QStringLiteral("##"), parent, r, Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void DbConfirmSheet::Form_Load()
{
    LoadPicture(Image1, prog.runtimeFile(QStringLiteral("\\Images\\W95Info.ico")));
    centreOnScreen(prog.desktop);
    setUnitCaptions();
    FormSettings();
    cmdDB_OK->setFocus();
}

void DbConfirmSheet::FormSettings()
{
    prog.setPointer(Pointer::Busy);
    const std::string& mode = prog.st.DbOpMode;
    const DbSheetModeTexts* t = &texts_.deleteSim;
    if (mode == "ADD_R" || mode == "ADD")
        t = &texts_.add;
    else if (mode == "CHANGE")
        t = &texts_.change;
    else if (mode == "DELETE_DB")
        t = &texts_.deleteDb;
    band->setText(ShownText(t->band));
    statement->setText(ShownText(t->statement));
    instruction->setText(ShownText(t->instruction));
    cmdDB_OK->setText(TextFromUtf8(t->okCaption));

    if (mode == "ADD_R")
        nameLabel->setCaption(QString::fromStdString(newRecordName()));
    else
        nameLabel->setCaption(host().recordNameBox()->currentText());

    if (mode == "DELETE_DB")
        SetFrames_DEL();
    else
        SetFrames();
    prog.setPointer(Pointer::Normal);
}

void DbConfirmSheet::SetFrames()
{
    const std::span<QLineEdit* const> boxes = host().recordValueBoxes();
    for (std::size_t i = 0; i < valueLabels.size() && i < boxes.size(); ++i)
        valueLabels[i]->setText(boxes[i]->text());
}

void DbConfirmSheet::SetFrames_DEL()
{
    const DbResult r = searchName();
    RecordTable& table = host().recordTable();
    if (!r || !foundFlag()) {
        const DbResult why = r ? DbResult{DbError::NoCurrentRow, "not found"} : r;
        withdrawn_ = true;
        TellNotRead(prog, table.schema(), why);
        prog.setPointer(Pointer::Busy);
        return;
    }
    const std::vector<std::string> texts = table.currentValueTexts();
    for (std::size_t i = 0; i < valueLabels.size() && i < texts.size(); ++i)
        valueLabels[i]->setText(QString::fromStdString(texts[i]));
}

void DbConfirmSheet::showModally()
{
    if (withdrawn_) {
        cmdDB_Canc_Click();
        return;
    }
    prog.desktop.showModal(*this);
}

QString DbConfirmSheet::nameShown() const
{
    return nameLabel->caption();
}

std::vector<std::string> DbConfirmSheet::valuesShown() const
{
    std::vector<std::string> texts;
    texts.reserve(valueLabels.size());
    for (const QLabel* label : valueLabels)
        texts.push_back(label->text().toStdString());
    return texts;
}

DbResult DbConfirmSheet::searchName()
{
    bool& found = foundFlag();
    found = false;
    const RecordFind outcome = host().recordTable().find(nameShown().toStdString());
    found = outcome.found;
    return outcome.result;
}

DbResult DbConfirmSheet::addRecord()
{
    return host().recordTable().add(nameShown().toStdString(), valuesShown());
}

DbResult DbConfirmSheet::changeRecord()
{
    return host().recordTable().change(nameShown().toStdString(), valuesShown(), &foundFlag());
}

DbResult DbConfirmSheet::deleteRecord()
{
    return host().recordTable().remove(nameShown().toStdString(), &foundFlag());
}

DbResult DbConfirmSheet::reloadHost()
{
    const std::string& mode = prog.st.DbOpMode;
    const bool positionOnName = mode == "ADD" || mode == "ADD_R" || mode == "CHANGE";
    return ReloadRecordDialog(host(), positionOnName, nameShown().toStdString());
}

void DbConfirmSheet::cmdDB_OK_Click()
{
    // Busy for the whole of it, also while a lock of another program is waited for.
    prog.setPointer(Pointer::Busy);
    const std::string& mode = prog.st.DbOpMode;
    DbResult operation;
    if (mode == "ADD_R" || mode == "ADD")
        operation = addRecord();
    else if (mode == "CHANGE")
        operation = changeRecord();
    else if (mode == "DELETE_DB")
        operation = deleteRecord();

    const RecordSchema& schema = host().recordTable().schema();
    if (!operation) {
        // The table is as it was: the properties dialog keeps what it showed.
        prog.setPointer(Pointer::Normal);
        prog.msgBox(DbNotChangedPrompt(schema, operation), prog.st.Msg.MsgStyleWarn, std::string(DbNotChangedTitle));
    } else if (DbResult reload = reloadHost(); !reload) {
        TellNotRead(prog, schema, reload);
    } else {
        afterReload();
    }
    prog.setPointer(Pointer::Normal);
    host().recordTitleBand()->setBackColour(TitleBandColour);
    destroySelf();
    prog.st.DbOpMode.clear();
    newRecordName().clear();
}

void DbConfirmSheet::cmdDB_Canc_Click()
{
    prog.st.DbOpMode.clear();
    newRecordName().clear();
    host().recordDeleteButton()->setEnabled(true);
    host().recordTitleBand()->setBackColour(TitleBandColour);
    destroySelf();
}

void DbConfirmSheet::cmdDB_Help_Click()
{
    band->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = std::string(texts_.helpKey);
    ShowHelp(prog, HelpViewer::Large);
}

}  // namespace zorv
