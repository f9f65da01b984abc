#include "core/frmConc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DialogParts.h"
#include "core/FieldProtocol.h"
#include "core/model/FieldRules.h"
#include "core/HelpViewers.h"
#include "core/model/NumberText.h"
#include "core/Program.h"
#include "core/SaveRestore.h"
#include "core/MainWindow.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

frmConc::frmConc(Program& prog_) : Window("frmConc"), prog(prog_)
{
    setFixedTwipsSize(4620, 2265);
    setFont(SansSerifFont(8.25));

    Label1 = new TitleBand("Label1", QStringLiteral("Chemical Dosage"), this);
    setTwipsGeometry(Label1, 0, 0, 4695, 255);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(Frame1, 240, 360, 4095, 1095);
    Label15 = DialogLabel("Label15", QStringLiteral("Chemical Dosage (kg/ha)"), Frame1, 240, 480, 2415, 375, false);
    Text4 = DialogTextBox("Text4", QStringLiteral("1"), Frame1, 2880, 480, 975, 285);
    cmdEmOK = DialogButton("cmdEmOK", QStringLiteral("O&K"), this, 600, 1680, 1095, 375);
    cmdCanc = DialogButton("cmdCanc", QStringLiteral("&Cancel"), this, 1920, 1680, 1095, 375);
    cmdHelp = DialogButton("cmdHelp", QStringLiteral("&Help"), this, 3240, 1680, 1095, 375);
    cmdEmOK->setDefault(true);

    connect(cmdEmOK, &QPushButton::clicked, this, &frmConc::cmdEmOK_Click);
    connect(cmdCanc, &QPushButton::clicked, this, &frmConc::cmdCanc_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmConc::cmdHelp_Click);
    connect(Text4, &QLineEdit::textChanged, this, &frmConc::Text4_Change);
}

void frmConc::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    prog.st.SnapshotFlag = true;
    SaveRestoreConc(prog);
    prog.setPointer(Pointer::Normal);
}

void frmConc::CheckDosage()
{
    const std::optional<RuleStep> step =
        CheckField(Text4->text().toStdString(), FieldKind::Positive, FieldPrecision::Double);
    if (!step)
        return;
    const RuleMessage message = MessageFor(*step, prog.st.Msg);
    RejectField(prog, Text4, nullptr, EmptiesBox(*step), message.title, message.prompt);
}

void frmConc::cmdEmOK_Click()
{
    prog.st.ValidationFailed = false;
    CheckDosage();
    if (prog.st.ValidationFailed)
        return;
    prog.st.Dosage = RoundToFloat(ReadTypedNumber(Text4->text().toStdString()).value);
    hide();
    MainWindow& main = prog.mainWindow();
    main.Image4->show();
    main.cmdRunSm->setEnabled(true);
    main.cmdRunSm->setFocus();
}

void frmConc::cmdCanc_Click()
{
    prog.st.RestoreFlag = true;
    SaveRestoreConc(prog);
    hide();
    MainWindow& main = prog.mainWindow();
    if (!main.Image4->isHidden())
        main.cmdRunSm->setFocus();
}

void frmConc::cmdHelp_Click()
{
    Label1->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = "CONCENTRATION";
    ShowHelp(prog, HelpViewer::Small);
}

void frmConc::Text4_Change()
{
    setBackColour(Text4, WindowBackgroundColour());
}

}  // namespace zorv
