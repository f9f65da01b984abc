// The main window's workflow driven through its buttons: the identifier and dosage steps,
// Compute with good and failing inputs, reopening a step after Compute, New Simulation, Quit,
// the title bar's close and the program tools.

#include <QLineEdit>
#include <cstring>
#include <gtest/gtest.h>

#include "app/MainWindowTestSupport.h"
#include "core/DialogTestSupport.h"
#include "chemical/frmChemProp.h"
#include "core/model/CalcModel.h"
#include "core/frmConc.h"
#include "core/frmSimID.h"
#include "environment/frmEnvProp.h"

namespace zorv::testing {
namespace {

class MainWindowWorkflow : public MainWindowFixture {
protected:
    // Accepts every step through the fixture, which sets the main window and state directly, then
    // runs Compute. The assertion makes sure the realistic inputs really produced results before a
    // test builds on them.
    void compute()
    {
        acceptAllSteps();
        main().cmdRunSm->click();
        ASSERT_TRUE(desktop.messages().empty());
    }
};

TEST_F(MainWindowWorkflow, IdentifierAcceptedWithEmptyTextsEnablesTheChemicalStep)
{
    frmMain& m = main();
    // Each onShow handler runs when the named dialog is shown. This one checks that a first
    // opening has empty boxes, then presses OK.
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        EXPECT_EQ(dialog.txtUseNm->text(), "");
        EXPECT_EQ(dialog.txtComments->text(), "");
        dialog.cmdUseOK->click();
    });
    m.cmdUseID->click();

    // shown() lists every window shown so far, so this proves the identifier dialog was the only
    // one opened.
    EXPECT_EQ(desktop.shown(), QStringList{"frmSimID"});
    EXPECT_EQ(prog.st.SimID, "");
    EXPECT_EQ(prog.st.SimComments, "");
    EXPECT_TRUE(ownEnabled(m.cmdChemP));
    EXPECT_FALSE(ownEnabled(m.cmdEnvP));
    EXPECT_TRUE(m.Image1->isHidden());
    EXPECT_FALSE(m.Image6->isHidden());
    // Accepting a step moves the focus to the next step's button.
    EXPECT_EQ(m.focusWidget(), m.cmdChemP);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    // The dialog is hidden, not destroyed.
    EXPECT_TRUE(prog.forms.frmSimID.exists());
}

TEST_F(MainWindowWorkflow, IdentifierDialogOpensWithTheAcceptedTexts)
{
    frmMain& m = main();
    // Three handlers are registered for the same dialog. The three clicks below expect them to be
    // used in order, one for each showing.
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        // The padding spaces are kept on purpose. The check after the first click shows the
        // accepted text reaches the state untrimmed.
        dialog.txtUseNm->setText(" Run 7 ");
        dialog.txtComments->setText("loam, spring");
        dialog.cmdUseOK->click();
    });
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        EXPECT_EQ(dialog.txtUseNm->text(), " Run 7 ");
        EXPECT_EQ(dialog.txtComments->text(), "loam, spring");
        dialog.cmdUseOK->click();
    });
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        EXPECT_EQ(dialog.txtUseNm->text(), "from the print dialog");
        EXPECT_EQ(dialog.txtComments->text(), "loam, spring");
        dialog.txtUseNm->setText("typed last");
        dialog.cmdUseOK->click();
    });
    m.cmdUseID->click();
    EXPECT_EQ(prog.st.SimID, " Run 7 ");
    EXPECT_EQ(prog.st.SimComments, "loam, spring");
    // The second handler presses OK without typing, so the identifier stays as it was.
    m.cmdUseID->click();
    EXPECT_EQ(prog.st.SimID, " Run 7 ");

    // The boxes are refilled from the state at each opening, not kept from the last one.
    prog.st.SimID = "from the print dialog";
    m.cmdUseID->click();
    EXPECT_EQ(prog.st.SimID, "typed last");
}

