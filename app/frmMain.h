#pragma once
// The main window: four input steps in a fixed order, Compute, the output windows, the
// simulation tools and the program tools. The workflow's state is held by its controls alone:
// which step buttons are enabled and which step icons are shown. Its controls are declared in
// MainWindow, through which the windows below reach them.

#include <optional>

#include "core/Forms.h"
#include "core/MainWindow.h"
#include "platform/AtomicFile.h"

namespace zorv {

class Program;

class frmMain : public MainWindow {
    Q_OBJECT
public:
    explicit frmMain(Program& prog);

    void Form_Load() override;
    void SetMainLayout();
    QString GetScreenRes();

    // Button handlers
    void cmdUseID_Click();
    void cmdChemP_Click();
    void cmdEnvP_Click();
    void cmdEmis_Click();
    void cmdRunSm_Click();
    void cmdChemParm_Click();
    void cmdEnvParm_Click();
    void cmdResults_Click();
    void cmdDiag_Click();
    void cmdCalcs_Click();
    void cmdPrint_Click();
    void cmdFile_Click();
    void cmdNewSm_Click();
    void cmdAbout_Click();
    void cmdHelp_Click();
    void cmdQuit_Click();

    // Writes the CSV export of the computed simulation to FileName, replacing a file of that
    // name only once the whole export is on the disk. Returns nullopt when the file was written,
    // else why it was not (a file of that name is then left as it was).
    [[nodiscard]] std::optional<WriteFailure> SaveFile(const QString& FileName);

    // Outputs and simulation tools are always enabled or disabled together.
    void setOutputsAndToolsEnabled(bool enabled);
    // The start state of the workflow: later steps, Compute, outputs and tools disabled; only the
    // first step's pointer icon shown. The load step and New Simulation both put it in place.
    void SetStartState();

    // The size of the window when it is not maximised (twips).
    static constexpr int DesignWidth = 9480;
    static constexpr int DesignHeight = 5910;
    // How long after the first show the window checks that it was maximised.
    static constexpr int FillCheckDelayMs = 500;
    // Where the window is still at its design size although maximised (no window manager
    // carries out the state), it covers the desktop itself.
    void fillScreenUnlessMaximised();

protected:
    void closeRequested() override;   // the title bar's close ends the program without asking
    void escapePressed() override {}  // Escape does nothing in the main window
    void showEvent(QShowEvent* event) override;

private:
    // Opening an input step: the busy pointer and the outputs and tools disabled, then the
    // step's own preparation, then the normal pointer and the dialog shown modally.
    void beginInputStep();
    void showInputStep(Window& dialog);
    // Opening an output window, once a Compute has succeeded: under the busy pointer the window
    // is touched (built with its load step unless it still exists, as the diagram may after a
    // print), shown modally, then the normal pointer.
    template <class T>
    void showOutputWindow(Slot<T>& slot, const QPushButton* opener);

    Program& prog;
    bool fillChecked_ = false;
};

// The main window of prog, built hidden with its load step when it does not exist. The Program
// reaches the main window through this function (prog.mainWindow()).
MainWindow& TouchMainWindow(Program& prog);

}  // namespace zorv
