#include "core/HelpViewers.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/HelpKeys.h"
#include "core/Program.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"
#include "platform/Colours.h"
#include "platform/RtfReader.h"
#include "platform/TitleBand.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

void ShowHelp(Program& prog, HelpViewer viewer)
{
    Window& window = viewer == HelpViewer::Large ? static_cast<Window&>(prog.forms.frmHelpLarge.get())
                                                 : static_cast<Window&>(prog.forms.frmHelpSmall.get());
    prog.desktop.showModal(window);
}

namespace {

// Adds a paragraph of plain text at the end of the page, after whatever the page holds.
void appendNote(QTextDocument& doc, const QString& text)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    if (cursor.block().length() > 1)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    else {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
    }
    cursor.insertText(text, QTextCharFormat());
}

}  // namespace

void loadRichTextPage(QTextEdit& box, const QString& path, const QString& what)
{
    const RtfReadResult result = LoadRtfFile(path, *box.document());
    if (result.unread && !QFileInfo::exists(path)) {
        box.setPlainText(QStringLiteral("The %1 could not be found: %2").arg(what, path));
    } else if (result.unread || (!result.ok && box.document()->isEmpty())) {
        box.setPlainText(QStringLiteral("The %1 could not be read: %2\n%3").arg(what, path, result.error));
    } else {
        // What could be read is shown, followed by what is wrong with the rest.
        if (!result.ok)
            appendNote(*box.document(), QStringLiteral("The %1 is damaged; what could be read of it is shown above: %2\n%3")
                                            .arg(what, path, result.error));
        if (result.cut)
            appendNote(*box.document(),
                       QStringLiteral("The %1 is too large to be shown whole; only its first part is shown above: %2")
                           .arg(what, path));
    }
    // The reader leaves the cursor at the end; the page is shown from its start.
    box.moveCursor(QTextCursor::Start);
}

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