TEST_F(MainWindowWorkflow, DosageAcceptedEnablesCompute)
{
    acceptFirstThreeSteps();
    frmMain& m = main();
    desktop.onShow("frmConc", [](Window& w) {
        auto& dialog = static_cast<frmConc&>(w);
        // The dosage box opens at its design value of 1.
        EXPECT_EQ(dialog.Text4->text(), "1");
        dialog.Text4->setText("2.5");
        dialog.cmdEmOK->click();
    });
    m.cmdEmis->click();

    // The dosage is a float, so it is compared with a tolerance rather than exactly.
    EXPECT_FLOAT_EQ(prog.st.Dosage, 2.5f);
    EXPECT_FALSE(m.Image4->isHidden());
    EXPECT_TRUE(ownEnabled(m.cmdRunSm));
    EXPECT_EQ(m.focusWidget(), m.cmdRunSm);
    // Enabling Compute does not yet enable the outputs or the simulation tools.
    expectOutputsAndTools(false);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

TEST_F(MainWindowWorkflow, ComputeFillsTheResultsAndEnablesOutputsAndTools)
{
    acceptAllSteps();
    frmMain& m = main();
    m.cmdRunSm->click();

    EXPECT_TRUE(desktop.messages().empty());
    expectOutputsAndTools(true);
    EXPECT_EQ(m.focusWidget(), m.cmdChemParm);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);

    // A fresh state with the same inputs is run through the model directly. An empty optional from
    // CalcModel means success. Identical inputs through the same calculation must give
    // bit-identical results, so exact equality is used.
    SimulationState expected;
    setRealisticInputs(expected);
    ASSERT_FALSE(CalcModel(expected).has_value());
    EXPECT_GT(prog.st.Fugacity, 0);
    EXPECT_EQ(prog.st.Fugacity, expected.Fugacity);
    EXPECT_EQ(prog.st.TauTotalDays, expected.TauTotalDays);
}

TEST_F(MainWindowWorkflow, FailingComputeTellsWhyAndKeepsTheLastGoodResults)
{
    compute();
    frmMain& m = main();
    // A full copy of the state after a good run, kept to compare against after the failing one.
    SimulationState good = prog.st;
    // A molar mass of zero leaves the model a zero divisor.
    prog.st.MolarMass = 0;
    // The model is run on a copy so the expected failure text can be obtained without touching
    // prog.st.
    SimulationState failing = prog.st;
    const std::optional<CalcFailure> failure = CalcModel(failing);
    ASSERT_TRUE(failure.has_value());

    m.cmdRunSm->click();

    ASSERT_EQ(desktop.messages().size(), 1u);
    const MessageRecord& msg = desktop.messages()[0];
    EXPECT_EQ(msg.title, "Calculation Failed");
    EXPECT_EQ(msg.style, StyleWarn);
    // The warning's text is the model's own failure message, passed through unchanged.
    EXPECT_EQ(msg.prompt, QString::fromStdString(failure->message()));
    // A failed run leaves the outputs and tools disabled, but Compute stays enabled and focused so
    // the user can try again.
    expectOutputsAndTools(false);
    EXPECT_TRUE(ownEnabled(m.cmdRunSm));
    EXPECT_EQ(m.focusWidget(), m.cmdRunSm);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);

    // Every number but the changed input is the last good run's.
    good.MolarMass = 0;
    // Only the SimulationValues part of each state is compared, byte for byte. Apart from the
    // molar mass set by hand, it must match the good run, so a failing Compute must leave no
    // partial results in prog.st.
    EXPECT_EQ(std::memcmp(static_cast<const SimulationValues*>(&good), static_cast<const SimulationValues*>(&prog.st),
                          sizeof(SimulationValues)),
              0);
}

