#include "app/frmMain.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include "chemical/SaveRestoreChem.h"
#include "chemical/frmChemProp.h"
#include "core/model/CalcModel.h"
#include "core/CaptionButton.h"
#include "core/HelpViewers.h"
#include "core/Pictures.h"
#include "core/Program.h"
#include "core/RecordDialogs.h"
#include "core/SaveRestore.h"
#include "core/frmAbout.h"
#include "core/frmCalcs.h"
#include "core/frmConc.h"
#include "core/frmSimID.h"
#include "environment/SaveRestoreEnv.h"
#include "environment/frmEnvProp.h"
#include "output/CsvExport.h"
#include "output/frmChemParm.h"
#include "output/frmDiagram.h"
#include "output/frmEnvParm.h"
#include "output/frmPrint.h"
#include "output/frmResults.h"
#include "platform/AtomicFile.h"
#include "platform/ClockText.h"
#include "platform/Fonts.h"
#include "platform/SaveFolder.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
QGroupBox* frame(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                 int height, double points, bool bold)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(SansSerifFont(points, bold));
    setTwipsGeometry(box, left, top, width, height);
    return box;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                    int height, bool bold)
{
    auto* b = new CaptionButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(SansSerifFont(8.25, bold));
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QLabel* picture(const char* name, QWidget* parent, int left, int top)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setAlignment(Qt::AlignCenter);
    setTwipsGeometry(image, left, top, 480, 480);
    return image;
}

// Left and top of the six blocks for one screen resolution.
struct MainLayout {
    const char* resolution;
    QPoint inputs, compute, outputs, calculations, simulationTools, programTools;
};

// The first row is the design layout, which every resolution not listed keeps.
constexpr MainLayout MainLayouts[] = {
    {"640x480", {120, 360}, {3240, 2880}, {4320, 360}, {7440, 480}, {7440, 1560}, {7440, 3600}},
    {"800x600", {840, 1440}, {4200, 3800}, {5520, 1440}, {9000, 1500}, {9000, 2620}, {9000, 4680}},
    {"1024x768", {1400, 2660}, {5500, 5430}, {7500, 2660}, {11500, 2710}, {11500, 3840}, {11500, 5900}},
    {"1152x864", {2100, 3250}, {6200, 5900}, {8500, 3250}, {12500, 3320}, {12500, 4450}, {12500, 6500}},
    {"1280x768", {2100, 3250}, {6200, 5900}, {8500, 3250}, {12500, 3320}, {12500, 4450}, {12500, 6500}},
    {"1280x1024", {3000, 4500}, {7150, 7000}, {9500, 4500}, {13500, 4560}, {13500, 5700}, {13500, 7740}},
};
}  // namespace

