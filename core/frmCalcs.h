#pragma once
// The calculations viewer: the document that explains the model's calculations, shown read-only
// under a title band, printable in whole or in the part the user has selected.

#include "platform/Window.h"

class QPushButton;
class QTextEdit;

namespace zorv {

class Program;
class TitleBand;

class frmCalcs : public Window {
    Q_OBJECT
public:
    explicit frmCalcs(Program& prog);

    void Form_Load() override;
    // Prints the selected part of the document, or the whole document when nothing is selected.
    void PrintCalcs();

    TitleBand* Label1;
    QTextEdit* RichTextBox1;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;

    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    // The viewer has no Cancel; Escape and the window manager's close act as Close.
    void escapePressed() override { cmdClose_Click(); }
    void closeRequested() override { cmdClose_Click(); }

private:
    Program& prog;
};

}  // namespace zorv
