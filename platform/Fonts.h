#pragma once
// The windows and the report name the fonts "MS Sans Serif" and "Arial"; here both are drawn
// with Liberation Sans, which has the same widths as Arial, so that twips layouts fit.

#include <QFont>

namespace zorv {

// The windows' font, "MS Sans Serif", at a point size, bold or not.
QFont SansSerifFont(qreal points, bool bold = false);

// Call once after the QApplication is built, before any window.
void InstallFontSubstitutions();

}  // namespace zorv
