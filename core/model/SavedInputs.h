#pragma once
// The snapshot of the three input dialogs (chemical, dosage, environment), taken when a dialog
// opens and put back by its Cancel. Each dialog owns its part of the record; the procedures that
// take and restore each part live with their dialogs (core/, chemical/, environment/). The record
// itself stays with the simulation state, which outlives every dialog (a properties dialog is
// destroyed and built again after an accepted change).

#include <string>

namespace zorv {

struct SavedInputs {
    // Chemical dialog
    std::string ChemName;
    float MolarMass = 0;  // W
    float TempC = 0;      // TC
    float WaterSol = 0;   // S
    float VapPress = 0;   // P
    float LogKow = 0;     // logKOW
    float Koc = 0;        // KOC
    float Kmw = 0;        // KPM
    float HalfLife = 0;   // TH
    // Dosage dialog
    float Dosage = 0;
    // Environment dialog, in snapshot order
    std::string EnvName;
    float Area = 0;           // A
    float Depth = 0;          // Y
    float DiffPath = 0;       // YD
    float VolFracAir = 0;     // VF_1
    float VolFracWater = 0;   // VF_2
    float FracOC = 0;         // FOC
    float FracOCinOM = 0;     // FOCM
    float LeachRate = 0;      // LR
    float BoundaryThick = 0;  // THICK
    float DiffAir = 0;        // MDA
    float DiffWater = 0;      // MDW
    float DensWater = 0;      // DEN(2)
    float DensOM = 0;         // DEN(3)
    float DensMM = 0;         // DEN(4)
    float DensRoots = 0;      // DEN(5)
    float RootLipid = 0;      // RootLipid
    float RootVol = 0;        // VolRoot
};

}  // namespace zorv
