#pragma once
// The About box: the program's name and icon, what it models, the notice line and version,
// the publications it is based on, who makes it, and the New Features help page.

#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zorv {

class Program;

class frmAbout : public Window {
    Q_OBJECT
public:
    explicit frmAbout(Program& prog);

    void Form_Load() override;

    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label7;
    QPushButton* cmdNewFeatures;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Command1;

    void cmdNewFeatures_Click();
    void Command1_Click();

protected:
    // The box has no Cancel; Escape and the window manager's close act as Close.
    void escapePressed() override { Command1_Click(); }
    void closeRequested() override { Command1_Click(); }

private:
    Program& prog;
};

}  // namespace zorv
