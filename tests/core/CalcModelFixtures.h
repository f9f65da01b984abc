#pragma once
// Realistic inputs for the model tests and benchmark: a few pesticides in a few agricultural
// topsoils, with the dosage of a typical field application.

#include <cstring>
#include <string>
#include <vector>

#include "core/model/SimulationState.h"

namespace zorv::testing {

struct ChemicalInputs {
    const char* name;
    float tempC, molarMass, waterSol, vapPress, logKow, koc, kmw, halfLife;
};

struct SoilInputs {
    const char* name;
    float area, depth, diffPath, volFracAir, volFracWater, leachRate, boundaryThick, diffAir,
        diffWater, rootVolFrac, rootLipidFrac, fracOC, fracOCinOM, densWater, densOM, densMM,
        densRoots;
};

inline const std::vector<ChemicalInputs>& chemicals() {
    static const std::vector<ChemicalInputs> list = {
        {"atrazine", 25, 215.69f, 33, 3.85e-5f, 2.61f, 100, 1, 1440},
        {"lindane", 20, 290.83f, 7.3f, 4.4e-3f, 3.7f, 1100, 2, 2400},
        {"trifluralin", 25, 335.28f, 0.221f, 6.1e-3f, 5.27f, 8000, 10, 2160},
        {"metolachlor", 14.43f, 283.8f, 488, 4.2e-3f, 3.13f, 200, 2.28f, 1608},
    };
    return list;
}

inline const std::vector<SoilInputs>& soils() {
    static const std::vector<SoilInputs> list = {
        {"loam", 10000, 0.2f, 0.05f, 0.2f, 0.3f, 1, 0.00475f, 0.43f, 4.3e-5f, 0.01f, 0.01f, 0.02f,
         0.56f, 1000, 1000, 2500, 1000},
        {"sandy", 10000, 0.1f, 0.1f, 0.3f, 0.15f, 2.5f, 0.005f, 0.5f, 5e-5f, 0.02f, 0.02f, 0.008f,
         0.58f, 1000, 1100, 2650, 1050},
        {"clay", 5000, 0.3f, 0.025f, 0.08f, 0.4f, 0.3f, 0.004f, 0.43f, 4.3e-5f, 0.005f, 0.015f,
         0.035f, 0.5f, 1000, 1200, 2600, 1000},
        {"silt", 10000, 0.19f, 0.05f, 0.15f, 0.37f, 1.86f, 0.00475f, 0.43f, 4.3e-5f, 0.02f, 0.02f,
         0.04f, 0.56f, 1000, 1000, 2500, 1000},
    };
    return list;
}

inline void setInputs(SimulationValues& v, const ChemicalInputs& c, const SoilInputs& s,
                      float dosage = 1.5f) {
    v.TempC = c.tempC;
    v.MolarMass = c.molarMass;
    v.WaterSol = c.waterSol;
    v.VapPress = c.vapPress;
    v.LogKow = c.logKow;
    v.Koc = c.koc;
    v.Kmw = c.kmw;
    v.HalfLife = c.halfLife;
    v.Dosage = dosage;
    v.Area = s.area;
    v.Depth = s.depth;
    v.DiffPath = s.diffPath;
    v.VolFrac[1] = s.volFracAir;
    v.VolFrac[2] = s.volFracWater;
    v.LeachRate = s.leachRate;
    v.BoundaryThick = s.boundaryThick;
    v.DiffAir = s.diffAir;
    v.DiffWater = s.diffWater;
    v.RootVolFrac = s.rootVolFrac;
    v.RootLipidFrac = s.rootLipidFrac;
    v.FracOC = s.fracOC;
    v.FracOCinOM = s.fracOCinOM;
    v.PhaseDens[2] = s.densWater;
    v.PhaseDens[3] = s.densOM;
    v.PhaseDens[4] = s.densMM;
    v.PhaseDens[5] = s.densRoots;
}

inline SimulationState makeState(const ChemicalInputs& c, const SoilInputs& s, float dosage = 1.5f) {
    SimulationState st;
    setInputs(st, c, s, dosage);
    return st;
}

// Every number of the state, bit for bit (the numbers are all floats, so there is no padding).
inline bool sameBits(const SimulationValues& a, const SimulationValues& b) {
    return std::memcmp(&a, &b, sizeof(SimulationValues)) == 0;
}

}  // namespace zorv::testing
