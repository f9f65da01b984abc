#pragma once
// A label that shows its whole caption in the box it is given. The caption is kept as set; it is
// shown as plain text, each CR LF, LF CR, lone CR or lone LF as one LF. A caption that
// fits keeps the label's own font and box. One that does not is fitted in one of two orders:
//  - shrink first (the default): the font steps down, a quarter point at a time, until the whole
//    text fits, and below the smallest size the box grows downwards. Lines wrap at blanks; a
//    word wider than the box steps the font down like any other overflow.
//  - grow first (growFirst): the box grows downwards, up to a given height, to take more lines;
//    when even that is too little the font steps down to the smallest size (a text still too
//    long shows its start). Lines wrap at blanks or, within a word wider than the box, anywhere;
//    a line break within the caption shows as nothing there (the lines run on).
// The label can be transparent, showing what lies behind it (a picture), or fill its box with
// its own back colour.

#include <QLabel>

namespace zorv {

class FitLabel : public QLabel {
    Q_OBJECT
public:
    // Placed at left, top, width, height in twips within parent, in the given font.
    FitLabel(const char* name, QWidget* parent, const QFont& font, Qt::Alignment alignment, int left, int top,
             int width, int height);

    // Fits by growing first, up to heightLimit pixels (never less than the label's own height).
    void growFirst(int heightLimit);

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
    // The height a text needs at the given width in the given font when it may wrap within a word.
    static int wrappedHeight(const QFont& font, const QString& text, int width);

    static constexpr qreal SmallestPointSize = 6.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fitsIn(const QFont& font, const QSize& box) const;
    void fit();

    QString caption_;
    QFont designFont_;
    int designHeight_;
    int growthLimit_ = 0;  // 0: shrink first
};

}  // namespace zorv
