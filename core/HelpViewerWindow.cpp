#include "core/HelpViewerWindow.h"

#include <QPushButton>
#include <QTextEdit>

#include "core/HelpKeys.h"
#include "core/Program.h"
#include "core/RichTextPage.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

HelpViewerWindow::HelpViewerWindow(Program& prog_, HelpViewer viewer, const char* name, int width, int height,
                                   int pageHeight, const char* closeName, int closeLeft, int closeTop)
    : Window(name), prog(prog_), viewer_(viewer)
{
    setFixedTwipsSize(width, height);

    Label1 = new TitleBand("Label1", QString(), this);
    setTwipsGeometry(Label1, 0, 0, width, 255);

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    setTwipsGeometry(RichTextBox1, 0, 240, width, pageHeight);

    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QString::fromLatin1(closeName));
    closeButton->setFont(SansSerifFont(9.75, true));
    closeButton->setDefault(true);
    setTwipsGeometry(closeButton, closeLeft, closeTop, 1095, 375);
    // Close comes first in the tab order, so it has the focus when the viewer opens.
    QWidget::setTabOrder(closeButton, RichTextBox1);
}

void HelpViewerWindow::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    SetFile();
    closeButton->setFocus();
    prog.setPointer(Pointer::Normal);
}

void HelpViewerWindow::SetFile()
{
    const HelpTopic* topic = findHelpTopic(viewer_, prog.st.HelpKey);
    if (topic == nullptr)
        return;
    Label1->setText(QString::fromUtf8(topic->bandText.data(), static_cast<qsizetype>(topic->bandText.size())));
    const QString page = QString::fromUtf8(topic->page.data(), static_cast<qsizetype>(topic->page.size()));
    loadRichTextPage(*RichTextBox1, prog.runtimeFile(page), QStringLiteral("help page"));
}

void HelpViewerWindow::ResetColour()
{
    prog.setPointer(Pointer::Busy);
    if (const HelpTopic* topic = findHelpTopic(viewer_, prog.st.HelpKey)) {
        if (QLabel* band = openerBand(prog.forms, *topic))
            setBackColour(band, TitleBandColour);
    }
    prog.setPointer(Pointer::Normal);
}

void HelpViewerWindow::closeViewer()
{
    ResetColour();
    destroySelf();
    prog.st.HelpKey.clear();
}

void HelpViewerWindow::destroySelf()
{
    if (viewer_ == HelpViewer::Large)
        prog.forms.frmHelpLarge.destroy();
    else
        prog.forms.frmHelpSmall.destroy();
}

}  // namespace zorv
