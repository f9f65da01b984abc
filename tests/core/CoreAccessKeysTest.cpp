// The core windows' access keys never type: every letter with its control enabled and
// disabled, and a letter no control has, against every box of the window.

#include <gtest/gtest.h>

#include "app/MainWindowTestSupport.h"
#include "core/frmAbout.h"
#include "core/frmCalcs.h"
#include "core/frmConc.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"
#include "core/frmSimID.h"
#include "support/AccessKeyTable.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class CoreAccessKeys : public MainWindowFixture {};

TEST_F(CoreAccessKeys, NoAccessKeyOfACoreWindowTypesIntoABox)
{
    acceptFirstThreeSteps();
    main().setOutputsAndToolsEnabled(true);
    struct Case {
        const char* window;
        std::function<QWidget&()> build;
    };
    const Case cases[] = {
        {"frmMain", [this]() -> QWidget& { return main(); }},
        {"frmSimID", [this]() -> QWidget& { return prog.forms.frmSimID.get(); }},
        {"frmConc", [this]() -> QWidget& { return prog.forms.frmConc.get(); }},
        {"frmAbout", [this]() -> QWidget& { return prog.forms.frmAbout.get(); }},
        {"frmCalcs", [this]() -> QWidget& { return prog.forms.frmCalcs.get(); }},
        {"frmHelpLarge",
         [this]() -> QWidget& {
             prog.st.HelpKey = "PRINT";
             return prog.forms.frmHelpLarge.get();
         }},
        {"frmHelpSmall",
         [this]() -> QWidget& {
             prog.st.HelpKey = "USERID";
             return prog.forms.frmHelpSmall.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget& w = c.build();
        ASSERT_EQ(w.objectName(), c.window);
        EXPECT_GT(ExpectAccessKeysNeverType(w), 2);
    }
}

}  // namespace
}  // namespace zorv
