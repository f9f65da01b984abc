#pragma once
// Window and control geometry in twips (1/1440 inch), scaled by the screen's logical DPI
// (15 twips to a pixel at 96 dpi).

#include <QRect>

class QWidget;

namespace zorv {

// A place in twips, relative to the parent.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
// Places a control at left, top with width and height, all in twips, relative to its parent.
void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height);
void setTwipsGeometry(QWidget* widget, const TwipsRect& place);
void moveTwips(QWidget* widget, int left, int top);
QRect twipsGeometry(const QWidget* widget);

}  // namespace zorv
