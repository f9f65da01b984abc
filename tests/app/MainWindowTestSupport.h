#pragma once
// Shared helpers of the main-window tests: a fixture whose main window is built with its load
// step, realistic inputs for Compute, and the workflow states reached by the contract of the
// dialogs that are not driven here.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <ostream>

#include "app/frmMain.h"
#include "support/ProgramFixture.h"

namespace zorv {

// Pointers by name in test failures.
inline void PrintTo(Pointer pointer, std::ostream* os)
{
    *os << (pointer == Pointer::Busy ? "Busy" : "Normal");
}

}  // namespace zorv

namespace zorv::testing {

// The button's or frame's own enabled setting, whatever its container says.
inline bool ownEnabled(const QWidget* w)
{
    return w->isEnabledTo(w->parentWidget());
}

// A chemical like atrazine applied to a loam with roots.
inline void setRealisticInputs(SimulationValues& v)
{
    v.TempC = 25;
    v.MolarMass = 215.69f;
    v.WaterSol = 33;
    v.VapPress = 3.85e-5f;
    v.LogKow = 2.61f;
    v.Koc = 100;
    v.Kmw = 1;
    v.HalfLife = 1440;
    v.Dosage = 1.5f;
    v.Area = 10000;
    v.Depth = 0.2f;
    v.DiffPath = 0.05f;
    v.VolFrac[1] = 0.2f;
    v.VolFrac[2] = 0.3f;
    v.LeachRate = 1;
    v.BoundaryThick = 0.00475f;
    v.DiffAir = 0.43f;
    v.DiffWater = 4.3e-5f;
    v.RootVolFrac = 0.01f;
    v.RootLipidFrac = 0.01f;
    v.FracOC = 0.02f;
    v.FracOCinOM = 0.56f;
    v.PhaseDens[2] = 1000;
    v.PhaseDens[3] = 1000;
    v.PhaseDens[4] = 2500;
    v.PhaseDens[5] = 1000;
}

class MainWindowFixture : public ProgramFixture {
protected:
    frmMain& main() { return prog.forms.frmMain.get(); }

    // What the identifier, chemical and environment dialogs leave on the main window when
    // accepted in turn (the chemical and environment steps are set directly).
    void acceptFirstThreeSteps()
    {
        frmMain& m = main();
        m.cmdChemP->setEnabled(true);
        m.Image1->hide();
        m.Image6->show();
        m.cmdEnvP->setEnabled(true);
        m.Image2->show();
        m.cmdEmis->setEnabled(true);
        m.Image3->show();
    }

    // Every step accepted, realistic inputs in the state, Compute enabled.
    void acceptAllSteps()
    {
        acceptFirstThreeSteps();
        setRealisticInputs(prog.st);
        frmMain& m = main();
        m.Image4->show();
        m.cmdRunSm->setEnabled(true);
    }

    // The outputs and the tools, in the order the main window switches them.
    std::vector<QWidget*> outputsAndTools()
    {
        frmMain& m = main();
        return {m.fmOutpt, m.cmdChemParm, m.cmdEnvParm, m.cmdResults, m.cmdDiag,
                m.Frame3,  m.cmdPrint,    m.cmdNewSm,   m.cmdFile};
    }

    void expectOutputsAndTools(bool enabled)
    {
        for (QWidget* w : outputsAndTools())
            EXPECT_EQ(ownEnabled(w), enabled) << w->objectName().toStdString();
    }
};

}  // namespace zorv::testing
