#pragma once
// What a rejected field does to its dialog: the box is emptied (unless the empty-text step
// rejected it), highlighted after the emptying (emptying restores the normal background through
// the box's change handling), the message shown with the warning style, its answer stored in
// MsgAnswer, the focus put on the box, and ValidationFailed set. A rule across two (or three)
// boxes empties every one of them, then highlights them, and focuses the first.

#include <QString>
#include <string>

class QWidget;

namespace zorv {

class Program;

void RejectField(Program& prog, QWidget* box, QWidget* secondBox, bool emptyBoxes, const std::string& title,
                 const std::string& prompt, QWidget* thirdBox = nullptr);

// The text of a text box or of an editable combo box.
QString BoxText(const QWidget* box);
void SetBoxText(QWidget* box, const QString& text);

}  // namespace zorv
