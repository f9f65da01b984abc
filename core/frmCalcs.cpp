#include "core/frmCalcs.h"

#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "core/Program.h"
#include "core/RichTextPage.h"
#include "platform/Colours.h"
#include "platform/Printer.h"
#include "platform/TitleBand.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

frmCalcs::frmCalcs(Program& prog_) : Window("frmCalcs"), prog(prog_)
{
    setFixedTwipsSize(9000, 5745);

    Label1 = new TitleBand("Label1", QStringLiteral("Zorv Model Calculations"), this);
    setTwipsGeometry(Label1, 0, 0, 9045, 255);

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // Read-only, but the text can be selected (for printing a part) with the keyboard as well as
    // the mouse. Set after setReadOnly, which resets the flags to the mouse alone.
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTwipsGeometry(RichTextBox1, 0, 240, 8980, 4935);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFont(SansSerifFont(9.75, true));
    cmdClose->setAutoDefault(false);
    setTwipsGeometry(cmdClose, 3240, 5280, 1095, 375);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setFont(SansSerifFont(8.25, true));
    cmdPrint->setAutoDefault(false);
    setTwipsGeometry(cmdPrint, 4560, 5280, 1095, 375);

    connect(cmdClose, &QPushButton::clicked, this, &frmCalcs::cmdClose_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCalcs::cmdPrint_Click);
}

void frmCalcs::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    loadRichTextPage(*RichTextBox1, prog.runtimeFile(QStringLiteral("/HelpFile/Calcs.rtf")),
                     QStringLiteral("calculations document"));
    setBackColour(RichTextBox1, WindowBackgroundColour());
    prog.setPointer(Pointer::Normal);
}

void frmCalcs::PrintCalcs()
{
    prog.setPointer(Pointer::Busy);
    // The selection when there is one, else the whole document.
    const PrintOutcome outcome = prog.desktop.printer().printDocumentOrSelection(
        QStringLiteral("Zorv Model Calculations"), RichTextBox1->textCursor());
    prog.setPointer(Pointer::Normal);
    // A job that went to a PDF file or failed is told to the user; the viewer stays open either way.
    ReportPrintOutcome(prog.desktop, outcome);
}

void frmCalcs::cmdPrint_Click()
{
    prog.setPointer(Pointer::Busy);
    PrintCalcs();
    prog.setPointer(Pointer::Normal);
}

void frmCalcs::cmdClose_Click()
{
    prog.forms.frmCalcs.destroy();
}

}  // namespace zorv
