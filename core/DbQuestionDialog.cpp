#include "core/DisplayText.h"
#include "core/DbQuestionDialog.h"

#include <array>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DbConfirmSheet.h"
#include "core/HelpViewers.h"
#include "core/Pictures.h"
#include "core/Program.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

RecordDialogHost& DbQuestionDialog::host()
{
    return windows_.host(prog);
}

bool& DbQuestionDialog::foundFlag()
{
    return prog.st.*windows_.found;
}

std::string& DbQuestionDialog::newRecordName()
{
    return prog.st.*windows_.newName;
}

void DbQuestionDialog::destroySelf()
{
    windows_.destroyQuestion(prog);
}

DbQuestionDialog::DbQuestionDialog(Program& prog_, const RecordWindows& windows, const DbQuestionLayout& layout,
                                   const DbQuestionTexts& texts)
    : Window(layout.windowName), prog(prog_), windows_(windows), texts_(texts)
{
    setFixedTwipsSize(layout.width, layout.height);
    SetDialogFont(this);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

    Label1 = new TitleBand("Label1", QStringLiteral("Database Message"), this);
    setTwipsGeometry(Label1, layout.band);

    Frame5 = RecordFrame("Frame5", QString(), this, layout.frame5, false);
    Image1 = new QLabel(Frame5);
    Image1->setObjectName(QStringLiteral("Image1"));
    setTwipsGeometry(Image1, layout.image1);
    Label2 = RecordLabel("Label2", QString(), Frame5, layout.label2, centred);

    Frame1 = RecordFrame("Frame1", QString(), this, layout.frame1, false);
    Label3 = RecordLabel("Label3", QString(), Frame1, layout.label3, centred);

    Frame4 = RecordFrame("Frame4", QString(), this, layout.frame4, false);
    Label6 = RecordLabel("Label6", QString(), Frame4, layout.label6, centred);
    Label7 = RecordLabel("Label7", TextFromUtf8(texts.newNameCaption), Frame4, layout.label7);
    newNameBox = RecordTextBox(layout.newNameBoxName, Frame4, layout.newNameBox);
    newNameBox->setFont(SansSerifFont(9.75));

    Frame2 = RecordFrame("Frame2", QString(), this, layout.frame2, false);
    Label5 = RecordLabel("Label5", QString(), Frame2, layout.label5, centred);

    Frame3 = RecordFrame("Frame3", QString(), this, layout.frame3, false);
    Label4 = RecordLabel("Label4", QString(), Frame3, layout.label4, centred);

    cmdDBMess1 = RecordButton("cmdDBMess1", QString(), this, layout.firstButton);
    cmdDBMess2 = RecordButton("cmdDBMess2", QStringLiteral("&Rename"), this, layout.middleButton);
    cmdDBMess3 = RecordButton("cmdDBMess3", QStringLiteral("Simulation"), this, layout.middleButton);
    cmdDBMessCanc = RecordButton("cmdDBMessCanc", QStringLiteral("&Cancel"), this, layout.cancelButton);
    cmdDBOpHelp = RecordButton("cmdDBOpHelp", QStringLiteral("&Help"), this, layout.helpButton);
    // No default button: Enter in the name box presses nothing.
    for (QPushButton* b : {cmdDBMess1, cmdDBMess2, cmdDBMess3, cmdDBMessCanc, cmdDBOpHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Frame4->hide();
    Frame2->hide();

    // The name box, then the buttons of the row (one of the two middle buttons is hidden, so Tab
    // passes over it).
    using Chain = std::array<QWidget*, 6>;
    const Chain chain = layout.tabFromHelp
                            ? Chain{newNameBox, cmdDBOpHelp, cmdDBMessCanc, cmdDBMess3, cmdDBMess1, cmdDBMess2}
                            : Chain{newNameBox, cmdDBMess1, cmdDBMess2, cmdDBMess3, cmdDBMessCanc, cmdDBOpHelp};
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    connect(cmdDBMess1, &QPushButton::clicked, this, &DbQuestionDialog::cmdDBMess1_Click);
    connect(cmdDBMess2, &QPushButton::clicked, this, &DbQuestionDialog::cmdDBMess2_Click);
    connect(cmdDBMess3, &QPushButton::clicked, this, &DbQuestionDialog::cmdDBMess3_Click);
    connect(cmdDBMessCanc, &QPushButton::clicked, this, &DbQuestionDialog::cmdDBMessCanc_Click);
    connect(cmdDBOpHelp, &QPushButton::clicked, this, &DbQuestionDialog::cmdDBOpHelp_Click);
    connect(newNameBox, &QLineEdit::textChanged, this, &DbQuestionDialog::newName_Change);
}

void DbQuestionDialog::Form_Load()
{
    centreOnScreen(prog.desktop);
    prog.setPointer(Pointer::Busy);
    LoadPicture(Image1, prog.runtimeFile(QStringLiteral("\\Images\\W95Quest.ico")));
    newRecordName().clear();
    saveVariant_ = prog.st.DbOpMode == "SAVE";
    if (saveVariant_) {
        Frame2->hide();
        Frame4->show();
        cmdDBMess2->show();
        cmdDBMess3->hide();
        Label2->setText(ShownText(texts_.saveStatement));
        Label3->setText(ShownText(texts_.saveFirstOption));
        Label6->setText(ShownText(texts_.renameInstruction));
        cmdDBMess1->setText(QStringLiteral("C&hange"));
        newNameBox->setFocus();
    } else {
        Frame4->hide();
        Frame2->show();
        cmdDBMess3->show();
        cmdDBMess2->hide();
        Label2->setText(ShownText(texts_.deleteStatement));
        Label3->setText(ShownText(texts_.deleteFirstOption));
        Label5->setText(ShownText(texts_.simulationOption));
        cmdDBMess1->setText(QStringLiteral("Data&base"));
        cmdDBOpHelp->setFocus();
    }
    Label4->setText(ShownText(texts_.wayBack));
    prog.setPointer(Pointer::Normal);
}

void DbQuestionDialog::showConfirmSheet()
{
    windows_.sheet(prog).showModally();
}

void DbQuestionDialog::handOver(const char* mode)
{
    if (refuseHandOver(mode))
        return;
    prog.st.DbOpMode = mode;
    destroySelf();
    showConfirmSheet();
}

void DbQuestionDialog::cmdDBMess1_Click()
{
    handOver(saveVariant_ ? "CHANGE" : "DELETE_DB");
}

void DbQuestionDialog::cmdDBMess3_Click()
{
    handOver("DELETE_SIM");
}

DbResult DbQuestionDialog::searchNewName()
{
    prog.setPointer(Pointer::Busy);
    bool& found = foundFlag();
    found = false;
    const RecordFind outcome = host().recordTable().find(newNameBox->text().toStdString());
    found = outcome.found;
    prog.setPointer(Pointer::Normal);
    return outcome.result;
}

void DbQuestionDialog::rejectNewName(const std::string& prompt, const std::string& title)
{
    setBackColour(newNameBox, ErrorHighlightColour);
    prog.msgBox(prompt, prog.st.Msg.MsgStyleWarn, title);
    newNameBox->setFocus();
}

void DbQuestionDialog::cmdDBMess2_Click()
{
    MessageTable& msg = prog.st.Msg;
    msg.MsgNameIncomplete = texts_.nameIncomplete;
    msg.MsgTitleNameIncomplete = texts_.titleNameIncomplete;
    msg.MsgNameDuplicate = texts_.nameDuplicate;
    msg.MsgTitleNameDuplicate = texts_.titleNameDuplicate;

    if (newNameBox->text().isEmpty()) {
        rejectNewName(msg.MsgNameIncomplete, msg.MsgTitleNameIncomplete);
        return;
    }
    if (DbResult r = searchNewName(); !r) {
        // Without the table the new name cannot be checked against the stored ones: nothing is
        // handed over, and the dialog stays open with what was typed.
        prog.msgBox(DbNotReadPrompt(host().recordTable().schema(), r), msg.MsgStyleWarn, std::string(DbNotReadTitle));
        newNameBox->setFocus();
        return;
    }
    if (foundFlag()) {
        rejectNewName(msg.MsgNameDuplicate, msg.MsgTitleNameDuplicate);
        return;
    }
    newRecordName() = newNameBox->text().toStdString();
    handOver("ADD_R");
}

void DbQuestionDialog::cmdDBMessCanc_Click()
{
    newRecordName().clear();
    prog.st.DbOpMode.clear();
    host().recordTitleBand()->setBackColour(TitleBandColour);
    destroySelf();
}

void DbQuestionDialog::cmdDBOpHelp_Click()
{
    Label1->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = std::string(prog.st.DbOpMode == "SAVE" ? texts_.saveHelpKey : texts_.deleteHelpKey);
    ShowHelp(prog, HelpViewer::Large);
}

void DbQuestionDialog::newName_Change()
{
    setBackColour(newNameBox, WindowBackgroundColour());
}

}  // namespace zorv
