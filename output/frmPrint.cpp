/*
 * The Print Simulation dialog. It shows the current chemical and environment names, takes an
 * identifier and comments, and lets the user choose a date stamp and what to print. Print stores
 * the identifier and comments in the state and opens one LinePrinter job. It prints the report
 * pages and/or the diagram window through its PrintForm, then ends the job. A failed job keeps the
 * dialog up with a warning; a successful one hides it and reports the outcome. Cancel only hides
 * it. The names are refreshed at every show.
 */
#include "output/frmPrint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/DialogParts.h"
#include "core/HelpViewers.h"
#include "core/RecordDialogs.h"
#include "core/Program.h"
#include "core/MainWindow.h"
#include "output/ReportPages.h"
#include "output/frmDiagram.h"
#include "platform/PictureLabel.h"
#include "platform/ClockText.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/LinePrinter.h"
#include "platform/OptionGroup.h"
#include "platform/Printer.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {

QLabel* nameLabel(const char* name, QWidget* parent, int left, int top)
{
    // The text is left empty here; the load and every activation set it from the current chemical
    // and environment names.
    QLabel* label = DialogLabel(name, QString(), parent, left, top, 4095, 255, true);
    label->setWordWrap(false);
    label->setFont(SansSerifFont(9.75, true));
    return label;
}

// The controls inside the bold frames keep the dialog's regular font.
template <class Control>
Control* regular(Control* control)
{
    control->setFont(SansSerifFont(8.25));
    return control;
}

QRadioButton* option(const QString& caption, QWidget* parent, int index, int left, int width)
{
    auto* button = regular(new QRadioButton(caption, parent));
    // The buttons are named OptPrint_0 to OptPrint_2 by index, all on one row inside the frame.
    button->setObjectName(QStringLiteral("OptPrint_%1").arg(index));
    setTwipsGeometry(button, left, 360, width, 255);
    return button;
}

}  // namespace

frmPrint::frmPrint(Program& prog_) : Window("frmPrint"), prog(prog_)
{
    setFixedTwipsSize(6795, 6045);
    setFont(SansSerifFont(8.25));

    lblTitle = new TitleBand("lblTitle", QStringLiteral("Print Simulation"), this);
    setTwipsGeometry(lblTitle, 0, 0, 6975, 255);
    Label3 = nameLabel("Label3", this, 1440, 480);
    Label2 = nameLabel("Label2", this, 1440, 960);

    Frame1 = RecordFrame("Frame1", QString(), this, {600, 1440, 5655, 2415}, true);
    Label1[2] = regular(DialogLabel("Label1_2", QStringLiteral("Simulation Identifier"), Frame1, 240, 240, 2895,
                                    255, false));
    txtSimID = regular(DialogTextBox("txtSimID", QString(), Frame1, 240, 600, 5055, 285));
    Label1[1] = regular(DialogLabel("Label1_1", QStringLiteral("Additional Comments"), Frame1, 240, 1080, 2895,
                                    255, false));
    txtComments = regular(DialogTextBox("txtComments", QString(), Frame1, 240, 1440, 5055, 285));
    chkDate = regular(new QCheckBox(QStringLiteral("Print  Date and Time "), Frame1));
    chkDate->setObjectName(QStringLiteral("chkDate"));
    setTwipsGeometry(chkDate, 240, 1800, 4935, 495);
    // The load step does not touch this box, so the user's choice lasts while the dialog is only
    // hidden.
    chkDate->setChecked(true);

    Frame2 = RecordFrame("Frame2", QStringLiteral("Print"), this, {600, 4080, 5655, 855}, true);
    OptPrint[0] = option(QStringLiteral("Tables"), Frame2, 0, 720, 855);
    OptPrint[1] = option(QStringLiteral("Diagram"), Frame2, 1, 2040, 1095);
    OptPrint[2] = option(QStringLiteral("Tables and Diagrams"), Frame2, 2, 3480, 2055);
    auto* printChoice = new OptionGroup(this);  // the arrow keys select, Tab stops at the chosen one
    for (QRadioButton* button : OptPrint)
        printChoice->addOption(button);

    Command1 = DialogButton("Command1", QStringLiteral("&Print"), this, 2520, 5280, 1095, 375);
    Command2 = DialogButton("Command2", QStringLiteral("&Cancel"), this, 3840, 5280, 1095, 375);
    cmdPS_Help = DialogButton("cmdPS_Help", QStringLiteral("&Help"), this, 5160, 5280, 1095, 375);
    Command1->setDefault(true);

    // Tab runs down the dialog and then along the buttons from left to right.
    setTabOrder(txtSimID, txtComments);
    setTabOrder(txtComments, chkDate);
    setTabOrder(chkDate, OptPrint[0]);
    setTabOrder(OptPrint[0], OptPrint[1]);
    setTabOrder(OptPrint[1], OptPrint[2]);
    setTabOrder(OptPrint[2], Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, cmdPS_Help);

    connect(Command1, &QPushButton::clicked, this, &frmPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPrint::Command2_Click);
    connect(cmdPS_Help, &QPushButton::clicked, this, &frmPrint::cmdPS_Help_Click);
}

