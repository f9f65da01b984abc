#pragma once
// The simulation that the print tests and benchmarks print: atrazine in a loam, computed, with
// the texts a user would have entered. Without the test framework, so that benchmarks use it.

#include "core/model/CalcModel.h"
#include "tests/core/CalcModelFixtures.h"

namespace zorv::testing {

// Fills the state with the simulation; false when the model does not finish on it.
inline bool SetUpPrintedSimulation(SimulationState& st)
{
    setInputs(st, chemicals()[0], soils()[0]);
    if (CalcModel(st))
        return false;
    st.AppVersion = "Version 3.00";
    st.CurChemName = "Atrazine";
    st.CurEnvName = "Loam with roots";
    st.SimID = "Field 7 spring";
    st.SimComments = "Pre-emergence spray";
    return true;
}

}  // namespace zorv::testing
