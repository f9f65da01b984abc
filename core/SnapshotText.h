#pragma once
// How the input snapshot reads a value box and writes it back: the box's text read as a typed
// number (blanks skipped, the leading number with "." as the point, 0 without one) rounded to
// a 32-bit float, and written back with the general number-to-text conversion. Works on a text
// box or an editable combo box.

class QWidget;

namespace zorv {

float SnapshotValue(const QWidget* box);
// Sets the box's text through its ordinary text, so its change handling runs.
void RestoreValue(QWidget* box, float value);

}  // namespace zorv
