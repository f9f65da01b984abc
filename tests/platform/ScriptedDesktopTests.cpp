// The scripted desktop that the dialog tests drive windows with.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Window.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedDesktop.h"

namespace zorv {
namespace {

// A dialog with a Help button that opens a viewer modally, as the program's dialogs do.
class Dialog : public Window {
public:
    Dialog(ScriptedDesktop& d, Window& viewer) : Window("frmDialog"), desktop(d), viewer(viewer) {}
    void cmdHelp_Click() { desktop.showModal(viewer); }
    void cmdOK_Click() { hide(); }
    ScriptedDesktop& desktop;
    Window& viewer;
};

TEST(ScriptedDesktop, NestedModalShowsRunTheirDriversInOrder)
{
    ScriptedDesktop desktop;
    Window viewer("frmHelpLarge");
    Dialog dialog(desktop, viewer);
    QStringList steps;
    desktop.onShow("frmDialog", [&](Window& w) {
        EXPECT_EQ(&w, &dialog);
        EXPECT_FALSE(w.isHidden());
        steps += "dialog shown";
        dialog.cmdHelp_Click();
        steps += "help closed";
        EXPECT_FALSE(w.isHidden()) << "the viewer's close must not hide its opener";
        dialog.cmdOK_Click();
    });
    desktop.onShow("frmHelpLarge", [&](Window& w) {
        EXPECT_FALSE(w.isHidden());
        EXPECT_FALSE(dialog.isHidden());
        steps += "help shown";
        w.hide();
    });
    desktop.onShow("frmDialog", [&](Window& w) {
        steps += "dialog again";
        w.hide();
    });

    desktop.showModal(dialog);
    desktop.showModal(dialog);
    EXPECT_EQ(steps, (QStringList{"dialog shown", "help shown", "help closed", "dialog again"}));
    EXPECT_EQ(desktop.shown(), (QStringList{"frmDialog", "frmHelpLarge", "frmDialog"}));
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(desktop.pendingDrivers(), 0);
}

TEST(ScriptedDesktop, AWindowLeftShownOrWithoutADriverFailsTheTestAndIsHidden)
{
    ScriptedDesktop desktop;
    Window window("frmConc");
    desktop.onShow("frmConc", [](Window&) {});
    EXPECT_NONFATAL_FAILURE(desktop.showModal(window), "still shown after its driver");
    EXPECT_TRUE(window.isHidden());
    EXPECT_NONFATAL_FAILURE(desktop.showModal(window), "no driver for the modal window frmConc");
    EXPECT_TRUE(window.isHidden());
}

TEST(ScriptedDesktop, MessageBoxesAreRecordedExactlyAndAnsweredFromTheQueue)
{
    ScriptedDesktop desktop;
    desktop.answerNext(AnswerCancel);
    desktop.answerNext(AnswerOK);
    EXPECT_EQ(desktop.messageBox(" Do you wish to exit? ", StyleQuery, "Program Exit"), AnswerCancel);
    EXPECT_EQ(desktop.messageBox("a\n\rb", StyleWarn, " Title "), AnswerOK);
    EXPECT_EQ(desktop.messageBox("unqueued warning", StyleWarn, "T"), AnswerOK);
    ASSERT_EQ(desktop.messages().size(), 3u);
    EXPECT_EQ(desktop.messages()[0].prompt, " Do you wish to exit? ");
    EXPECT_EQ(desktop.messages()[0].style, StyleQuery);
    EXPECT_EQ(desktop.messages()[0].answer, AnswerCancel);
    EXPECT_EQ(desktop.messages()[1].prompt, "a\n\rb");
    EXPECT_EQ(desktop.messages()[1].title, " Title ");
    EXPECT_EQ(desktop.prompts(), (QStringList{" Do you wish to exit? ", "a\n\rb", "unqueued warning"}));
}

TEST(ScriptedDesktop, AnUnansweredQuestionOrAnImpossibleAnswerIsATestFailure)
{
    ScriptedDesktop desktop;
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = desktop.messageBox("Proceed?", StyleQuery, "New"), "Proceed?");
    EXPECT_EQ(answer, AnswerCancel);

    desktop.answerNext(AnswerCancel);
    EXPECT_NONFATAL_FAILURE(answer = desktop.messageBox("Only OK", StyleWarn, "T"), "has only OK");
    EXPECT_EQ(answer, AnswerOK);

    EXPECT_NONFATAL_FAILURE(desktop.saveFileName(SaveAsRequest{}), "Save As");
}

TEST(ScriptedDesktop, SaveAsClockScreenPointerAndQuit)
{
    ScriptedDesktop desktop;
    SaveAsRequest request;
    request.fileName = "Sim1.csv";
    desktop.answerSaveAs(QString("/tmp/out.csv"));
    desktop.answerSaveAs(std::nullopt);
    EXPECT_EQ(desktop.saveFileName(request), std::optional<QString>("/tmp/out.csv"));
    EXPECT_EQ(desktop.saveFileName(request), std::nullopt);
    ASSERT_EQ(desktop.saveAsRequests().size(), 2u);
    EXPECT_EQ(desktop.saveAsRequests()[0].fileName, "Sim1.csv");

    EXPECT_EQ(desktop.screenSize(), QSize(1920, 1080));
    desktop.setScreenSize({1024, 768});
    EXPECT_EQ(desktop.screenSize(), QSize(1024, 768));
    const QDateTime t(QDate(2001, 2, 3), QTime(4, 5, 6));
    desktop.setNow(t);
    EXPECT_EQ(desktop.now(), t);

    desktop.setPointer(Pointer::Busy);
    desktop.setPointer(Pointer::Busy);
    desktop.setPointer(Pointer::Normal);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_EQ(desktop.pointerHistory(), (std::vector<Pointer>{Pointer::Busy, Pointer::Busy, Pointer::Normal}));

    EXPECT_EQ(&desktop.printer(), &desktop.recordingPrinter());
    desktop.quit();
    EXPECT_EQ(desktop.quitCount(), 1);
}

using ProgramFixtureTest = ProgramFixture;

TEST_F(ProgramFixtureTest, ProgramRunsOverTheScriptedDesktopInATemporaryFolder)
{
    EXPECT_EQ(&prog.desktop, &desktop);
    EXPECT_EQ(prog.programFolder, folder.path());
    const QString written = writeRuntimeFile("Images/Check.ico", "icon");
    EXPECT_EQ(prog.runtimeFile("\\Images\\check.ico"), written);

    desktop.answerNext(AnswerCancel);
    EXPECT_EQ(prog.msgBox(" Do you wish to exit the Zorv program? ", "33", "Program Exit"), AnswerCancel);
    EXPECT_EQ(prog.st.MsgAnswer, "2");
    EXPECT_EQ(prog.msgBox("Incomplete", "48", "Incomplete Field"), AnswerOK);
    EXPECT_EQ(prog.st.MsgAnswer, "1");
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].style, StyleQuery);
    EXPECT_EQ(desktop.messages()[1].style, StyleWarn);
}

TEST_F(ProgramFixtureTest, FlushDeletesRemovesDestroyedWindows)
{
    QPointer<Window> w = new Window("frmGone");
    w->deleteLater();
    EXPECT_FALSE(w.isNull());
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace zorv