frmMain::frmMain(Program& prog_) : MainWindow("frmMain"), prog(prog_)
{
    // The one window with a title bar: sizable, with minimise, maximise and close.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Zorv"));
    setFont(SansSerifFont(8.25, false));
    resize(twipsToPixels(DesignWidth), twipsToPixels(DesignHeight));

    fmInputs = frame("fmInputs", QStringLiteral("MODEL INPUT"), this, 120, 360, 3015, 5175, 12, true);
    cmdUseID = button("cmdUseID", QStringLiteral("Simulation ID"), fmInputs, 840, 720, 1935, 495, true);
    cmdChemP = button("cmdChemP", QStringLiteral("Chemical Properties"), fmInputs, 840, 1800, 1935, 495, true);
    cmdEnvP = button("cmdEnvP", QStringLiteral("Environmental Properties"), fmInputs, 840, 3000, 1935, 495, true);
    cmdEmis = button("cmdEmis", QStringLiteral("Chemical Dosage"), fmInputs, 840, 4200, 1935, 495, true);
    Image1 = picture("Image1", fmInputs, 120, 720);
    Image6 = picture("Image6", fmInputs, 120, 720);
    Image2 = picture("Image2", fmInputs, 120, 1800);
    Image3 = picture("Image3", fmInputs, 120, 3000);
    Image4 = picture("Image4", fmInputs, 120, 4200);
    Image4->hide();  // hidden by design

    cmdRunSm = button("cmdRunSm", QStringLiteral("Compute       -->"), this, 3240, 2880, 975, 615, true);

    fmOutpt = frame("fmOutpt", QStringLiteral("MODEL OUTPUT"), this, 4320, 360, 2895, 5175, 12, true);
    cmdChemParm = button("cmdChemParm", QStringLiteral("Chemical Parameters"), fmOutpt, 480, 720, 1935, 495, true);
    cmdEnvParm =
        button("cmdEnvParm", QStringLiteral("Environmental Parameters"), fmOutpt, 480, 1920, 1935, 495, true);
    cmdResults = button("cmdResults", QStringLiteral("Results"), fmOutpt, 480, 3120, 1935, 495, true);
    cmdDiag = button("cmdDiag", QStringLiteral("Diagram"), fmOutpt, 480, 4200, 1935, 495, true);

    fmCalc = frame("fmCalc", QStringLiteral("Calculations"), this, 7440, 480, 1815, 1005, 8.25, false);
    cmdCalcs = button("cmdCalcs", QStringLiteral("&Display"), fmCalc, 240, 360, 1335, 375, false);

    Frame3 = frame("Frame3", QStringLiteral("Simulation Tools"), this, 7440, 1560, 1815, 1935, 8.25, false);
    cmdNewSm = button("cmdNewSm", QStringLiteral("&New Simulation"), Frame3, 240, 360, 1335, 375, false);
    cmdPrint = button("cmdPrint", QStringLiteral("&Print Simulation"), Frame3, 240, 840, 1335, 375, false);
    cmdFile = button("cmdFile", QStringLiteral("&Save To File"), Frame3, 240, 1320, 1335, 375, false);

    Frame2 = frame("Frame2", QStringLiteral("Program Tools"), this, 7440, 3600, 1815, 1935, 8.25, false);
    cmdAbout = button("cmdAbout", QStringLiteral("&About..."), Frame2, 240, 360, 1335, 375, false);
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), Frame2, 240, 840, 1335, 375, false);
    cmdQuit = button("cmdQuit", QStringLiteral("&Quit"), Frame2, 240, 1320, 1335, 375, false);

    connect(cmdUseID, &QPushButton::clicked, this, &frmMain::cmdUseID_Click);
    connect(cmdChemP, &QPushButton::clicked, this, &frmMain::cmdChemP_Click);
    connect(cmdEnvP, &QPushButton::clicked, this, &frmMain::cmdEnvP_Click);
    connect(cmdEmis, &QPushButton::clicked, this, &frmMain::cmdEmis_Click);
    connect(cmdRunSm, &QPushButton::clicked, this, &frmMain::cmdRunSm_Click);
    connect(cmdChemParm, &QPushButton::clicked, this, &frmMain::cmdChemParm_Click);
    connect(cmdEnvParm, &QPushButton::clicked, this, &frmMain::cmdEnvParm_Click);
    connect(cmdResults, &QPushButton::clicked, this, &frmMain::cmdResults_Click);
    connect(cmdDiag, &QPushButton::clicked, this, &frmMain::cmdDiag_Click);
    connect(cmdCalcs, &QPushButton::clicked, this, &frmMain::cmdCalcs_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMain::cmdPrint_Click);
    connect(cmdFile, &QPushButton::clicked, this, &frmMain::cmdFile_Click);
    connect(cmdNewSm, &QPushButton::clicked, this, &frmMain::cmdNewSm_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &frmMain::cmdAbout_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMain::cmdHelp_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmMain::cmdQuit_Click);
}

void frmMain::Form_Load()
{
    prog.setPointer(Pointer::Busy);

    // Restored place top left at the design size; the window itself opens maximised.
    move(0, 0);
    resize(twipsToPixels(DesignWidth), twipsToPixels(DesignHeight));
    setWindowState(windowState() | Qt::WindowMaximized);

    LoadWindowIcon(this, prog.runtimeFile(QStringLiteral("\\Images\\Zorv.ico")));
    LoadPicture(Image1, prog.runtimeFile(QStringLiteral("\\Images\\Point.ico")));
    LoadPicture(Image2, prog.runtimeFile(QStringLiteral("\\Images\\Check.ico")));
    LoadPicture(Image3, prog.runtimeFile(QStringLiteral("\\Images\\Check.ico")));
    LoadPicture(Image4, prog.runtimeFile(QStringLiteral("\\Images\\check.ico")));
    LoadPicture(Image6, prog.runtimeFile(QStringLiteral("\\Images\\Check.ico")));

    SetMainLayout();

    SetStartState();
}

void frmMain::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    if (!event->spontaneous() && !fillChecked_) {
        fillChecked_ = true;
        // Once the window manager has had time to carry out the maximised state.
        QTimer::singleShot(FillCheckDelayMs, this, &frmMain::fillScreenUnlessMaximised);
    }
}

void frmMain::fillScreenUnlessMaximised()
{
    // Still at the design size though maximised: no window manager maximises windows here, so
    // the window covers the desktop itself.
    const QSize design(twipsToPixels(DesignWidth), twipsToPixels(DesignHeight));
    if ((windowState() & Qt::WindowMaximized) && size() == design)
        setGeometry(QRect(QPoint(0, 0), prog.desktop.screenSize()));
}

