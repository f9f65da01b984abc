// The main window after its load step: start state of the workflow, placement of the six
// blocks by screen resolution, the shared state kept as the start-up left it, the pictures.

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "app/MainWindowTestSupport.h"
#include "app/frmSplash.h"
#include "core/model/NumberText.h"
#include "platform/Twips.h"

namespace zorv::testing {
namespace {

class MainWindowStart : public MainWindowFixture {};

TEST_F(MainWindowStart, OnlyTheFirstStepAndTheProgramToolsRespond)
{
    frmMain& m = main();
    struct Case {
        QWidget* control;
        bool enabled;
    };
    const Case cases[] = {
        {m.fmInputs, true},     {m.cmdUseID, true},    {m.cmdChemP, false},   {m.cmdEnvP, false},
        {m.cmdEmis, false},     {m.cmdRunSm, false},   {m.fmOutpt, false},    {m.cmdChemParm, false},
        {m.cmdEnvParm, false},  {m.cmdResults, false}, {m.cmdDiag, false},    {m.fmCalc, true},
        {m.cmdCalcs, true},     {m.Frame3, false},     {m.cmdNewSm, false},   {m.cmdPrint, false},
        {m.cmdFile, false},     {m.Frame2, true},      {m.cmdAbout, true},    {m.cmdHelp, true},
        {m.cmdQuit, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ownEnabled(c.control), c.enabled) << c.control->objectName().toStdString();
        // What the user can press: its own setting and that of its frame.
        EXPECT_EQ(c.control->isEnabledTo(&m), c.enabled) << c.control->objectName().toStdString();
    }

    EXPECT_FALSE(m.Image1->isHidden());
    EXPECT_TRUE(m.Image6->isHidden());
    EXPECT_TRUE(m.Image2->isHidden());
    EXPECT_TRUE(m.Image3->isHidden());
    EXPECT_TRUE(m.Image4->isHidden());
}

TEST_F(MainWindowStart, CaptionsAndWindowState)
{
    frmMain& m = main();
    EXPECT_EQ(m.windowTitle(), "Zorv");
    EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
    // The busy pointer of start-up stays until the splash hands over.
    EXPECT_EQ(desktop.pointer(), Pointer::Busy);

    const std::pair<QPushButton*, const char*> captions[] = {
        {m.cmdUseID, "Simulation ID"},
        {m.cmdChemP, "Chemical Properties"},
        {m.cmdEnvP, "Environmental Properties"},
        {m.cmdEmis, "Chemical Dosage"},
        {m.cmdRunSm, "Compute       -->"},
        {m.cmdChemParm, "Chemical Parameters"},
        {m.cmdEnvParm, "Environmental Parameters"},
        {m.cmdResults, "Results"},
        {m.cmdDiag, "Diagram"},
        {m.cmdCalcs, "&Display"},
        {m.cmdNewSm, "&New Simulation"},
        {m.cmdPrint, "&Print Simulation"},
        {m.cmdFile, "&Save To File"},
        {m.cmdAbout, "&About..."},
        {m.cmdHelp, "&Help"},
        {m.cmdQuit, "&Quit"},
    };
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_EQ(m.fmInputs->title(), "MODEL INPUT");
    EXPECT_EQ(m.fmOutpt->title(), "MODEL OUTPUT");
    EXPECT_EQ(m.fmCalc->title(), "Calculations");
    EXPECT_EQ(m.Frame3->title(), "Simulation Tools");
    EXPECT_EQ(m.Frame2->title(), "Program Tools");

    // The frames of the workflow carry a 12-point bold caption; the step and output buttons are bold.
    EXPECT_DOUBLE_EQ(m.fmInputs->font().pointSizeF(), 12);
    EXPECT_TRUE(m.fmOutpt->font().bold());
    EXPECT_FALSE(m.Frame2->font().bold());
    EXPECT_TRUE(m.cmdRunSm->font().bold());
    EXPECT_DOUBLE_EQ(m.cmdChemParm->font().pointSizeF(), 8.25);
    EXPECT_FALSE(m.cmdQuit->font().bold());
}

// Every control in its container at its design place and size (the design layout of a screen
// that matches no row of the layout table), with its font: the two workflow frames 12-point
// bold, the step, output and Compute buttons 8.25-point bold, everything else 8.25-point.
TEST_F(MainWindowStart, ControlsSitInTheirFramesAtTheirDesignPlaces)
{
    frmMain& m = main();
    struct Case {
        const char* name;
        const QWidget* container;
        int left, top, width, height;
        double points;  // 0 for a picture, which shows no text
        bool bold;
    };
    const Case cases[] = {
        {"fmInputs", &m, 120, 360, 3015, 5175, 12, true},
        {"cmdUseID", m.fmInputs, 840, 720, 1935, 495, 8.25, true},
        {"cmdChemP", m.fmInputs, 840, 1800, 1935, 495, 8.25, true},
        {"cmdEnvP", m.fmInputs, 840, 3000, 1935, 495, 8.25, true},
        {"cmdEmis", m.fmInputs, 840, 4200, 1935, 495, 8.25, true},
        {"Image1", m.fmInputs, 120, 720, 480, 480, 0, false},
        {"Image6", m.fmInputs, 120, 720, 480, 480, 0, false},
        {"Image2", m.fmInputs, 120, 1800, 480, 480, 0, false},
        {"Image3", m.fmInputs, 120, 3000, 480, 480, 0, false},
        {"Image4", m.fmInputs, 120, 4200, 480, 480, 0, false},
        {"cmdRunSm", &m, 3240, 2880, 975, 615, 8.25, true},
        {"fmOutpt", &m, 4320, 360, 2895, 5175, 12, true},
        {"cmdChemParm", m.fmOutpt, 480, 720, 1935, 495, 8.25, true},
        {"cmdEnvParm", m.fmOutpt, 480, 1920, 1935, 495, 8.25, true},
        {"cmdResults", m.fmOutpt, 480, 3120, 1935, 495, 8.25, true},
        {"cmdDiag", m.fmOutpt, 480, 4200, 1935, 495, 8.25, true},
        {"fmCalc", &m, 7440, 480, 1815, 1005, 8.25, false},
        {"cmdCalcs", m.fmCalc, 240, 360, 1335, 375, 8.25, false},
        {"Frame3", &m, 7440, 1560, 1815, 1935, 8.25, false},
        {"cmdNewSm", m.Frame3, 240, 360, 1335, 375, 8.25, false},
        {"cmdPrint", m.Frame3, 240, 840, 1335, 375, 8.25, false},
        {"cmdFile", m.Frame3, 240, 1320, 1335, 375, 8.25, false},
        {"Frame2", &m, 7440, 3600, 1815, 1935, 8.25, false},
        {"cmdAbout", m.Frame2, 240, 360, 1335, 375, 8.25, false},
        {"cmdHelp", m.Frame2, 240, 840, 1335, 375, 8.25, false},
        {"cmdQuit", m.Frame2, 240, 1320, 1335, 375, 8.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* control = m.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), c.container);
        EXPECT_EQ(control->geometry(), QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
                                             twipsToPixels(c.height)));
        if (c.points == 0)
            continue;
        EXPECT_EQ(control->font().family(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), c.points);
        EXPECT_EQ(control->font().bold(), c.bold);
    }
}

