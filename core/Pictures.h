#pragma once
// Pictures of the windows: a window's icon and the picture of an image control, each loaded
// from a run-time file. A file that is missing or cannot be read leaves no picture (an empty
// image control, the platform's default window icon) and never stops the caller.

#include <QString>

class QLabel;
class QWidget;

namespace zorv {

// Shows the picture of the file in the image control, scaled to the control's size.
// Returns false, and leaves the control empty, when the file gives no picture.
bool LoadPicture(QLabel* image, const QString& file);

// Sets the window's icon from the file; returns false, leaving the icon unchanged, when the
// file gives no picture.
bool LoadWindowIcon(QWidget* window, const QString& file);

}  // namespace zorv
