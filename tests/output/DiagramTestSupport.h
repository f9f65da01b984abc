#pragma once
// A program whose state holds a computed simulation (atrazine in a loam, from the model's own
// fixtures), with the main window built and the diagram's picture in the program folder.


#include <chrono>
#include <functional>
#include <memory>

#include "core/model/CalcModel.h"
#include "core/CalcModelFixtures.h"
#include "app/MainWindowTestSupport.h"
#include "output/frmDiagram.h"
#include "platform/Fonts.h"
#include "platform/PictureLabel.h"

namespace zorv::testing {

class DiagramFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        copyRuntimeFile(QStringLiteral("Images/ZorvDiag.wmf"));
        frmMain& m = main();
        compute(chemicals().at(0), soils().at(0));
        m.setOutputsAndToolsEnabled(true);  // as Compute leaves them
    }

    // Puts the inputs in the state and computes, as Compute does.
    void compute(const ChemicalInputs& chemical, const SoilInputs& soil, float dosage = 1.5f)
    {
        setInputs(prog.st, chemical, soil, dosage);
        prog.st.AppVersion = "Version 3.00";
        prog.st.CurChemName = chemical.name;
        prog.st.CurEnvName = soil.name;
        ASSERT_FALSE(CalcModel(prog.st).has_value());
    }

    frmDiagram& diagram() { return prog.forms.frmDiagram.get(); }

    // Presses Diagram on the main window; the driver then sees the window shown.
    void openDiagram(std::function<void(frmDiagram&)> driver)
    {
        desktop.onShow("frmDiagram", [driver](Window& w) { driver(static_cast<frmDiagram&>(w)); });
        main().cmdDiag->click();
    }
};

// A drawing clock an hour on at every reading: every deadline counted from it has passed at the
// next reading.
inline std::function<frmDiagram::DrawingClock::time_point()> everyDeadlinePassed()
{
    return [now = std::make_shared<frmDiagram::DrawingClock::time_point>()] {
        return *now += std::chrono::hours(1);
    };
}

}  // namespace zorv::testing
