#include "core/frmSimID.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DialogParts.h"
#include "core/HelpViewers.h"
#include "core/Program.h"
#include "core/MainWindow.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

frmSimID::frmSimID(Program& prog_) : Window("frmSimID"), prog(prog_)
{
    setFixedTwipsSize(5145, 3030);
    setFont(SansSerifFont(8.25));

    lblUseID = new TitleBand("lblUseID", QStringLiteral("Simulation ID"), this);
    setTwipsGeometry(lblUseID, 0, 0, 5175, 255);
    lbUseNm = DialogLabel("lbUseNm", QString(), this, 240, 480, 4575, 375, true);
    txtUseNm = DialogTextBox("txtUseNm", QString(), this, 360, 960, 4335, 285);
    lblAddCom = DialogLabel("lblAddCom", QString(), this, 240, 1560, 4575, 330, true);
    txtComments = DialogTextBox("txtComments", QString(), this, 360, 1920, 4335, 285);
    cmdUseOK = DialogButton("cmdUseOK", QStringLiteral("O&K"), this, 2280, 2520, 1095, 375);
    cmdHelp = DialogButton("cmdHelp", QStringLiteral("&Help"), this, 3600, 2520, 1095, 375);
    cmdUseOK->setDefault(true);

    connect(cmdUseOK, &QPushButton::clicked, this, &frmSimID::cmdUseOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSimID::cmdHelp_Click);
}

void frmSimID::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    lbUseNm->setText(QStringLiteral("Enter Your Name and/or a Unique Simulation Identifier"));
    lblAddCom->setText(QStringLiteral("Additional Description/Comments  (Optional)"));
    // The user opens the dialog to type the identifier.
    txtUseNm->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmSimID::cmdUseOK_Click()
{
    hide();
    MainWindow& main = prog.mainWindow();
    main.cmdChemP->setEnabled(true);
    main.Image1->hide();
    main.Image6->show();
    prog.st.SimID = txtUseNm->text().toStdString();
    prog.st.SimComments = txtComments->text().toStdString();
    main.cmdChemP->setFocus();
}

void frmSimID::cmdHelp_Click()
{
    lblUseID->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = "USERID";
    ShowHelp(prog, HelpViewer::Small);
}

}  // namespace zorv
