#pragma once
// Controls shared by the small dialogs: buttons in bold 8.25-point "MS Sans Serif", centred
// word-wrapped labels and text boxes, each placed in twips within its parent.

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

}  // namespace zorv
