// The chemical windows' access keys never type: every letter of every chemical window, with
// its control enabled and disabled, and a letter no control has, against every box of it. A key
// held down presses a button once: held on Delete, it deletes nothing without a confirmation.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ChemicalFixture.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "chemical/frmNewChem.h"
#include "support/AccessKeyTable.h"
#include "support/HeldKeys.h"

namespace zorv::test {
namespace {

class ChemAccessKeys : public ChemicalProgram {
public:
    void SetUp() override
    {
        ChemicalProgram::SetUp();
        makeDatabase();
    }
};

TEST_F(ChemAccessKeys, NoAccessKeyOfAChemicalWindowTypesIntoABox)
{
    struct Case {
        const char* window;
        const char* mode;  // DbOpMode when the window is built
        std::function<QWidget&()> build;
    };
    const Case cases[] = {
        {"frmChemProp", "", [this]() -> QWidget& { return chem(); }},
        {"frmNewChem", "", [this]() -> QWidget& { return prog.forms.frmNewChem.get(); }},
        {"frmDBMessage", "SAVE", [this]() -> QWidget& { return prog.forms.frmDBMessage.get(); }},
        {"frmDBMessage", "DELETE", [this]() -> QWidget& { return prog.forms.frmDBMessage.get(); }},
        {"frmDatabaseOp", "ADD", [this]() -> QWidget& { return prog.forms.frmDatabaseOp.get(); }},
        {"frmDatabaseOp", "CHANGE", [this]() -> QWidget& { return prog.forms.frmDatabaseOp.get(); }},
        {"frmDatabaseOp", "DELETE_DB", [this]() -> QWidget& { return prog.forms.frmDatabaseOp.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.mode);
        prog.st.DbOpMode = c.mode;
        QWidget& w = c.build();
        ASSERT_EQ(w.objectName(), c.window);
        EXPECT_GT(testing::ExpectAccessKeysNeverType(w), 2);
        prog.forms.frmDBMessage.destroy();
        prog.forms.frmDatabaseOp.destroy();
        prog.forms.frmNewChem.destroy();
        flushDeletes();
    }
}

// Alt+D held on a stored chemical: the first press opens the deletion sheet, whose Delete shares
// the key; the repeats neither confirm it nor, once it is cancelled, open another one.
TEST_F(ChemAccessKeys, AltDHeldOnAStoredChemicalOpensOneSheetAndDeletesNothing)
{
    frmChemProp& c = chem();
    ASSERT_EQ(c.cboChemName->currentText(), "Benzene");
    ASSERT_TRUE(c.cmdDelete->isEnabled());

    holdAltD(c, *c.cboChemName, "frmDatabaseOp");
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol"}));
    EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
}

// On each confirmation of the chemical database, the keys that would confirm it arrive only as
// repeats of a key held before it came up: nothing is pressed.
TEST_F(ChemAccessKeys, RepeatedKeysNeverConfirmADatabaseOperation)
{
    for (const char* mode : {"ADD", "CHANGE", "DELETE_DB"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        frmDatabaseOp& s = prog.forms.frmDatabaseOp.get();
        EXPECT_EQ(testing::ExpectRepeatedKeysPressNothing(s, *s.cmdDB_OK), 10);
        prog.forms.frmDatabaseOp.destroy();
        flushDeletes();
    }
    for (const char* mode : {"SAVE", "DELETE"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        frmDBMessage& q = prog.forms.frmDBMessage.get();
        expectRepeatsChooseNothing(q);
        prog.forms.frmDBMessage.destroy();
        flushDeletes();
    }
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol"}));
}

}  // namespace
}  // namespace zorv::test
