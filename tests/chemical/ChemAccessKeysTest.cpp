// The chemical windows' access keys never type: every letter of every chemical window, with
// its control enabled and disabled, and a letter no control has, against every box of it.

#include <gtest/gtest.h>

#include "ChemicalFixture.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "chemical/frmNewChem.h"
#include "support/AccessKeyTable.h"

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

}  // namespace
}  // namespace zorv::test