// The pointer changes of each handler, in order, including those of a dialog's load step when
// the handler builds it: the identifier dialog is built before the normal pointer, the dosage
// dialog by its modal show after it.
TEST_F(MainWindowWorkflow, PointerChangesOfTheSteps)
{
    using enum Pointer;
    frmMain& m = main();
    // One identifier handler and two dosage handlers: the first dosage opening presses OK, the
    // reopening presses Cancel.
    desktop.onShow("frmSimID", [](Window& w) { static_cast<frmSimID&>(w).cmdUseOK->click(); });
    desktop.onShow("frmConc", [](Window& w) { static_cast<frmConc&>(w).cmdEmOK->click(); });
    desktop.onShow("frmConc", [](Window& w) { static_cast<frmConc&>(w).cmdCanc->click(); });
    struct Case {
        const char* step;
        std::function<void()> action;
        std::vector<Pointer> pointers;
    };
    // Each case lists only the pointer changes caused by its own action. A New Simulation answered
    // Cancel changes the pointer not at all.
    const Case cases[] = {
        {"identifier, first opening", [&] { m.cmdUseID->click(); }, {Busy, Busy, Normal, Normal}},
        {"dosage, first opening",
         [&] {
             // The chemical and environment steps are accepted directly, so the dosage dialog is
             // the first built here.
             acceptFirstThreeSteps();
             m.cmdEmis->click();
         },
         {Busy, Normal, Busy, Normal}},
        {"dosage, reopened", [&] { m.cmdEmis->click(); }, {Busy, Normal}},
        {"Compute",
         [&] {
             // The state gets the inputs Compute needs. The dosage accepted above is overwritten,
             // which does not matter for the pointer.
             setRealisticInputs(prog.st);
             m.cmdRunSm->click();
         },
         {Busy, Normal}},
        {"New Simulation, Cancel",
         [&] {
             desktop.answerNext(AnswerCancel);
             m.cmdNewSm->click();
         },
         {}},
        {"New Simulation, OK",
         [&] {
             desktop.answerNext(AnswerOK);
             m.cmdNewSm->click();
         },
         {Busy, Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The history length before the action lets the slice below hold just this action's
        // changes.
        const std::size_t before = desktop.pointerHistory().size();
        c.action();
        const std::vector<Pointer> seen(desktop.pointerHistory().begin() + static_cast<std::ptrdiff_t>(before),
                                        desktop.pointerHistory().end());
        EXPECT_EQ(seen, c.pointers);
    }
    // Compute and New Simulation open no windows. Their questions and warnings are recorded as
    // messages, not in shown().
    EXPECT_EQ(desktop.shown(), (QStringList{"frmSimID", "frmConc", "frmConc"}));
}

TEST_F(MainWindowWorkflow, ReopeningAStepAfterComputeDisablesOutputsAndToolsOnly)
{
    struct Case {
        const char* button;
        const char* dialog;
        std::function<void(Window&)> driver;
    };
    const Case cases[] = {
        {"cmdUseID", "frmSimID", [](Window& w) { static_cast<frmSimID&>(w).cmdUseOK->click(); }},
        {"cmdEmis", "frmConc", [](Window& w) { static_cast<frmConc&>(w).cmdCanc->click(); }},
        {"cmdEmis", "frmConc", [](Window& w) { static_cast<frmConc&>(w).cmdEmOK->click(); }},
        {"cmdChemP", "frmChemProp", [](Window& w) { static_cast<frmChemProp&>(w).cdmCPCanc->click(); }},
        {"cmdEnvP", "frmEnvProp", [](Window& w) { static_cast<frmEnvProp&>(w).cmdEnvParmCanc->click(); }},
    };
    // The first Compute is checked by the helper. Each loop pass runs Compute again, because the
    // previous pass disabled the outputs.
    compute();
    frmMain& m = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        m.cmdRunSm->click();
        expectOutputsAndTools(true);
        desktop.onShow(c.dialog, c.driver);
        // Buttons are found by object name. Both Cancel and OK count as reopening a step.
        m.findChild<QPushButton*>(c.button)->click();

        expectOutputsAndTools(false);
        // Only the outputs and tools are disabled: every step, Compute included, stays enabled.
        for (QWidget* step : {m.cmdUseID, m.cmdChemP, m.cmdEnvP, m.cmdEmis, m.cmdRunSm})
            EXPECT_TRUE(ownEnabled(step)) << step->objectName().toStdString();
        // Image1 is left out; it was hidden when the identifier was first accepted.
        for (QLabel* icon : {m.Image6, m.Image2, m.Image3, m.Image4})
            EXPECT_FALSE(icon->isHidden()) << icon->objectName().toStdString();
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    }
    // The only messages: this program folder holds neither database, which the chemical and the
    // environment dialog each say once, when they are built.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].title, "Database Not Read");
    EXPECT_TRUE(desktop.messages()[0].prompt.contains("chemical database"));
    EXPECT_EQ(desktop.messages()[1].title, "Database Not Read");
    EXPECT_TRUE(desktop.messages()[1].prompt.contains("environmental database"));
}

TEST_F(MainWindowWorkflow, NewSimulationAnsweredOkReturnsToTheStartState)
{
    frmMain& m = main();
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        dialog.txtUseNm->setText("first run");
        dialog.txtComments->setText("notes");
        dialog.cmdUseOK->click();
    });
    m.cmdUseID->click();
    acceptFirstThreeSteps();
    desktop.onShow("frmConc", [](Window& w) {
        auto& dialog = static_cast<frmConc&>(w);
        dialog.Text4->setText("4");
        dialog.cmdEmOK->click();
    });
    m.cmdEmis->click();
    // The realistic inputs set the dosage to 1.5, so the next line restores the 4 typed in the
    // dialog.
    setRealisticInputs(prog.st);
    prog.st.Dosage = 4;
    m.cmdRunSm->click();
    // The result and a save count of 3 are kept to show that New Simulation clears neither.
    const float fugacity = prog.st.Fugacity;
    prog.st.SaveCount = 3;

    desktop.answerNext(AnswerOK);
    m.cmdNewSm->click();

    ASSERT_EQ(desktop.messages().size(), 1u);
    const MessageRecord& msg = desktop.messages()[0];
    EXPECT_EQ(msg.title, " New Simulation ");
    EXPECT_EQ(msg.style, StyleQuery);
    EXPECT_EQ(msg.prompt,
              "\"New Simulation\" results in all program \r\nforms resetting to their defaults values\r\n"
              "in order to begin a New Simulation\r\nSelect \"OK\" to Proceed.");
    // The answer is stored as text: "1" for OK here, "2" for Cancel in the next test.
    EXPECT_EQ(prog.st.MsgAnswer, "1");

    EXPECT_TRUE(ownEnabled(m.cmdUseID));
    for (QWidget* w : {m.cmdChemP, m.cmdEnvP, m.cmdEmis, m.cmdRunSm})
        EXPECT_FALSE(ownEnabled(w)) << w->objectName().toStdString();
    expectOutputsAndTools(false);
    EXPECT_FALSE(m.Image1->isHidden());
    for (QLabel* icon : {m.Image6, m.Image2, m.Image3, m.Image4})
        EXPECT_TRUE(icon->isHidden()) << icon->objectName().toStdString();
    // After the reset the focus is back on the first step.
    EXPECT_EQ(m.focusWidget(), m.cmdUseID);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_EQ(prog.st.SimID, "");
    EXPECT_EQ(prog.st.SimComments, "");

    // The dialogs that existed are destroyed; none of the others is built.
    EXPECT_FALSE(prog.forms.frmSimID.exists());
    EXPECT_FALSE(prog.forms.frmConc.exists());
    for (bool built : {prog.forms.frmChemProp.exists(), prog.forms.frmEnvProp.exists(),
                       prog.forms.frmChemParm.exists(), prog.forms.frmEnvParm.exists(),
                       prog.forms.frmResults.exists(), prog.forms.frmDiagram.exists(), prog.forms.frmPrint.exists()})
        EXPECT_FALSE(built);

    // Values and results stay until overwritten; the file counter runs on.
    EXPECT_FLOAT_EQ(prog.st.Dosage, 4);
    EXPECT_EQ(prog.st.Fugacity, fugacity);
    EXPECT_EQ(prog.st.SaveCount, 3);

    // The dialogs are built afresh: an empty identifier and the design dosage.
    flushDeletes();
    desktop.onShow("frmSimID", [](Window& w) {
        auto& dialog = static_cast<frmSimID&>(w);
        EXPECT_EQ(dialog.txtUseNm->text(), "");
        EXPECT_EQ(dialog.txtComments->text(), "");
        dialog.cmdUseOK->click();
    });
    m.cmdUseID->click();
    acceptFirstThreeSteps();
    desktop.onShow("frmConc", [](Window& w) {
        auto& dialog = static_cast<frmConc&>(w);
        EXPECT_EQ(dialog.Text4->text(), "1");
        dialog.cmdCanc->click();
    });
    m.cmdEmis->click();
}

