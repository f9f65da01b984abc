#pragma once
// The program's fixed colours and the back colour of a control, as its windows set and test it.

#include <QColor>

class QWidget;

namespace zorv {

inline const QColor TitleBandColour{0x00, 0x40, 0x40};      // &H00404000&
inline const QColor TitleBandGreyColour{0x80, 0x80, 0x80};  // &H00808080&
inline const QColor ErrorHighlightColour{0x00, 0xC0, 0xC0}; // &H00C0C000&

// The system's window background colour: the normal background of a text box.
QColor WindowBackgroundColour();

// Sets or reads the background of a text box, combo box or label.
void setBackColour(QWidget* widget, const QColor& colour);
QColor backColour(const QWidget* widget);

}  // namespace zorv