void frmPrint::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    Label3->setText(QString::fromStdString(prog.st.CurChemName));
    Label2->setText(QString::fromStdString(prog.st.CurEnvName));
    // Identifier and comments are taken again from the state, and the choice goes back to Tables
    // at each load.
    txtSimID->setText(QString::fromStdString(prog.st.SimID));
    txtComments->setText(QString::fromStdString(prog.st.SimComments));
    const QDateTime now = prog.desktop.now();
    // This text shows the time of loading; the printed stamp reads the clock when the pages print.
    chkDate->setText(QStringLiteral("Print Date and Time Stamp   (") + DateText(now) + QStringLiteral("; ")
                     + TimeText(now) + QStringLiteral(")"));
    OptPrint[0]->setChecked(true);
    prog.setPointer(Pointer::Normal);
}

void frmPrint::Form_Activate()
{
    // Runs at every show, including ones given back by the window system, so the names follow the
    // current simulation.
    Label3->setText(QString::fromStdString(prog.st.CurChemName));
    Label2->setText(QString::fromStdString(prog.st.CurEnvName));
}

void frmPrint::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    Form_Activate();
}

// The index of the first checked option, or −1 when none is checked; Command1_Click then prints
// nothing but still ends the job.
int frmPrint::chosenOption() const
{
    for (int i = 0; i < 3; ++i)
        if (OptPrint[i]->isChecked())
            return i;
    return -1;
}

void frmPrint::PrintSim(LinePrinter& printer)
{
    // The clock is passed as a function so the stamp is read while the pages are printed.
    PrintReportPages(printer, prog.st, chkDate->isChecked(), [this] { return prog.desktop.now(); });
}

void frmPrint::PrintDiag(LinePrinter& printer)
{
    frmDiagram& diagram = prog.forms.frmDiagram.get();  // built hidden when it does not exist
    prog.setPointer(Pointer::Busy);                      // its load step ends with the normal pointer
    // The diagram shows the current simulation, also where an earlier print left it built and
    // hidden with the values, identifier and date of that time.
    diagram.SetForm();

    // The window as the user sees it again afterwards, whatever the printer did.
    struct ScreenLook {
        frmDiagram& d;
        ~ScreenLook()
        {
            d.cmdDiag_OK->show();
            d.cmdDiag_Help->show();
            d.lblSimID->hide();
            d.lblDate->hide();
        }
    } restore{diagram};

    diagram.cmdDiag_OK->hide();
    diagram.cmdDiag_Help->hide();
    diagram.lblDate->setVisible(chkDate->isChecked());
    diagram.lblSimID->show();
    // Without a running job nothing is painted; the diagram's top-left corner is the printer's
    // current position, passed in twips.
    if (Printer* job = printer.job())
        diagram.PrintForm(*job, QPointF(printer.currentX(), printer.currentY()));
}

void frmPrint::Command1_Click()
{
    prog.setPointer(Pointer::Busy);
    // The texts are stored before printing so the report pages and SetForm read them; they stay
    // stored even when the print fails.
    prog.st.SimID = txtSimID->text().toStdString();
    prog.st.SimComments = txtComments->text().toStdString();

    PrintOutcome outcome;
    {
        // The printer is scoped so that it is ended and destroyed before the outcome is handled.
        LinePrinter printer(prog.desktop.printer(), QStringLiteral("Zorv simulation"));
        switch (chosenOption()) {
        case 0:
            PrintSim(printer);
            break;
        case 1:
            PrintDiag(printer);
            break;
        case 2:
            PrintSim(printer);
            // With both, the diagram starts on a new page, 750 twips from the top.
            printer.NewPage();
            printer.setCurrentY(750);
            PrintDiag(printer);
            break;
        default:
            break;
        }
        outcome = printer.EndDoc();
    }

    if (!outcome.ok) {
        // The dialog stays up with what the user typed, so that the print can be tried again.
        prog.setPointer(Pointer::Normal);
        QString prompt = QStringLiteral("The simulation could not be printed: nothing or only part of it was printed.");
        if (!outcome.error.isEmpty())
            prompt += QStringLiteral("\r\n") + outcome.error;
        prog.desktop.messageBox(prompt, StyleWarn, QStringLiteral("Print Simulation"));
        return;
    }
    // The dialog is hidden before the outcome is reported, and focus moves to the main window's
    // File button.
    closeDialog();
    prog.setPointer(Pointer::Normal);
    ReportPrintOutcome(prog.desktop, outcome);  // tells where a PDF file went
}

void frmPrint::Command2_Click()
{
    closeDialog();
}

void frmPrint::closeDialog()
{
    // Hiding instead of destroying keeps this object, so the checkbox and its state survive to the
    // next opening.
    hide();
    prog.mainWindow().cmdFile->setFocus();
}

void frmPrint::cmdPS_Help_Click()
{
    // The title band is greyed before help opens; nothing here sets its colour back.
    lblTitle->setBackColour(TitleBandGreyColour);
    prog.st.HelpKey = "PRINT";
    ShowHelp(prog, HelpViewer::Large);
}

}  // namespace zorv