// The Program holds the start state from its build (tests/core/ProgramStateTest.cpp); the main
// window, built after the splash, finds it with what the splash and the run wrote, and keeps it.
TEST_F(MainWindowStart, LoadStepKeepsTheStateItFinds)
{
    prog.forms.frmSplash.get();
    prog.st.HelpKey = "Calcs";
    prog.st.SaveCount = 7;
    main();

    const SimulationState& st = prog.st;
    EXPECT_EQ(st.AppVersion, "Version 3.00");
    EXPECT_EQ(st.HelpKey, "Calcs");
    EXPECT_EQ(st.SaveCount, 7);
    EXPECT_EQ(st.MicroSign, "\xC2\xB5");
    EXPECT_EQ(st.ChemDbPath, (folder.path() + "/DataFile/dbChem_ZORV.mdb").toStdString());
    EXPECT_EQ(st.Msg.MsgStyleQuery, "33");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(st.ChemDbPath)));
}

TEST_F(MainWindowStart, StepIconsAreLoadedWhateverTheLetterCase)
{
    copyRuntimeFile("Images/Point.ico");
    copyRuntimeFile("Images/Check.ico");
    copyRuntimeFile("Images/Zorv.ico");
    frmMain& m = main();
    for (QLabel* image : {m.Image1, m.Image2, m.Image3, m.Image4, m.Image6})
        EXPECT_FALSE(image->pixmap().isNull()) << image->objectName().toStdString();
    EXPECT_FALSE(m.windowIcon().isNull());
}

TEST_F(MainWindowStart, MissingOrBrokenPicturesLeaveEmptyImagesAndTheLoadStepRuns)
{
    // Point.ico is missing and Check.ico is not a picture.
    writeRuntimeFile("Images/Check.ico", "not a picture");
    frmMain& m = main();
    for (QLabel* image : {m.Image1, m.Image2, m.Image3, m.Image4, m.Image6})
        EXPECT_TRUE(image->pixmap().isNull()) << image->objectName().toStdString();
    EXPECT_FALSE(ownEnabled(m.cmdChemP));
    EXPECT_FALSE(m.Image1->isHidden());
    EXPECT_EQ(prog.st.SaveCount, 1);
    EXPECT_TRUE(desktop.messages().empty());
}