void frmMain::SetStartState()
{
    cmdChemP->setEnabled(false);
    cmdEmis->setEnabled(false);
    cmdEnvP->setEnabled(false);
    fmOutpt->setEnabled(false);
    cmdChemParm->setEnabled(false);
    cmdEnvParm->setEnabled(false);
    cmdResults->setEnabled(false);
    cmdDiag->setEnabled(false);
    cmdRunSm->setEnabled(false);
    Frame3->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdNewSm->setEnabled(false);
    cmdFile->setEnabled(false);
    Image1->show();
    Image2->hide();
    Image3->hide();
    Image4->hide();
    Image6->hide();
}

QString frmMain::GetScreenRes()
{
    const QSize screen = prog.desktop.screenSize();
    return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

void frmMain::SetMainLayout()
{
    const QString resolution = GetScreenRes();
    for (const MainLayout& row : MainLayouts) {
        if (resolution != QLatin1String(row.resolution))
            continue;
        moveTwips(fmInputs, row.inputs.x(), row.inputs.y());
        moveTwips(cmdRunSm, row.compute.x(), row.compute.y());
        moveTwips(fmOutpt, row.outputs.x(), row.outputs.y());
        moveTwips(fmCalc, row.calculations.x(), row.calculations.y());
        moveTwips(Frame3, row.simulationTools.x(), row.simulationTools.y());
        moveTwips(Frame2, row.programTools.x(), row.programTools.y());
        return;
    }
}

void frmMain::setOutputsAndToolsEnabled(bool enabled)
{
    fmOutpt->setEnabled(enabled);
    cmdChemParm->setEnabled(enabled);
    cmdEnvParm->setEnabled(enabled);
    cmdResults->setEnabled(enabled);
    cmdDiag->setEnabled(enabled);
    Frame3->setEnabled(enabled);
    cmdPrint->setEnabled(enabled);
    cmdNewSm->setEnabled(enabled);
    cmdFile->setEnabled(enabled);
}

void frmMain::beginInputStep()
{
    prog.setPointer(Pointer::Busy);
    setOutputsAndToolsEnabled(false);
}

void frmMain::showInputStep(Window& dialog)
{
    prog.setPointer(Pointer::Normal);
    // A record dialog whose table could not be read says so as it opens.
    if (auto* host = dynamic_cast<RecordDialogHost*>(&dialog))
        TellLoadNotice(prog, *host);
    prog.desktop.showModal(dialog);
}

void frmMain::cmdUseID_Click()
{
    beginInputStep();
    frmSimID& dialog = prog.forms.frmSimID.get();
    dialog.txtUseNm->setText(QString::fromStdString(prog.st.SimID));
    dialog.txtComments->setText(QString::fromStdString(prog.st.SimComments));
    showInputStep(dialog);
}

void frmMain::cmdChemP_Click()
{
    beginInputStep();
    if (!Image2->isHidden()) {
        prog.st.SnapshotFlag = true;
        SaveRestoreChem(prog);
    }
    showInputStep(prog.forms.frmChemProp.get());
}

void frmMain::cmdEnvP_Click()
{
    beginInputStep();
    // Every opening takes the snapshot; at the first one it builds the dialog (its load step
    // takes its own snapshot first).
    prog.st.SnapshotFlag = true;
    SaveRestoreEnv(prog);
    showInputStep(prog.forms.frmEnvProp.get());
}

void frmMain::cmdEmis_Click()
{
    beginInputStep();
    if (!Image4->isHidden()) {
        prog.st.SnapshotFlag = true;
        SaveRestoreConc(prog);
    }
    // At the first opening the dialog is built by the show itself, after the normal pointer,
    // so the pointer changes of its load step come last.
    prog.setPointer(Pointer::Normal);
    prog.desktop.showModal(prog.forms.frmConc.get());
}

void frmMain::cmdRunSm_Click()
{
    prog.setPointer(Pointer::Busy);
    setOutputsAndToolsEnabled(true);
    const std::optional<CalcFailure> failure = CalcModel(prog.st);
    if (failure) {
        // The state keeps the last good results; nothing computed can be shown or exported.
        setOutputsAndToolsEnabled(false);
        prog.setPointer(Pointer::Normal);
        prog.desktop.messageBox(QString::fromStdString(failure->message()), StyleWarn,
                                QStringLiteral("Calculation Failed"));
        cmdRunSm->setFocus();
        return;
    }
    cmdChemParm->setFocus();
    prog.setPointer(Pointer::Normal);
}

template <class T>
void frmMain::showOutputWindow(Slot<T>& slot, const QPushButton* opener)
{
    // Only the results of a Compute that succeeded are shown: the opener is enabled by that
    // Compute alone.
    if (!opener->isEnabledTo(this))
        return;
    prog.setPointer(Pointer::Busy);
    T& window = slot.get();
    prog.desktop.showModal(window);
    prog.setPointer(Pointer::Normal);
}

void frmMain::cmdChemParm_Click()
{
    showOutputWindow(prog.forms.frmChemParm, cmdChemParm);
}

void frmMain::cmdEnvParm_Click()
{
    showOutputWindow(prog.forms.frmEnvParm, cmdEnvParm);
}

void frmMain::cmdResults_Click()
{
    showOutputWindow(prog.forms.frmResults, cmdResults);
}

void frmMain::cmdDiag_Click()
{
    // After a diagram print the window may still exist, hidden; showing it activates it, which
    // fills it again from the current state.
    showOutputWindow(prog.forms.frmDiagram, cmdDiag);
}

void frmMain::cmdCalcs_Click()
{
    prog.desktop.showModal(prog.forms.frmCalcs.get());
}

void frmMain::cmdPrint_Click()
{
    prog.setPointer(Pointer::Busy);
    frmPrint& dialog = prog.forms.frmPrint.get();
    dialog.txtSimID->setText(QString::fromStdString(prog.st.SimID));
    dialog.txtComments->setText(QString::fromStdString(prog.st.SimComments));
    dialog.chkDate->setChecked(true);
    dialog.OptPrint[0]->setChecked(true);
    prog.setPointer(Pointer::Normal);
    prog.desktop.showModal(dialog);
}

void frmMain::cmdFile_Click()
{
    // A True ValidationFailed comes from a dialog left by Cancel: the state still holds the
    // values accepted before and the results of the last Compute, so the export goes on.
    SaveAsRequest request;
    request.defaultExtension = QStringLiteral("csv");
    request.title = QStringLiteral("Save Simulation Data");
    request.filter = QStringLiteral("CSV (*.csv)|*.csv");
    request.promptOverwrite = true;
    request.hideReadOnly = true;
    request.pathMustExist = true;
    request.initialFolder = SaveFolder(prog.programFolder);
    request.fileName = QStringLiteral("Sim%1.csv").arg(prog.st.SaveCount);
    const std::optional<QString> fileName = prog.desktop.saveFileName(request);
    if (!fileName || fileName->isEmpty())
        return;
    if (const std::optional<WriteFailure> failure = SaveFile(*fileName)) {
        const QString prompt = CsvSaveFailurePrompt(*fileName, *failure, prog.st.Msg);
        prog.msgBox(prompt.toStdString(), prog.st.Msg.MsgStyleWarn, "Save Simulation Data");
        return;
    }
    ++prog.st.SaveCount;
    cmdAbout->setFocus();
}

std::optional<WriteFailure> frmMain::SaveFile(const QString& FileName)
{
    prog.setPointer(Pointer::Busy);
    const QDateTime now = prog.desktop.now();
    const QByteArray bytes = CsvFileBytes(
        CsvExportLines(prog.st, DateText(now).toStdString(), TimeText(now).toStdString()));
    std::optional<WriteFailure> failure = WriteFileAtomically(FileName, bytes);
    prog.setPointer(Pointer::Normal);
    return failure;
}

void frmMain::cmdNewSm_Click()
{
    const std::string prompt = "\"New Simulation\" results in all program \r\n"
                               "forms resetting to their defaults values\r\n"
                               "in order to begin a New Simulation\r\n"
                               "Select \"OK\" to Proceed.";
    prog.msgBox(prompt, prog.st.Msg.MsgStyleQuery, " New Simulation ");
    if (prog.st.MsgAnswer != "1") {
        cmdPrint->setFocus();
        return;
    }
    prog.setPointer(Pointer::Busy);
    cmdUseID->setEnabled(true);
    SetStartState();
    prog.st.SimID.clear();
    prog.st.SimComments.clear();
    Forms& f = prog.forms;
    f.frmSimID.destroy();
    f.frmChemProp.destroy();
    f.frmEnvProp.destroy();
    f.frmConc.destroy();
    f.frmEnvParm.destroy();
    f.frmChemParm.destroy();
    f.frmResults.destroy();
    f.frmDiagram.destroy();
    f.frmPrint.destroy();
    cmdUseID->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmMain::cmdAbout_Click()
{
    prog.setPointer(Pointer::Busy);
    frmAbout& about = prog.forms.frmAbout.get();
    prog.desktop.showModal(about);
    prog.setPointer(Pointer::Normal);
}

void frmMain::cmdHelp_Click()
{
    prog.setPointer(Pointer::Busy);
    prog.st.HelpKey = "MAIN";
    ShowHelp(prog, HelpViewer::Large);
    prog.setPointer(Pointer::Normal);
}

void frmMain::cmdQuit_Click()
{
    prog.msgBox(" Do you wish to exit the Zorv program? ", prog.st.Msg.MsgStyleQuery, "Program Exit");
    if (prog.st.MsgAnswer == "1")
        prog.desktop.quit();
}

void frmMain::closeRequested()
{
    prog.desktop.quit();
}

MainWindow& TouchMainWindow(Program& prog)
{
    return prog.forms.frmMain.get();
}

}  // namespace zorv
