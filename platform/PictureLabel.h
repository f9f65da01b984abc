#pragma once
// A label that stands over a picture: clear (the picture shows through) or on a white ground,
// left-aligned or centred, its text drawn from the top of its box with each line break (CR LF,
// LF CR, LF or CR) starting a new line.
//
// No text is ever cut off. A text that fits the box in the design font keeps box and font. One
// that does not is wrapped at word boundaries to the box's width; while the lines still do not
// fit its height, the font steps down a pixel at a time. At the smallest font the box grows
// downwards until every line shows. The box's height counts as at least one line of the design
// font, so a one-line box lower than its font still takes one line.
//
// The same painting serves the screen (paintEvent) and a printer (paintLabel on a scaled
// painter), with fonts sized in the painter's units.

#include <QFont>
#include <QStringList>
#include <QWidget>

#include "platform/Twips.h"

namespace zorv {

class PictureLabel : public QWidget {
    Q_OBJECT
public:
    enum class Ground { Clear, White };

    PictureLabel(const char* name, QWidget* parent, const TwipsRect& box, const QFont& font, Ground ground,
                 Qt::Alignment horizontal = Qt::AlignLeft);

    // The text exactly as set (its line breaks kept).
    QString text() const { return text_; }
    void setText(const QString& text);

    // The font and box of the layout, and the font the text is shown in after fitting.
    QFont designFont() const { return designFont_; }
    QFont shownFont() const { return shownFont_; }
    QRect designGeometry() const { return designBox_; }
    // The lines as drawn.
    QStringList shownLines() const { return lines_; }
    // The smallest font a text steps down to, in pixels.
    static constexpr int MinimumPixels = 8;

    Ground ground() const { return ground_; }
    Qt::Alignment horizontalAlignment() const { return align_; }

    // Draws the label in its own coordinates (0,0 is its top-left corner).
    void paintLabel(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();

    QString text_;
    QFont designFont_;
    QFont shownFont_;
    QRect designBox_;
    QStringList lines_;
    Ground ground_;
    Qt::Alignment align_;
};

// Breaks text into lines no wider than width in font: paragraphs at each line break, then words
// at blanks; a word wider than the width alone is broken between characters.
QStringList WrapLines(const QString& text, const QFont& font, double width);

}  // namespace zorv
