#pragma once
// A print job driven line by line, in twips: a print position (CurrentX, CurrentY, where
// CurrentY is the top of the line being printed), a current font (name, size in points, italic,
// underline), texts printed one after another from the position, tab stops on fixed columns,
// line ends that move down by one line height of the current font, NewPage and EndDoc.
//
// Positions count from the top-left corner of the printable area. The job starts with the first
// thing printed (or the first NewPage) and ends with EndDoc. A job that cannot start, or whose
// printer fails on the way, prints nothing more; EndDoc then tells why.
//
//     LinePrinter out(desktop.printer(), QStringLiteral("Zorv report"));
//     out.setFontName(QStringLiteral("Arial"));
//     out.setFontSize(10);
//     out.setCurrentY(1000);
//     out.setCurrentX(500);
//     out.print(QStringLiteral("Molar Mass"));
//     out.tab(50);
//     out.print(QStringLiteral(" 128.2 "));
//     out.endLine();
//     const PrintOutcome outcome = out.EndDoc();

#include <QFont>
#include <QString>

#include "platform/Printer.h"

namespace zorv {

class LinePrinter {
public:
    LinePrinter(Printer& printer, QString jobName);
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;
    // A job that was started and not ended is ended here, so the printer is free again.
    ~LinePrinter();

    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    QString fontName() const { return font_.family(); }
    double fontSize() const { return font_.pointSizeF(); }
    bool fontItalic() const { return font_.italic(); }
    bool fontUnderline() const { return font_.underline(); }

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double twips) { x_ = twips; }
    void setCurrentY(double twips) { y_ = twips; }
    // Where a line that would not fit on the page continues on the next one (0 unless set).
    void setPageTop(double twips) { pageTop_ = twips; }

    // One line height of the current font: its ascent and descent. The metrics are those of
    // the printer's device, so asking for them starts the job.
    double lineHeight();
    // The width of one tab column of the current font: 0.43 of its size (86 twips at 10 points),
    // so that the report's columns up to 116, with their widest values, lie inside the printable
    // width of A4 and Letter paper, and its longest label ends before the column after it.
    double columnWidth() const;
    // The width of a text in the current font.
    double textWidth(const QString& text);

    // Prints the text with its top at CurrentY, starting at CurrentX, in the current font; the
    // position moves right by the text's width. A text whose line would reach below the
    // printable area goes to the top of a new page instead.
    void print(const QString& text);
    // Moves the position right to the start of column n; column 1 starts at the left edge and
    // each is columnWidth() wide. Where the position already lies at or past that start, it
    // moves on by the width of one blank, so that two items never run into each other.
    void tab(int column);
    // Ends the line: down by one line height of the current font and back to the left edge.
    void endLine();

    // The printer with the job running, for drawing of its own (a window's image) at the print
    // position; the job starts here if it has not. Null when the job cannot run.
    Printer* job();

    // Ends the page and starts the next; the position goes to the top-left corner.
    bool NewPage();
    // Ends the job and sends it to the printer. A job with nothing printed still ends as one
    // empty job; a job that failed on the way reports why.
    PrintOutcome EndDoc();

    // False once the job could not start or the printer refused a page.
    bool ok() const { return !failed_; }
    // Pages started so far (0 before anything was printed).
    int pagesStarted() const { return pages_; }

private:
    // Starts the job if it has not started; false when it cannot run.
    bool ensureStarted();
    QPainter* painter();
    double toDevice(double twips) const;
    double toTwips(double deviceUnits) const;


    Printer& printer_;
    QString jobName_;
    QFont font_;
    double x_ = 0;
    double y_ = 0;
    double pageTop_ = 0;
    bool started_ = false;
    bool failed_ = false;
    bool lineHasText_ = false;
    int pages_ = 0;
};

}  // namespace zorv
