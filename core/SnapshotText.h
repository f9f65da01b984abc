#pragma once
// How the input snapshot reads a value box and writes it back: the box's text read as a typed
// number (blanks skipped, the leading number with "." as the point, 0 without one) rounded to
// a 32-bit float, and written back with the general number-to-text conversion. Works on a text
// box or an editable combo box.

#include <span>
#include <string>

class QWidget;

namespace zorv {

class Program;
class RecordDialogHost;

float SnapshotValue(const QWidget* box);
// Sets the box's text through its ordinary text, so its change handling runs.
void RestoreValue(QWidget* box, float value);

// The restore of a record dialog, the hourglass meanwhile: its binding moved to the first row of
// exactly the saved name (past the last row when none; no refresh), the name and each value
// written back into its box (boxes and values in the same order), Delete disabled when the name
// is empty.
void RestoreRecordDialog(Program& prog, RecordDialogHost& dialog, const std::string& name,
                         std::span<QWidget* const> boxes, std::span<const float> values);

}  // namespace zorv
