#pragma once
// Renders a window into a PNG under the build folder for a look by eye. The picture must hold a
// drawing (more than a few colours), not a blank.

#include <QString>

class QWidget;

namespace zorv {

// Writes <ZORV_BINARY_DIR>/screenshots/<subfolder>/<name>.png (subfolder may be empty).
void SaveWindowPicture(QWidget& window, const QString& subfolder, const char* name);

}  // namespace zorv