TEST_F(MainWindowWorkflow, NewSimulationAnsweredCancelOnlyMovesTheFocus)
{
    compute();
    frmMain& m = main();
    prog.st.SimID = "kept";
    // The identifier dialog is built first, to show that Cancel does not destroy it.
    prog.forms.frmSimID.get();

    desktop.answerNext(AnswerCancel);
    m.cmdNewSm->click();

    EXPECT_EQ(prog.st.MsgAnswer, "2");
    // Cancel moves the focus to Print Simulation and leaves every control and picture as Compute
    // left it.
    EXPECT_EQ(m.focusWidget(), m.cmdPrint);
    expectOutputsAndTools(true);
    EXPECT_TRUE(ownEnabled(m.cmdRunSm));
    EXPECT_TRUE(m.Image1->isHidden());
    EXPECT_FALSE(m.Image4->isHidden());
    EXPECT_EQ(prog.st.SimID, "kept");
    EXPECT_TRUE(prog.forms.frmSimID.exists());
}

TEST_F(MainWindowWorkflow, QuitAsksAndEndsOnlyOnOk)
{
    struct Case {
        int answer;
        int quits;
        const char* msgAnswer;
    };
    // Cancel comes first so the program has not already ended when the OK case runs. The same
    // window and message log serve both passes.
    for (const Case c : {Case{AnswerCancel, 0, "2"}, Case{AnswerOK, 1, "1"}}) {
        desktop.answerNext(c.answer);
        main().cmdQuit->click();
        EXPECT_EQ(desktop.quitCount(), c.quits);
        EXPECT_EQ(prog.st.MsgAnswer, c.msgAnswer);
        // back() is this pass's question; the first pass leaves one message behind it.
        const MessageRecord& msg = desktop.messages().back();
        EXPECT_EQ(msg.title, "Program Exit");
        EXPECT_EQ(msg.prompt, " Do you wish to exit the Zorv program? ");
        EXPECT_EQ(msg.style, StyleQuery);
    }
}

