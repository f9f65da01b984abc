#pragma once
// Every access key of a window against every box of it: with the focus in each box in turn
// (or, in a window without boxes, on the control that has it), Alt and the letter of each
// access key, with its control enabled and then disabled, and Alt and a letter that no control
// of the window has. An enabled control is pressed (its own handlers are cut off first, so that
// nothing else in the window moves); a disabled or missing one does nothing and leaves the focus
// where it was; no box's text ever changes. The window is shown, made active (access keys work
// in the active window only) and hidden again afterwards.

#include <QChar>
#include <QString>

class QWidget;

namespace zorv::testing {

// The letter of a caption's access key in upper case ("&Save" -> 'S'), or a null character.
QChar AccessLetter(const QString& caption);

// Runs the table on window; returns the number of key presses tried.
int ExpectAccessKeysNeverType(QWidget& window);

}  // namespace zorv::testing
