#include "core/RichTextPage.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/RtfReader.h"

namespace zorv {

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

}  // namespace zorv
