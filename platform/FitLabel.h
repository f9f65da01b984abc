#pragma once
// A label that shows its whole caption in the box it is given. The caption is kept as set; it is
// shown as plain text, each CR LF, LF CR, lone CR or lone LF as one line break, wrapped at blanks
// where a line is wider than the box. A caption that fits keeps the label's own font; one that
// does not steps the font down, a quarter point at a time, until the whole text fits, and below
// the smallest size the box grows downwards. The label can be transparent, showing what lies
// behind it (a picture), or fill its box with its own back colour.

#include <QLabel>

namespace zorv {

class FitLabel : public QLabel {
    Q_OBJECT
public:
    // Placed at left, top, width, height in twips within parent, in the given font.
    FitLabel(const char* name, QWidget* parent, const QFont& font, Qt::Alignment alignment, int left, int top,
             int width, int height);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    // The font size the caption is shown in (the label's own font when it fits).
    qreal shownPointSize() const { return font().pointSizeF(); }
    qreal designPointSize() const { return designFont_.pointSizeF(); }
    // True when the shown text lies wholly within the label's box.
    bool showsWholeText() const;

    void setTransparent(bool transparent);

    // The caption as shown: every kind of line break as one LF.
    static QString displayText(const QString& caption);

    static constexpr qreal SmallestPointSize = 6.0;

private:
    bool fitsIn(const QFont& font, const QSize& box) const;
    void fit();

    QString caption_;
    QFont designFont_;
    int designHeight_;
};

}  // namespace zorv
