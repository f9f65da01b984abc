#pragma once
// Controls shared by the small dialogs: buttons in bold 8.25-point "MS Sans Serif", centred
// word-wrapped labels and text boxes, each placed in twips within its parent.

#include <QLabel>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorv {

QPushButton* DialogButton(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                          int height);
// A label showing its text as it stands (no rich text), word-wrapped, left-aligned unless centred.
QLabel* DialogLabel(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                    int height, bool centred);
QLineEdit* DialogTextBox(const char* name, const QString& text, QWidget* parent, int left, int top, int width,
                         int height);

// A label that shows a text the user typed (a name) whole: wrapped at blanks or, within a long
// word, anywhere; growing downwards up to a given height when it needs more lines; and, when
// even that is too little, in a smaller font, down to six points (a text still too long shows
// its start). text() stays as set.
class WholeTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit WholeTextLabel(QWidget* parent);

    // The label may grow to this height (pixels); it never shrinks below the height it has now.
    void setGrowthHeight(int height);
    // Sets the text and fits the label's height and font to it.
    void showText(const QString& text);

    // The height the text needs at the given width in the given font.
    static int wrappedHeight(const QFont& font, const QString& text, int width);
    int heightForWidth(int width) const override;
    static constexpr qreal SmallestPoints = 6.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int designHeight_ = 0;
    int growthHeight_ = 0;
    qreal designPoints_ = 0;
};

}  // namespace zorv
