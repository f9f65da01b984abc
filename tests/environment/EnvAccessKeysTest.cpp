// The environment windows' access keys never type: the stock record's disabled Save and
// Delete, and every letter of every environment window against every box of it. A key held down
// presses a button once: held on Delete, it deletes nothing without a confirmation.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "environment/frmDbOpEnv.h"
#include "environment/frmEnvDBMessage.h"
#include "environment/frmNewEnv.h"
#include "support/AccessKeyTable.h"
#include "support/HeldKeys.h"

namespace zorv::test {
namespace {

class EnvAccessKeys : public EnvironmentProgram {
public:
    void SetUp() override
    {
        EnvironmentProgram::SetUp();
        makeDatabase();
    }
};

// The stock record shows Save and Delete disabled. A name typed into the name box stays as
// typed when Alt+S or Alt+D follows: nothing is pressed and nothing is typed.
TEST_F(EnvAccessKeys, OnTheStockRecordAltSAndAltDNeitherTypeNorPress)
{
    frmEnvProp& e = env();
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    ASSERT_FALSE(e.cmdSave->isEnabled());
    ASSERT_FALSE(e.cmdDelete->isEnabled());
    QLineEdit* name = e.cboEnvName->lineEdit();
    e.cboEnvName->setFocus();
    name->clear();
    QTest::keyClicks(name, "Temp X");
    ASSERT_EQ(e.cboEnvName->currentText(), "Temp X");
    const std::vector<std::string> boxes = boxTexts();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_D}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(e.cboEnvName->currentText(), "Temp X");
        EXPECT_EQ(QApplication::focusWidget(), e.cboEnvName);
    }
    EXPECT_EQ(boxTexts(), boxes);
    EXPECT_TRUE(desktop.shown().isEmpty());
    EXPECT_TRUE(desktop.messages().empty());
    e.hide();
}

TEST_F(EnvAccessKeys, NoAccessKeyOfAnEnvironmentWindowTypesIntoABox)
{
    struct Case {
        const char* window;
        const char* mode;  // DbOpMode when the window is built
        std::function<QWidget&()> build;
    };
    const Case cases[] = {
        // A stored record other than the stock one, so that leaving the name box keeps Save on.
        {"frmEnvProp", "",
         [this]() -> QWidget& {
             pick(1);
             return env();
         }},
        {"frmNewEnv", "", [this]() -> QWidget& { return prog.forms.frmNewEnv.get(); }},
        {"frmEnvDBMessage", "SAVE", [this]() -> QWidget& { return prog.forms.frmEnvDBMessage.get(); }},
        {"frmEnvDBMessage", "DELETE", [this]() -> QWidget& { return prog.forms.frmEnvDBMessage.get(); }},
        {"frmDbOpEnv", "ADD", [this]() -> QWidget& { return prog.forms.frmDbOpEnv.get(); }},
        {"frmDbOpEnv", "CHANGE", [this]() -> QWidget& { return prog.forms.frmDbOpEnv.get(); }},
        {"frmDbOpEnv", "DELETE_DB", [this]() -> QWidget& { return prog.forms.frmDbOpEnv.get(); }},
        {"frmDbOpEnv", "DELETE", [this]() -> QWidget& { return prog.forms.frmDbOpEnv.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.mode);
        prog.st.DbOpMode = c.mode;
        QWidget& w = c.build();
        ASSERT_EQ(w.objectName(), c.window);
        EXPECT_GT(testing::ExpectAccessKeysNeverType(w), 2);
        prog.forms.frmEnvDBMessage.destroy();
        prog.forms.frmDbOpEnv.destroy();
        prog.forms.frmNewEnv.destroy();
        flushDeletes();
    }
}

// Alt+D held on a stored environment: the first press opens the deletion sheet, whose Delete
// shares the key; the repeats neither confirm it nor, once it is cancelled, open another one.
TEST_F(EnvAccessKeys, AltDHeldOnAStoredEnvironmentOpensOneSheetAndDeletesNothing)
{
    pick(1);
    frmEnvProp& e = env();
    ASSERT_EQ(e.cboEnvName->currentText(), "Meadow");
    ASSERT_TRUE(e.cmdDelete->isEnabled());
    const std::vector<std::string> stored = storedNames();

    holdAltD(e, *e.cboEnvName, "frmDbOpEnv");
    EXPECT_EQ(storedNames(), stored);
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_EQ(e.cboEnvName->currentText(), "Meadow");
}

// On each confirmation of the environment database, the keys that would confirm it arrive only
// as repeats of a key held before it came up: nothing is pressed.
TEST_F(EnvAccessKeys, RepeatedKeysNeverConfirmADatabaseOperation)
{
    const std::vector<std::string> stored = storedNames();
    for (const char* mode : {"ADD", "CHANGE", "DELETE_DB", "DELETE"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        frmDbOpEnv& s = prog.forms.frmDbOpEnv.get();
        EXPECT_EQ(testing::ExpectRepeatedKeysPressNothing(s, *s.cmdDB_OK), 10);
        prog.forms.frmDbOpEnv.destroy();
        flushDeletes();
    }
    for (const char* mode : {"SAVE", "DELETE"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        frmEnvDBMessage& q = prog.forms.frmEnvDBMessage.get();
        expectRepeatsChooseNothing(q);
        prog.forms.frmEnvDBMessage.destroy();
        flushDeletes();
    }
    EXPECT_EQ(storedNames(), stored);
}

}  // namespace
}  // namespace zorv::test
