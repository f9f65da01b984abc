#pragma once
// The main window's controls, as the windows below it reach them: a dialog that completes an
// input step shows the step's check icon and enables the next step's button; a window that
// closes hands the focus to the next button. The main window itself (frmMain, in app/) sits
// above every subsystem: it builds these controls and handles them. prog.mainWindow() reaches
// it the way a slot does: built hidden with its load step when it does not exist.

#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zorv {

class MainWindow : public Window {
    Q_OBJECT
public:
    using Window::Window;

    // Input steps
    QGroupBox* fmInputs = nullptr;
    QPushButton* cmdUseID = nullptr;
    QPushButton* cmdChemP = nullptr;
    QPushButton* cmdEnvP = nullptr;
    QPushButton* cmdEmis = nullptr;
    QLabel* Image1 = nullptr;  // pointer icon of step 1
    QLabel* Image6 = nullptr;  // check icon of step 1
    QLabel* Image2 = nullptr;  // check icon of step 2
    QLabel* Image3 = nullptr;  // check icon of step 3
    QLabel* Image4 = nullptr;  // check icon of step 4
    QPushButton* cmdRunSm = nullptr;
    // Outputs
    QGroupBox* fmOutpt = nullptr;
    QPushButton* cmdChemParm = nullptr;
    QPushButton* cmdEnvParm = nullptr;
    QPushButton* cmdResults = nullptr;
    QPushButton* cmdDiag = nullptr;
    // Calculations document
    QGroupBox* fmCalc = nullptr;
    QPushButton* cmdCalcs = nullptr;
    // Simulation tools
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdNewSm = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdFile = nullptr;
    // Program tools
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdQuit = nullptr;
};

}  // namespace zorv
