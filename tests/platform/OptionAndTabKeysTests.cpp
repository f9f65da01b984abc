// Option groups and tab controls from the keyboard, as on a classic desktop: the arrow keys
// select the option they move to, Tab stops once at a group (on its selected option), a window
// shown again puts the focus on the selected option, and Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn
// and Ctrl+PgUp switch tabs from any control of the window.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "platform/Twips.h"
#include "platform/Window.h"

namespace zorv {
namespace {

void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A box, a frame with three options in a row, and OK, in this tab order.
class OptionWindow : public Window {
public:
    OptionWindow() : Window("frmOptions")
    {
        setFixedTwipsSize(6000, 2400);
        box = new QLineEdit(this);
        box->setObjectName("box");
        setTwipsGeometry(box, 240, 240, 2000, 315);
        auto* frame = new QGroupBox(QStringLiteral("Print"), this);
        setTwipsGeometry(frame, 240, 720, 5400, 855);
        group = new OptionGroup(this);
        int left = 240;
        for (const char* caption : {"Tables", "Diagram", "Both"}) {
            group->addOption("opt", QString::fromLatin1(caption), frame, left, 360, 1500, 255);
            left += 1700;
        }
        group->setHandler([this](int index) { handled.push_back(index); });
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName("ok");
        ok->setAutoDefault(false);
        setTwipsGeometry(ok, 240, 1800, 1095, 375);
        setTabOrder(box, group->option(0));
        setTabOrder(group->option(0), group->option(1));
        setTabOrder(group->option(1), group->option(2));
        setTabOrder(group->option(2), ok);
    }
    OptionGroup* group;
    QLineEdit* box;
    QPushButton* ok;
    std::vector<int> handled;
};

TEST(OptionKeys, TheArrowKeysSelectTheOptionTheyMoveTo)
{
    struct Case {
        const char* what;
        int from;
        Qt::Key key;
        int disabled;  // an option disabled first, or -1
        int hidden;    // an option hidden first, or -1
        int reached;
    };
    const Case cases[] = {
        {"Right", 0, Qt::Key_Right, -1, -1, 1},
        {"Down", 1, Qt::Key_Down, -1, -1, 2},
        {"Left", 2, Qt::Key_Left, -1, -1, 1},
        {"Up", 1, Qt::Key_Up, -1, -1, 0},
        {"Right on the last goes round to the first", 2, Qt::Key_Right, -1, -1, 0},
        {"Left on the first goes round to the last", 0, Qt::Key_Left, -1, -1, 2},
        {"a disabled option is passed over", 0, Qt::Key_Right, 1, -1, 2},
        {"a hidden option is passed over", 2, Qt::Key_Left, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionWindow w;
        showActive(w);
        if (c.disabled >= 0)
            w.group->option(c.disabled)->setEnabled(false);
        if (c.hidden >= 0)
            w.group->option(c.hidden)->hide();
        w.group->select(c.from);
        w.group->option(c.from)->setFocus();
        w.handled.clear();
        QTest::keyClick(w.group->option(c.from), c.key);
        EXPECT_EQ(w.group->selected(), c.reached);
        EXPECT_EQ(QApplication::focusWidget(), w.group->option(c.reached));
        EXPECT_EQ(w.handled, std::vector<int>{c.reached});
    }
}

// The arrow key from an option that has the focus but is not the selected one (the focus put
// there by code) still selects where it goes: what the user sees focused is what Enter uses.
TEST(OptionKeys, AnArrowFromAnUnselectedOptionSelectsWhereItGoes)
{
    OptionWindow w;
    showActive(w);
    w.group->select(0);
    w.group->option(1)->setFocus();
    QTest::keyClick(w.group->option(1), Qt::Key_Right);
    EXPECT_EQ(w.group->selected(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.group->option(2));

    // One option left that can take the focus: the arrows do nothing.
    w.group->option(0)->setEnabled(false);
    w.group->option(1)->setEnabled(false);
    w.handled.clear();
    QTest::keyClick(w.group->option(2), Qt::Key_Right);
    EXPECT_EQ(w.group->selected(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.group->option(2));
    EXPECT_TRUE(w.handled.empty());
}

// Tab and Shift+Tab stop once at the group, on its selected option, also after the selection
// was changed from code while the focus was elsewhere.
TEST(OptionKeys, TabStopsOnceAtTheGroupOnItsSelectedOption)
{
    OptionWindow w;
    showActive(w);
    for (int selected : {2, 0, 1}) {
        SCOPED_TRACE(selected);
        w.group->select(selected);
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.group->option(selected));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.ok);
        QTest::keyClick(w.ok, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.group->option(selected));
    }
}

// Hidden with the focus on an option, and the selection changed from code meanwhile (as a
// dialog's opener chooses the first option at every opening): the next show puts the focus on
// the selected option, and an arrow key goes on from there.
TEST(OptionKeys, AWindowShownAgainPutsTheFocusOnTheSelectedOption)
{
    OptionWindow w;
    showActive(w);
    w.group->option(1)->click();
    w.group->option(1)->setFocus();
    w.hide();
    w.group->select(0);
    showActive(w);
    EXPECT_EQ(w.focusWidget(), w.group->option(0));
    QTest::keyClick(w.group->option(0), Qt::Key_Right);
    EXPECT_EQ(w.group->selected(), 1);
    EXPECT_EQ(w.focusWidget(), w.group->option(1));

    // A control outside the group keeps the focus it had.
    w.box->setFocus();
    w.hide();
    w.group->select(2);
    showActive(w);
    EXPECT_EQ(w.focusWidget(), w.box);
}

// Three tabs, the middle one disabled in some cases, a box on the first and on the last page,
// and OK below the tab control.
class TabWindow : public Window {
public:
    TabWindow() : Window("frmTabs")
    {
        setFixedTwipsSize(7000, 4000);
        tabs = new TabControl("SSTab1", this);
        setTwipsGeometry(tabs, 120, 120, 6600, 3000);
        for (const char* caption : {"First", "Second", "Third"})
            tabs->addTab(QString::fromLatin1(caption));
        firstBox = new QLineEdit;
        firstBox->setObjectName("firstBox");
        tabs->placeOnTab(0, firstBox, 240, 720, 2000, 315);
        lastBox = new QLineEdit;
        lastBox->setObjectName("lastBox");
        tabs->placeOnTab(2, lastBox, 240, 720, 2000, 315);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName("ok");
        ok->setAutoDefault(false);
        setTwipsGeometry(ok, 240, 3360, 1095, 375);
    }
    TabControl* tabs;
    QLineEdit* firstBox;
    QLineEdit* lastBox;
    QPushButton* ok;
};

TEST(TabKeys, CtrlTabAndCtrlPageKeysSwitchTabsFromAnyControlOfTheWindow)
{
    enum Focus { OnOk, OnTabs, OnPage };
    struct Case {
        const char* what;
        int from;
        Focus focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool middleDisabled;
        int reached;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"Ctrl+Tab on OK", 0, OnOk, Qt::Key_Tab, ctrl, false, 1},
        {"Ctrl+Tab in the box of the page", 0, OnPage, Qt::Key_Tab, ctrl, false, 1},
        {"Ctrl+Tab on the tabs", 1, OnTabs, Qt::Key_Tab, ctrl, false, 2},
        {"Ctrl+Tab on the last tab goes round to the first", 2, OnPage, Qt::Key_Tab, ctrl, false, 0},
        {"Ctrl+Shift+Tab", 1, OnOk, Qt::Key_Tab, ctrlShift, false, 0},
        {"Ctrl+Shift+Tab as Backtab", 1, OnOk, Qt::Key_Backtab, ctrlShift, false, 0},
        {"Ctrl+Shift+Tab on the first tab goes round to the last", 0, OnPage, Qt::Key_Backtab, ctrlShift, false, 2},
        {"Ctrl+PgDn", 0, OnOk, Qt::Key_PageDown, ctrl, false, 1},
        {"Ctrl+PgDn on the last tab goes round to the first", 2, OnOk, Qt::Key_PageDown, ctrl, false, 0},
        {"Ctrl+PgUp", 2, OnPage, Qt::Key_PageUp, ctrl, false, 1},
        {"Ctrl+PgUp on the first tab goes round to the last", 0, OnTabs, Qt::Key_PageUp, ctrl, false, 2},
        {"a disabled tab is passed over", 0, OnOk, Qt::Key_Tab, ctrl, true, 2},
        {"a disabled tab is passed over backwards", 2, OnOk, Qt::Key_PageUp, ctrl, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TabWindow w;
        showActive(w);
        w.tabs->tabBar()->setTabEnabled(1, !c.middleDisabled);
        w.tabs->setTab(c.from);
        QWidget* focus = c.focus == OnOk ? static_cast<QWidget*>(w.ok)
                         : c.focus == OnTabs ? static_cast<QWidget*>(w.tabs->tabBar())
                         : c.from == 0 ? static_cast<QWidget*>(w.firstBox) : static_cast<QWidget*>(w.lastBox);
        ASSERT_TRUE(c.focus != OnPage || c.from != 1);
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(w.tabs->tab(), c.reached);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.tabs->page(i)->isVisibleTo(&w), i == c.reached) << "page " << i;
        // The focus stays where it was, unless its page went out of sight: then it is on the tabs.
        EXPECT_EQ(QApplication::focusWidget(), c.focus == OnPage ? w.tabs->tabBar() : focus);
        // The box did not take the key.
        EXPECT_EQ(w.firstBox->text(), "");
        EXPECT_EQ(w.lastBox->text(), "");
    }
}

TEST(TabKeys, OtherKeysAndOtherWindowsLeaveTheTabsAlone)
{
    TabWindow w;
    TabWindow other;
    other.show();
    showActive(w);
    w.ok->setFocus();
    // Tab alone moves the focus; Ctrl+Alt and Ctrl+Shift with the page keys are no tab keys.
    QTest::keyClick(w.ok, Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(w.ok, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.ok, Qt::Key_Tab);
    EXPECT_EQ(w.tabs->tab(), 0);
    EXPECT_NE(QApplication::focusWidget(), w.ok);
    // A key in one window switches only that window's tabs.
    w.ok->setFocus();
    QTest::keyClick(w.ok, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.tabs->tab(), 1);
    EXPECT_EQ(other.tabs->tab(), 0);
}

}  // namespace
}  // namespace zorv