TEST_F(MainWindowWorkflow, TitleBarCloseEndsTheProgramWithoutAsking)
{
    frmMain& m = main();
    m.show();
    m.close();
    // Closing from the title bar counts one quit and asks nothing, unlike the Quit button.
    EXPECT_EQ(desktop.quitCount(), 1);
    EXPECT_TRUE(desktop.messages().empty());
    // Escape does nothing in the main window.
    pressKey(m.cmdUseID, Qt::Key_Escape);
    EXPECT_EQ(desktop.quitCount(), 1);
    // Escape neither quits nor hides the window.
    EXPECT_FALSE(m.isHidden());
}

TEST_F(MainWindowWorkflow, ProgramToolsOpenTheirWindows)
{
    frmMain& m = main();
    std::string keyWhileShown;
    // The help key is read while the help window is shown, so it is the one Help set. The handler
    // then hides the window.
    desktop.onShow("frmHelpLarge", [&](Window& w) {
        keyWhileShown = prog.st.HelpKey;
        w.hide();
    });
    m.cmdHelp->click();
    EXPECT_EQ(keyWhileShown, "MAIN");
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);

    desktop.onShow("frmAbout", [](Window& w) { w.hide(); });
    m.cmdAbout->click();
    desktop.onShow("frmCalcs", [](Window& w) { w.hide(); });
    m.cmdCalcs->click();

    // Each program tool opens exactly its own window, in click order, with no message.
    EXPECT_EQ(desktop.shown(), (QStringList{"frmHelpLarge", "frmAbout", "frmCalcs"}));
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_TRUE(desktop.messages().empty());
}

}  // namespace
}  // namespace zorv::testing
