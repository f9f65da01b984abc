#include "platform/Printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <cmath>
#include <memory>

#include "platform/Desktop.h"
#include "platform/Twips.h"

namespace zorv {

int Printer::twipsToDevice(double twips) const
{
    return static_cast<int>(std::lround(twips * resolution() / 1440.0));
}

double Printer::deviceToTwips(double deviceUnits) const
{
    const int dpi = resolution();
    return dpi > 0 ? deviceUnits * 1440.0 / dpi : 0.0;
}

PrintOutcome Printer::printDocument(const QString& jobName, const QTextDocument& document)
{
    if (!begin(jobName))
        return end();
    QPainter* p = painter();
    if (!p)
        return end();

    // Lay the document out again for the printer's resolution and page height, so that its
    // point sizes come out right on paper and no line is cut by a page break.
    std::unique_ptr<QTextDocument> doc(document.clone());
    doc->documentLayout()->setPaintDevice(p->device());
    const QSize page = pageSize();
    doc->setPageSize(QSizeF(page));
    const int pages = doc->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !newPage())
            break;
        p = painter();
        const QRectF view(0, double(i) * page.height(), page.width(), page.height());
        p->save();
        p->translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(p, context);
        p->restore();
    }
    return end();
}

PrintOutcome Printer::printDocumentOrSelection(const QString& jobName, const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    if (!document)
        return printDocument(jobName, QTextDocument());
    if (!cursor.hasSelection())
        return printDocument(jobName, *document);
    // A copy of the document cut down to the selection keeps its fonts, formats and pictures.
    std::unique_ptr<QTextDocument> part(document->clone());
    QTextCursor cut(part.get());
    cut.setPosition(cursor.selectionEnd());
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(0);
    cut.setPosition(cursor.selectionStart(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return printDocument(jobName, *part);
}

void Printer::drawWindowImage(QWidget& window, const QPointF& topLeftTwips)
{
    QPainter* p = painter();
    if (!p)
        return;
    const QPixmap image = window.grab();
    const QRectF target(twipsToDevice(topLeftTwips.x()), twipsToDevice(topLeftTwips.y()),
                        twipsToDevice(pixelsToTwips(window.width())), twipsToDevice(pixelsToTwips(window.height())));
    p->drawPixmap(target, image, QRectF(image.rect()));
}

void ReportPrintOutcome(Desktop& desktop, const PrintOutcome& outcome)
{
    const QString title = QStringLiteral("Print");
    if (outcome.ok) {
        if (!outcome.pdfPath.isEmpty())
            desktop.messageBox(QStringLiteral("The printout was saved as a PDF file:\r\n") + outcome.pdfPath, StyleWarn,
                               title);
        return;
    }
    QString prompt = QStringLiteral("Printing failed.");
    if (!outcome.error.isEmpty())
        prompt += QStringLiteral("\r\n") + outcome.error;
    desktop.messageBox(prompt, StyleWarn, title);
}

}  // namespace zorv
