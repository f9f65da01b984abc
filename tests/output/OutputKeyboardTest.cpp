// The output windows from the keyboard: no access key types into a box; the print choice and
// the results' unit switch select with the arrow keys, and the print dialog opened again puts
// the focus on the chosen option; the tabs of the results and the environmental parameters
// switch with Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp from any control.

#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "output/frmChemParm.h"
#include "output/frmEnvParm.h"
#include "output/frmPrint.h"
#include "output/frmResults.h"
#include "platform/Grid.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "support/AccessKeyTable.h"

namespace zorv::testing {
namespace {

void activate(QWidget& w)
{
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class OutputKeys : public DiagramFixture {
protected:
    // Presses a main-window button with a driver for the window it shows.
    template <class W>
    void open(QPushButton* opener, const char* name, std::function<void(W&)> drive)
    {
        bool ran = false;
        desktop.onShow(QString::fromLatin1(name), [&](Window& w) {
            ran = true;
            activate(w);
            drive(static_cast<W&>(w));
            if (!w.isHidden())
                w.hide();
        });
        opener->click();
        flushDeletes();
        EXPECT_TRUE(ran) << name;
    }
};

TEST_F(OutputKeys, NoAccessKeyOfAnOutputWindowTypesIntoABox)
{
    struct Case {
        const char* window;
        std::function<QWidget&()> build;
    };
    const Case cases[] = {
        {"frmPrint", [this]() -> QWidget& { return prog.forms.frmPrint.get(); }},
        {"frmResults", [this]() -> QWidget& { return prog.forms.frmResults.get(); }},
        {"frmChemParm", [this]() -> QWidget& { return prog.forms.frmChemParm.get(); }},
        {"frmEnvParm", [this]() -> QWidget& { return prog.forms.frmEnvParm.get(); }},
        {"frmDiagram", [this]() -> QWidget& { return diagram(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget& w = c.build();
        ASSERT_EQ(w.objectName(), c.window);
        EXPECT_GT(ExpectAccessKeysNeverType(w), 2);
    }
}

// Print once with "Diagram" (clicked, then Enter), open the dialog again: the focus is on
// "Tables", the option every opening chooses; Right selects "Diagram", and Enter prints it.
TEST_F(OutputKeys, ThePrintDialogOpenedAgainFocusesTheChosenOptionAndRightSelectsTheNext)
{
    RecordingPrinter& printer = desktop.recordingPrinter();
    frmMain& m = main();
    open<frmPrint>(m.cmdPrint, "frmPrint", [](frmPrint& d) {
        QTest::mouseClick(d.OptPrint[1], Qt::LeftButton);
        ASSERT_EQ(d.chosenOption(), 1);
        ASSERT_EQ(QApplication::focusWidget(), d.OptPrint[1]);
        QTest::keyClick(d.OptPrint[1], Qt::Key_Return);
        EXPECT_TRUE(d.isHidden()) << "Enter did not print";
    });
    ASSERT_EQ(printer.jobs().size(), 1u);
    ASSERT_EQ(printer.lastJob().pages.size(), 1u);
    EXPECT_TRUE(printer.lastJob().pages[0].text().contains("Simulation ID:"));

    open<frmPrint>(m.cmdPrint, "frmPrint", [](frmPrint& d) {
        EXPECT_EQ(d.chosenOption(), 0);
        EXPECT_EQ(d.focusWidget(), d.OptPrint[0]);
        QTest::keyClick(d.focusWidget(), Qt::Key_Right);
        EXPECT_EQ(d.chosenOption(), 1);
        EXPECT_EQ(d.focusWidget(), d.OptPrint[1]);
        // Right on the last option goes round to the first, and Left back to the last.
        QTest::keyClick(d.focusWidget(), Qt::Key_Right);
        QTest::keyClick(d.focusWidget(), Qt::Key_Right);
        EXPECT_EQ(d.chosenOption(), 0);
        QTest::keyClick(d.focusWidget(), Qt::Key_Left);
        EXPECT_EQ(d.chosenOption(), 2);
        QTest::keyClick(d.focusWidget(), Qt::Key_Up);
        EXPECT_EQ(d.chosenOption(), 1);
        // Tab leaves the group at once and Shift+Tab comes back to the chosen option.
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.Command1);
        QTest::keyClick(d.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(d.focusWidget(), d.OptPrint[1]);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d.isHidden()) << "Enter did not print";
    });
    ASSERT_EQ(printer.jobs().size(), 2u);
    ASSERT_EQ(printer.lastJob().pages.size(), 1u) << "not the diagram alone";
    EXPECT_TRUE(printer.lastJob().pages[0].text().contains("Simulation ID:"));
}

// The unit switch on the tab "Concentration": the arrow keys select, and the table follows.
TEST_F(OutputKeys, TheArrowKeysSwitchTheResultsUnits)
{
    open<frmResults>(main().cmdResults, "frmResults", [](frmResults& w) {
        w.SSTab1->setTab(frmResults::TabConcentration);
        QRadioButton* mol = w.optUnitConcAmt->option(0);
        QRadioButton* gram = w.optUnitConcAmt->option(1);
        mol->setFocus();
        const struct {
            Qt::Key key;
            QRadioButton* reached;
            const char* unit;
        } steps[] = {
            {Qt::Key_Down, gram, "g"}, {Qt::Key_Down, mol, "mol"}, {Qt::Key_Up, gram, "g"},
            {Qt::Key_Left, mol, "mol"}, {Qt::Key_Right, gram, "g"},
        };
        for (const auto& s : steps) {
            QTest::keyClick(w.focusWidget(), s.key);
            EXPECT_EQ(w.focusWidget(), s.reached);
            EXPECT_TRUE(s.reached->isChecked());
            EXPECT_EQ(w.Grid4->cellText(1, 2), s.unit);
        }
        // One Tab stop for the switch, on the chosen unit.
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.cmdEP_OK);
        QTest::keyClick(w.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(w.focusWidget(), gram);
        w.cmdEP_OK->click();
    });
}

// Each key pressed in turn from OK (and, for the results, from the unit switch, whose page
// goes out of sight), through all the tabs and round.
TEST_F(OutputKeys, CtrlTabAndCtrlPageKeysSwitchTheTabsOfBothWindows)
{
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Key keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    auto run = [&](Window& w, TabControl& tabs, QWidget* ok) {
        const int n = tabs.tabCount();
        for (const Key& k : keys) {
            SCOPED_TRACE(k.what);
            tabs.setTab(0);
            ok->setFocus();
            int expected = 0;
            for (int press = 0; press < n + 1; ++press) {
                QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
                expected = ((expected + k.step) % n + n) % n;
                EXPECT_EQ(tabs.tab(), expected) << "press " << press + 1;
                EXPECT_EQ(QApplication::focusWidget(), ok);
            }
        }
        EXPECT_FALSE(w.isHidden());
    };
    open<frmResults>(main().cmdResults, "frmResults", [&](frmResults& w) {
        run(w, *w.SSTab1, w.cmdEP_OK);
        // From the unit switch: its tab goes, the focus moves to the tabs.
        w.SSTab1->setTab(frmResults::TabConcentration);
        w.optUnitConcAmt->option(0)->setFocus();
        QTest::keyClick(w.optUnitConcAmt->option(0), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(w.SSTab1->tab(), frmResults::TabTransfer);
        EXPECT_EQ(QApplication::focusWidget(), w.SSTab1->tabBar());
        EXPECT_EQ(w.optUnitConcAmt->selected(), 0);
        w.cmdEP_OK->click();
    });
    open<frmEnvParm>(main().cmdEnvParm, "frmEnvParm", [&](frmEnvParm& w) {
        run(w, *w.SSTab1, w.cmdEP_OK);
        w.cmdEP_OK->click();
    });
}

}  // namespace
}  // namespace zorv::testing
