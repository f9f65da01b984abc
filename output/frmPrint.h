#pragma once
// The print dialog: the simulation's names, its identifier and comments (editable), the date
// and time stamp, and the choice of what to print: the two-page tables report, the diagram, or
// both. It is hidden, not destroyed, when it closes, and keeps its texts and choices until the
// main window's Print Simulation fills it again; New Simulation destroys it.

#include <array>

#include "platform/Window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorv {

class LinePrinter;
class Program;
class TitleBand;

class frmPrint : public Window {
    Q_OBJECT
public:
    explicit frmPrint(Program& prog);

    void Form_Load() override;
    // Runs each time the dialog comes up: the names of the simulation computed last.
    void Form_Activate();

    // The two report pages, without ending the document.
    void PrintSim(LinePrinter& printer);
    // The image of the diagram window, refilled from the current simulation, with its buttons
    // hidden and its identifier (and, when the stamp is ticked, date) label shown meanwhile.
    void PrintDiag(LinePrinter& printer);

    void Command1_Click();  // Print
    void Command2_Click();  // Cancel
    void cmdPS_Help_Click();

    // The option chosen: 0 Tables, 1 Diagram, 2 Tables and Diagrams.
    int chosenOption() const;

    TitleBand* lblTitle;
    QLabel* Label3;  // chemical name
    QLabel* Label2;  // environment name
    QGroupBox* Frame1;
    std::array<QLabel*, 3> Label1{};  // captions of the boxes; elements 1 and 2
    QLineEdit* txtSimID;
    QLineEdit* txtComments;
    QCheckBox* chkDate;
    QGroupBox* Frame2;
    std::array<QRadioButton*, 3> OptPrint{};
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmdPS_Help;

protected:
    void escapePressed() override { Command2_Click(); }
    void closeRequested() override { Command2_Click(); }
    void showEvent(QShowEvent* event) override;

private:
    // Hides the dialog and hands the focus to the main window's Save To File.
    void closeDialog();

    Program& prog;
};

}  // namespace zorv
