// Renders the three table windows with a computed state and the real fonts into PNG files under
// the build folder (screenshots/output/), every tab and both units, for a look by eye.

#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "output/frmChemParm.h"
#include "output/frmEnvParm.h"
#include "output/frmResults.h"
#include "platform/OptionGroup.h"
#include "platform/TabControl.h"
#include "support/Screenshots.h"

namespace zorv::testing {
namespace {

class OutputScreenshots : public OutputFixture {
protected:
    static void save(QWidget& window, const char* name) { SaveWindowPicture(window, QStringLiteral("output"), name); }
};

TEST_F(OutputScreenshots, RenderEveryTabOfTheTableWindows)
{
    prog.st.CurEnvName = "User defined - Default - version 2.00";
    frmResults& results = prog.forms.frmResults.get();
    const char* tabs[] = {"frmResults-0-Summary", "frmResults-1-Concentration-mol", "frmResults-2-Transfer",
                          "frmResults-3-Residence"};
    for (int i = 0; i < 4; ++i) {
        results.SSTab1->setTab(i);
        save(results, tabs[i]);
    }
    results.SSTab1->setTab(frmResults::TabConcentration);
    results.optUnitConcAmt->select(1);
    save(results, "frmResults-1-Concentration-gram");

    save(prog.forms.frmChemParm.get(), "frmChemParm");
    frmEnvParm& env = prog.forms.frmEnvParm.get();
    save(env, "frmEnvParm-0-System");
    env.SSTab1->setTab(frmEnvParm::TabPhases);
    save(env, "frmEnvParm-1-Phases");
}

}  // namespace
}  // namespace zorv::testing