struct LayoutCase {
    QSize screen;
    // left, top of fmInputs, cmdRunSm, fmOutpt, fmCalc, Frame3, Frame2, in twips
    int places[6][2];
};

class MainWindowLayout : public MainWindowFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainWindowLayout, BlocksSitWhereTheResolutionSays)
{
    const LayoutCase& c = GetParam();
    desktop.setScreenSize(c.screen);
    frmMain& m = main();
    EXPECT_EQ(m.GetScreenRes(), QStringLiteral("%1x%2").arg(c.screen.width()).arg(c.screen.height()));

    const QWidget* blocks[6] = {m.fmInputs, m.cmdRunSm, m.fmOutpt, m.fmCalc, m.Frame3, m.Frame2};
    const QSize sizes[6] = {{3015, 5175}, {975, 615}, {2895, 5175}, {1815, 1005}, {1815, 1935}, {1815, 1935}};
    for (int i = 0; i < 6; ++i) {
        const QPoint expected(twipsToPixels(c.places[i][0]), twipsToPixels(c.places[i][1]));
        EXPECT_EQ(blocks[i]->pos(), expected) << blocks[i]->objectName().toStdString();
        // The blocks move; nothing changes size.
        EXPECT_EQ(blocks[i]->size(), QSize(twipsToPixels(sizes[i].width()), twipsToPixels(sizes[i].height())));
    }
    // A frame's controls move with it.
    EXPECT_EQ(m.cmdUseID->pos(), QPoint(twipsToPixels(840), twipsToPixels(720)));
}

// 1152x864 and 1280x768 share one row of the table.
const LayoutCase LayoutCases[] = {
    {{1920, 1080}, {{120, 360}, {3240, 2880}, {4320, 360}, {7440, 480}, {7440, 1560}, {7440, 3600}}},
    {{640, 480}, {{120, 360}, {3240, 2880}, {4320, 360}, {7440, 480}, {7440, 1560}, {7440, 3600}}},
    {{1024, 767}, {{120, 360}, {3240, 2880}, {4320, 360}, {7440, 480}, {7440, 1560}, {7440, 3600}}},
    {{800, 600}, {{840, 1440}, {4200, 3800}, {5520, 1440}, {9000, 1500}, {9000, 2620}, {9000, 4680}}},
    {{1024, 768}, {{1400, 2660}, {5500, 5430}, {7500, 2660}, {11500, 2710}, {11500, 3840}, {11500, 5900}}},
    {{1152, 864}, {{2100, 3250}, {6200, 5900}, {8500, 3250}, {12500, 3320}, {12500, 4450}, {12500, 6500}}},
    {{1280, 768}, {{2100, 3250}, {6200, 5900}, {8500, 3250}, {12500, 3320}, {12500, 4450}, {12500, 6500}}},
    {{1280, 1024}, {{3000, 4500}, {7150, 7000}, {9500, 4500}, {13500, 4560}, {13500, 5700}, {13500, 7740}}},
};

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowLayout, ::testing::ValuesIn(LayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "s" + std::to_string(info.param.screen.width()) + "x" +
                                    std::to_string(info.param.screen.height());
                         });

// Maximised; un-maximised, the window takes its design size at the top-left corner. Where no
// window manager carries out the maximised state, the window covers the desktop itself.
TEST_F(MainWindowStart, OpensMaximisedAndRestoresToItsDesignSizeTopLeft)
{
    const QSize design(twipsToPixels(9480), twipsToPixels(5910));
    frmMain& m = main();
    EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(m.pos(), QPoint(0, 0));

    m.show();
    QCoreApplication::processEvents();
    ASSERT_NE(m.size(), design) << "the offscreen platform maximises the window";
    m.fillScreenUnlessMaximised();  // maximised: left as the platform made it
    EXPECT_NE(m.size(), desktop.screenSize());
    m.setWindowState(m.windowState() & ~Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.pos(), QPoint(0, 0));
    EXPECT_EQ(m.size(), design);

    // No window manager: maximised in state, still at the design size.
    m.setWindowState(m.windowState() | Qt::WindowMaximized);
    m.resize(design);
    ASSERT_TRUE(m.windowState() & Qt::WindowMaximized);
    ASSERT_EQ(m.size(), design);
    m.fillScreenUnlessMaximised();
    EXPECT_EQ(m.size(), desktop.screenSize());
    m.hide();
}

}  // namespace
}  // namespace zorv::testing
