#include "core/model/CalcModel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CalcModelFixtures.h"

namespace zorv {
namespace {

using testing::chemicals;
using testing::makeState;
using testing::sameBits;
using testing::soils;

float f32(double x) { return static_cast<float>(x); }
double d(float x) { return x; }
std::uint32_t bitsOf(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Every realistic chemical in every realistic soil, computed.
struct Case {
    std::string name;
    SimulationState st;
};

std::vector<Case> computedCases() {
    std::vector<Case> out;
    for (const auto& c : chemicals())
        for (const auto& s : soils()) {
            Case k{std::string(c.name) + " in " + s.name, makeState(c, s)};
            const auto failure = CalcModel(k.st);
            EXPECT_FALSE(failure) << k.name << ": " << failure->message();
            out.push_back(std::move(k));
        }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Temperature, air density and the air Z value, bit for bit.
//
// 20 and 25 °C are known values. For 0 °C: 273.15 rounds to the float 273.149993896484375
// (8950579/32768); the double quotient 2938.425/8.314 = 353.4309598267982 divided by it is
// 1.2939079909360638, whose nearest float is 1.2939079999923706 (9.1e-9 away, the midpoint to
// the next float being 6.0e-8 away); 1/8.314/TempK is 4.4034065560157694e-4 in double, whose
// nearest float is 4.4034066377207637e-4 (8.2e-12 away, half a float step being 1.5e-11).
struct TemperatureCase {
    float tempC;
    double tempK, airDensity, airZ;
};

const TemperatureCase kTemperatures[] = {
    {0, 273.1499938964844, 1.2939079999923706, 0.00044034066377207637},
    {20, 293.1499938964844, 1.2056318521499634, 0.0004102986422367394},
    {25, 298.1499938964844, 1.1854132413864136, 0.0004034179146401584},
};

TEST(CalcModelTemperature, WholeModelGivesKnownTemperatureAirDensityAndAirZValue) {
    for (const auto& t : kTemperatures) {
        SimulationState st = makeState(chemicals()[0], soils()[0]);
        st.TempC = t.tempC;
        ASSERT_FALSE(CalcModel(st)) << t.tempC;
        EXPECT_EQ(d(st.TempK), t.tempK) << t.tempC;
        EXPECT_EQ(d(st.PhaseDens[1]), t.airDensity) << t.tempC;
        EXPECT_EQ(d(st.ZVal[1]), t.airZ) << t.tempC;
    }
}

TEST(CalcModelTemperature, DialogStepsGiveTheSameBitsAndTouchNothingElse) {
    for (const auto& t : kTemperatures) {
        SimulationState st = makeState(chemicals()[1], soils()[1]);
        ASSERT_FALSE(CalcModel(st));  // results of an earlier run, to be left alone
        st.TempC = t.tempC;
        SimulationValues expected = st;
        expected.TempK = f32(t.tempK);
        expected.PhaseDens[1] = f32(t.airDensity);

        ASSERT_FALSE(CalcTempAndAirDensity(st)) << t.tempC;
        EXPECT_TRUE(sameBits(st, expected)) << t.tempC;
    }
}

TEST(CalcModelTemperature, DialogStepsFailWithoutWritingOnANonFiniteTemperature) {
    struct Row {
        float tempC;
        CalcFailureKind kind;
    };
    const Row rows[] = {{INFINITY, CalcFailureKind::Overflow},
                        {-INFINITY, CalcFailureKind::Overflow},
                        {NAN, CalcFailureKind::InvalidOperation}};
    for (const auto& r : rows) {
        SimulationState st = makeState(chemicals()[0], soils()[0]);
        ASSERT_FALSE(CalcModel(st));
        st.TempC = r.tempC;
        const SimulationValues before = st;
        const auto failure = CalcTempAndAirDensity(st);
        ASSERT_TRUE(failure) << r.tempC;
        EXPECT_EQ(failure->step, 1);
        EXPECT_EQ(failure->result, "TempK");
        EXPECT_EQ(failure->kind, r.kind);
        EXPECT_TRUE(sameBits(st, before)) << r.tempC;
    }
}

// ---------------------------------------------------------------------------------------------
// Later steps recomputed from the stored operands. Each check comes with a plausible wrong way
// of computing the same result; the fixtures must tell the two apart at least once, so that
// the check is known to catch that fault.
struct StepCheck {
    const char* what;
    std::function<float(const SimulationValues&)> expected;
    std::function<float(const SimulationValues&)> wrong;
    std::function<float(const SimulationValues&)> actual;
};

const std::vector<StepCheck>& stepChecks() {
    using V = const SimulationValues&;
    static const std::vector<StepCheck> checks = {
        {"step 3 VapDensity: formed in double",
         [](V v) { return f32(d(v.VapPress) * d(v.MolarMass) / 8.314 / d(v.TempK)); },
         [](V v) { return v.VapPress * v.MolarMass / 8.314f / v.TempK; },
         [](V v) { return v.VapDensity; }},
        {"step 15 VolFrac(4): formed in double",
         [](V v) {
             return f32((1.0 - d(v.VolFrac[1]) - d(v.VolFrac[2]) - d(v.RootVolFrac)) /
                        (d(v.FracOM) * d(v.PhaseDens[4]) / ((1.0 - d(v.FracOM)) * d(v.PhaseDens[3])) + 1.0));
         },
         [](V v) {
             return (1.0f - v.VolFrac[1] - v.VolFrac[2] - v.RootVolFrac) /
                    (v.FracOM * v.PhaseDens[4] / ((1.0f - v.FracOM) * v.PhaseDens[3]) + 1.0f);
         },
         [](V v) { return v.VolFrac[4]; }},
        {"step 22 BulkMass: running sum rounded after every addition",
         [](V v) {
             float sum = 0;
             for (int i = 1; i <= 4; ++i)
                 sum = f32(d(sum) + d(f32(d(v.PhaseVol[i]) * d(v.PhaseDens[i]))));
             return sum;
         },
         [](V v) {
             return f32(d(v.PhaseMass[1]) + d(v.PhaseMass[2]) + d(v.PhaseMass[3]) + d(v.PhaseMass[4]));
         },
         [](V v) { return v.BulkMass; }},
        {"step 29 ZVal(3): Kom times the water Z value, with no density factor",
         [](V v) { return f32(d(v.Kom) * d(v.ZVal[2])); },
         [](V v) { return f32(d(v.Kom) * d(v.PhaseDens[3]) / 1000.0 * d(v.ZVal[2])); },
         [](V v) { return v.ZVal[3]; }},
        {"step 34 SumVZ: sum in double",
         [](V v) {
             return f32(d(v.ZVal[2]) * d(v.PhaseVol[2]) + d(v.ZVal[1]) * d(v.PhaseVol[1]) +
                        d(v.ZVal[3]) * d(v.PhaseVol[3]) + d(v.ZVal[4]) * d(v.PhaseVol[4]) +
                        d(v.ZVal[5]) * d(v.PhaseVol[5]));
         },
         [](V v) {
             return v.ZVal[2] * v.PhaseVol[2] + v.ZVal[1] * v.PhaseVol[1] + v.ZVal[3] * v.PhaseVol[3] +
                    v.ZVal[4] * v.PhaseVol[4] + v.ZVal[5] * v.PhaseVol[5];
         },
         [](V v) { return v.SumVZ; }},
        {"step 37 ConcUgG(1): divided by the air density in double",
         [](V v) { return f32(d(v.ConcG[1]) * 1000.0 / d(v.PhaseDens[1])); },
         [](V v) { return v.ConcG[1] * 1000.0f / v.PhaseDens[1]; },
         [](V v) { return v.ConcUgG[1]; }},
        {"step 42 BulkAmtG: water, air, mineral, organic, summed in double",
         [](V v) { return f32(d(v.AmtG[2]) + d(v.AmtG[1]) + d(v.AmtG[4]) + d(v.AmtG[3])); },
         [](V v) { return v.AmtG[2] + v.AmtG[1] + v.AmtG[4] + v.AmtG[3]; },
         [](V v) { return v.BulkAmtG; }},
        {"step 48 MQAir: exponent 10/3 in double",
         [](V v) {
             return f32(std::pow(d(v.VolFrac[1]), 10.0 / 3.0) / std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) {
             return f32(std::pow(d(v.VolFrac[1]), d(10.0f / 3.0f)) /
                        std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) { return v.MQAir; }},
        {"step 48 MQAir: power held as a double, not rounded to float",
         [](V v) {
             return f32(std::pow(d(v.VolFrac[1]), 10.0 / 3.0) / std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) {
             return f32(d(f32(std::pow(d(v.VolFrac[1]), 10.0 / 3.0))) /
                        std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) { return v.MQAir; }},
        {"step 48 MQAir: sum of the fractions formed in double",
         [](V v) {
             return f32(std::pow(d(v.VolFrac[1]), 10.0 / 3.0) / std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) {
             return f32(std::pow(d(v.VolFrac[1]), 10.0 / 3.0) / std::pow(d(v.VolFrac[2] + v.VolFrac[1]), 2.0));
         },
         [](V v) { return v.MQAir; }},
        {"step 52 MQWater: exponent 10/3 in double",
         [](V v) {
             return f32(std::pow(d(v.VolFrac[2]), 10.0 / 3.0) / std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) {
             return f32(std::pow(d(v.VolFrac[2]), d(10.0f / 3.0f)) /
                        std::pow(d(v.VolFrac[2]) + d(v.VolFrac[1]), 2.0));
         },
         [](V v) { return v.MQWater; }},
        {"step 60 LeachFlow: formed in double",
         [](V v) { return f32(d(v.LeachRate) * d(v.Area) / 1000.0 / 24.0); },
         [](V v) { return v.LeachRate * v.Area / 1000.0f / 24.0f; },
         [](V v) { return v.LeachFlow; }},
        {"step 67 UgTotalDay: from GTotal, the product with 24 not rounded",
         [](V v) { return f32(d(v.GTotal) * 24.0 * 1000000.0); },
         [](V v) { return f32(d(f32(d(v.GTotal) * 24.0)) * 1000000.0); },
         [](V v) { return v.UgTotalDay; }},
        {"step 67 UgLeachDay: from GLeach, not from the stored GLeachDay",
         [](V v) { return f32(d(v.GLeach) * 24.0 * 1000000.0); },
         [](V v) { return f32(d(v.GLeachDay) * 1000000.0); },
         [](V v) { return v.UgLeachDay; }},
        {"step 67 UgVolatDay: from GVolat, not from the stored GVolatDay",
         [](V v) { return f32(d(v.GVolat) * 24.0 * 1000000.0); },
         [](V v) { return f32(d(v.GVolatDay) * 1000000.0); },
         [](V v) { return v.UgVolatDay; }},
        {"step 67 UgReactDay: from GReact, not from the stored GReactDay",
         [](V v) { return f32(d(v.GReact) * 24.0 * 1000000.0); },
         [](V v) { return f32(d(v.GReactDay) * 1000000.0); },
         [](V v) { return v.UgReactDay; }},
        {"step 68 LeachPct: formed in double",
         [](V v) { return f32(d(v.NLeach) * 100.0 / d(v.NTotal)); },
         [](V v) { return v.NLeach * 100.0f / v.NTotal; },
         [](V v) { return v.LeachPct; }},
        {"step 73 HLTotal: ln 2 divided by kTotal",
         [](V v) { return f32(0.6931471805599453 / d(v.kTotal)); },
         [](V v) { return f32(0.6931471805599453 * d(v.TauTotal)); },
         [](V v) { return v.HLTotal; }},
    };
    return checks;
}

TEST(CalcModelSteps, LaterStepsMatchTheirFormulaBitForBit) {
    const auto cases = computedCases();
    for (const auto& check : stepChecks()) {
        int told = 0;
        for (const auto& k : cases) {
            const float expected = check.expected(k.st);
            EXPECT_EQ(bitsOf(check.actual(k.st)), bitsOf(expected)) << check.what << " for " << k.name;
            if (bitsOf(check.wrong(k.st)) != bitsOf(expected))
                ++told;
        }
        EXPECT_GT(told, 0) << check.what << ": no fixture tells it from the wrong formula";
    }
}

// ---------------------------------------------------------------------------------------------
// Invariants that follow from the physics, on every realistic case.

void expectNear(double actual, double expected, double relTol, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * relTol) << what;
}

TEST(CalcModelInvariants, MassBalanceAndPartitioningHold) {
    for (const auto& k : computedCases()) {
        const SimulationValues& v = k.st;
        const std::string& n = k.name;

        // Volumes: the five phases fill the layer; the dry soil splits by FracOM.
        expectNear(d(v.VolFrac[1]) + v.VolFrac[2] + v.VolFrac[3] + v.VolFrac[4] + v.RootVolFrac, 1.0, 1e-6,
                   n + ": volume fractions");
        expectNear(d(v.PhaseMass[3]) / v.DryMass, v.FracOM, 1e-5, n + ": organic share of dry mass");
        expectNear(d(v.OCMass), d(v.PhaseMass[3]) * v.FracOCinOM, 1e-5, n + ": organic carbon in organic matter");
        expectNear(d(v.BulkDensity) * v.BulkVolume, v.BulkMass, 1e-6, n + ": bulk density");
        expectNear(v.BulkVolFrac, 1.0 - v.RootVolFrac, 1e-6, n + ": bulk soil is all but the roots");
        expectNear(v.BulkVolume, d(v.PhaseVol[1]) + v.PhaseVol[2] + v.PhaseVol[3] + v.PhaseVol[4], 1e-6,
                   n + ": bulk volume");
        expectNear(d(v.TotalVolume), d(v.BulkVolume) + v.PhaseVol[5], 1e-6, n + ": layer volume");
        expectNear(v.FracMM + d(v.FracOM), 1.0, 1e-7, n + ": dry soil fractions");
        expectNear(v.Kaw, d(v.ZVal[1]) / v.ZVal[2], 1e-6, n + ": Kaw is the ratio of air to water Z");
        expectNear(v.Kow, std::pow(10.0, d(v.LogKow)), 1e-6, n + ": Kow");
        expectNear(v.DiffAirCm2s, d(v.DiffAirH) * 1e4 / 3600, 1e-6, n + ": m2/h to cm2/s");
        expectNear(v.DiffWaterCm2s, d(v.DiffWaterH) * 1e4 / 3600, 1e-6, n + ": m2/h to cm2/s");

        // Amounts: one fugacity, and the phases hold what was applied.
        double moles = 0, grams = 0, pct = 0;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(v.ConcMol[i], f32(d(v.Fugacity) * d(v.ZVal[i]))) << n << " phase " << i;
            expectNear(v.AmtG[i], d(v.ConcUgG[i]) * v.PhaseMass[i] * 1e-3, 1e-5, n + ": grams from ug/g");
            moles += v.AmtMol[i];
            grams += v.AmtG[i];
            pct += v.AmtPct[i];
        }
        const double applied = d(v.Dosage) * v.Area / 10 / v.MolarMass;
        expectNear(moles, applied, 1e-5, n + ": moles");
        expectNear(grams, d(v.Dosage) * v.Area / 10, 1e-5, n + ": grams");
        expectNear(pct, 100, 1e-5, n + ": per cent of phases");
        expectNear(v.TotalAmtPct, 100, 1e-5, n + ": TotalAmtPct");
        expectNear(d(v.BulkAmtMol) + v.AmtMol[5], applied, 1e-5, n + ": bulk plus roots");
        expectNear(d(v.Fugacity) * v.SumVZ, v.ChemMoles, 1e-6, n + ": fugacity capacity");
        expectNear(v.ChemMass, d(v.Dosage) * v.Area / 10, 1e-6, n + ": ChemMass");
        expectNear(v.BulkAmtG, grams - v.AmtG[5], 1e-5, n + ": BulkAmtG");
        expectNear(v.BulkConcG, d(v.BulkAmtG) / v.BulkVolume, 1e-5, n + ": BulkConcG");
        expectNear(v.BulkConcUgG, d(v.BulkAmtG) * 1000 / v.BulkMass, 1e-5, n + ": BulkConcUgG");
        expectNear(d(v.DryConcUgG) * v.DryMass / 1000, v.BulkAmtG, 1e-5, n + ": DryConcUgG");
        expectNear(v.FugacityMicroPa, d(v.Fugacity) * 1e6, 1e-7, n + ": FugacityMicroPa");

        // Losses: the three processes add up; series resistance bounds volatilization.
        expectNear(d(v.NLeach) + v.NVolat + v.NReact, v.NTotal, 1e-5, n + ": fluxes");
        expectNear(v.TotalLossPct, 100, 1e-5, n + ": TotalLossPct");
        EXPECT_LT(v.DVolat, v.DBoundary) << n;
        EXPECT_LT(v.DVolat, d(v.DAirDiff) + v.DWaterDiff) << n;

        // Times: residence time is capacity over D, rates add, half-time is ln 2 times tau.
        expectNear(v.TauTotal, d(v.SumVZ) / v.DTotal, 1e-5, n + ": TauTotal");
        expectNear(v.TauVolat, d(v.SumVZ) / v.DVolat, 1e-5, n + ": TauVolat");
        expectNear(v.TauLeach, d(v.SumVZ) / v.DLeach, 1e-5, n + ": TauLeach");
        expectNear(v.TauReact, d(v.HalfLife) / std::log(2.0), 1e-5, n + ": TauReact");
        expectNear(1 / d(v.TauTotal), 1 / d(v.TauVolat) + 1 / d(v.TauLeach) + 1 / d(v.TauReact), 1e-5,
                   n + ": rates add");
        expectNear(v.HLTotal, std::log(2.0) * v.TauTotal, 1e-5, n + ": HLTotal");
        expectNear(v.HLVolat, std::log(2.0) * v.TauVolat, 1e-5, n + ": HLVolat");
        expectNear(v.HLLeach, std::log(2.0) * v.TauLeach, 1e-5, n + ": HLLeach");
        expectNear(v.HLLeachDays * 24.0, v.HLLeach, 1e-6, n + ": HLLeachDays");
        expectNear(v.UgVolatDay, d(v.NVolat) * v.MolarMass * 24e6, 1e-5, n + ": UgVolatDay");
    }
}

TEST(CalcModelInvariants, InputsAndUnusedElementsAreLeftAlone) {
    for (const auto& c : chemicals())
        for (const auto& s : soils()) {
            SimulationState st = makeState(c, s);
            st.SimID = "kept";
            ASSERT_FALSE(CalcModel(st));
            const SimulationValues& v = st;
            for (int i : {0, 5, 6})
                EXPECT_EQ(bitsOf(v.VolFrac[i]), 0u) << i;
            for (int i : {0, 6, 7})
                EXPECT_EQ(bitsOf(v.PhaseDens[i]), 0u) << i;
            for (const auto* list : {&v.PhaseVol, &v.PhaseMass, &v.ZVal, &v.ConcMol, &v.AmtMol,
                                     &v.AmtPct, &v.ConcG, &v.AmtG, &v.ConcUgG})
                EXPECT_EQ(bitsOf((*list)[0]), 0u);
            // Writing the inputs again over the computed state changes nothing: no input was touched.
            SimulationValues inputsAgain = v;
            testing::setInputs(inputsAgain, c, s);
            EXPECT_TRUE(sameBits(inputsAgain, v)) << c.name << " in " << s.name;
            EXPECT_EQ(st.SimID, "kept");
        }
}

// ---------------------------------------------------------------------------------------------
// Inputs at the edges that are not failures.

TEST(CalcModelEdges, ZeroPathsAndOverfullVolumesStillComputeTheRest) {
    struct Row {
        const char* what;
        std::function<void(SimulationValues&)> change;
        std::function<void(const SimulationValues&)> expect;
    };
    const Row rows[] = {
        {"no pore air: the air path carries nothing",
         [](SimulationValues& v) { v.VolFrac[1] = 0; },
         [](const SimulationValues& v) {
             EXPECT_EQ(v.MQAir, 0.0f);
             EXPECT_EQ(v.EffDiffAir, 0.0f);
             EXPECT_EQ(v.DAirDiff, 0.0f);
             EXPECT_GT(v.DWaterDiff, 0.0f);
             EXPECT_GT(v.DVolat, 0.0f);
         }},
        {"no pore water: the water path carries nothing",
         [](SimulationValues& v) { v.VolFrac[2] = 0; },
         [](const SimulationValues& v) {
             EXPECT_EQ(v.MQWater, 0.0f);
             EXPECT_EQ(v.EffDiffWater, 0.0f);
             EXPECT_EQ(v.DWaterDiff, 0.0f);
             EXPECT_GT(v.DAirDiff, 0.0f);
         }},
        {"no roots and no root lipid",
         [](SimulationValues& v) {
             v.RootVolFrac = 0;
             v.RootLipidFrac = 0;
         },
         [](const SimulationValues& v) {
             EXPECT_EQ(v.PhaseVol[5], 0.0f);
             EXPECT_EQ(v.PhaseMass[5], 0.0f);
             EXPECT_EQ(v.ZVal[5], 0.0f);
             EXPECT_EQ(v.AmtMol[5], 0.0f);
             EXPECT_NEAR(v.BulkAmtPct, 100.0f, 1e-4);
         }},
        {"air, water and roots over 1: negative solids reach the results",
         [](SimulationValues& v) {
             v.VolFrac[1] = 0.4f;
             v.VolFrac[2] = 0.5f;
             v.RootVolFrac = 0.2f;
         },
         [](const SimulationValues& v) {
             EXPECT_LT(v.VolFrac[4], 0.0f);
             EXPECT_LT(v.VolFrac[3], 0.0f);
             EXPECT_LT(v.PhaseVol[4], 0.0f);
             EXPECT_LT(v.PhaseMass[3], 0.0f);
             EXPECT_LT(v.AmtMol[4], 0.0f);
         }},
        {"a result just above the float maximum rounds down to it",
         [](SimulationValues& v) {
             // Kmw x density / 1000 = 3.40282348544e38 in double: above FLT_MAX by less than
             // half a float step, so it rounds to FLT_MAX. A volatile chemical keeps ZVal(4) finite.
             v.Kmw = 0x1.93e594p+99f;
             v.PhaseDens[4] = 0x1.3ce9a2p+38f;
             v.VapPress = 1e5f;
             v.WaterSol = 1e3f;
             v.MolarMass = 100;
         },
         [](const SimulationValues& v) {
             ASSERT_GT(d(v.Kmw) * d(v.PhaseDens[4]) / 1000.0, d(FLT_MAX));
             EXPECT_EQ(v.Kmm, FLT_MAX);
         }},
        {"a tiny dosage gives a subnormal fugacity",
         [](SimulationValues& v) { v.Dosage = 3e-38f; },
         [](const SimulationValues& v) {
             EXPECT_EQ(std::fpclassify(v.Fugacity), FP_SUBNORMAL);
             EXPECT_EQ(v.Fugacity, f32(d(v.ChemMoles) / d(v.SumVZ)));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SimulationState st = makeState(chemicals()[0], soils()[0]);
        r.change(st);
        const auto failure = CalcModel(st);
        ASSERT_FALSE(failure) << failure->message();
        r.expect(st);
    }
}

// ---------------------------------------------------------------------------------------------
// Failures: the step and result named, the kind right, and the state untouched.

struct FailureRow {
    const char* what;
    std::function<void(SimulationValues&)> change;
    int step;
    const char* result;
    CalcFailureKind kind;
};

const FailureRow kFailures[] = {
    {"half-life 0", [](SimulationValues& v) { v.HalfLife = 0; }, 6, "kReact",
     CalcFailureKind::DivisionByZero},
    {"vapour pressure huge and solubility tiny",
     [](SimulationValues& v) {
         v.VapPress = 3e38f;
         v.WaterSol = 3e-38f;
         v.MolarMass = 1;
     },
     5, "HenryK", CalcFailureKind::Overflow},
    {"carbon in organic matter 0", [](SimulationValues& v) { v.FracOCinOM = 0; }, 9, "FracOM",
     CalcFailureKind::DivisionByZero},
    {"both carbon fractions 0",
     [](SimulationValues& v) {
         v.FracOCinOM = 0;
         v.FracOC = 0;
     },
     9, "FracOM", CalcFailureKind::InvalidOperation},
    {"a result just beyond half a float step above the maximum",
     [](SimulationValues& v) {
         v.Kmw = 0x1.93e594p+99f;
         v.PhaseDens[4] = 0x1.3ce9a4p+38f;  // one float step above the rounding-down case
     },
     12, "Kmm", CalcFailureKind::Overflow},
    {"carbon fractions equal: zero divisor inside, stored value would be 0",
     [](SimulationValues& v) { v.FracOC = v.FracOCinOM = 0.56f; }, 15, "VolFrac(4)",
     CalcFailureKind::DivisionByZero},
    {"area and depth huge",
     [](SimulationValues& v) {
         v.Area = 3e38f;
         v.Depth = 3e38f;
     },
     18, "TotalVolume", CalcFailureKind::Overflow},
    {"layer volume at the maximum: pore water mass overflows",
     [](SimulationValues& v) {
         v.Depth = FLT_MAX;
         v.Area = 1;
     },
     22, "PhaseMass(2)", CalcFailureKind::Overflow},
    {"air, water and roots fill the layer: no dry soil",
     [](SimulationValues& v) {
         v.VolFrac[1] = 0.25f;
         v.VolFrac[2] = 0.25f;
         v.RootVolFrac = 0.5f;
     },
     46, "DryConcUgG", CalcFailureKind::DivisionByZero},
    {"no pore air and no pore water", [](SimulationValues& v) { v.VolFrac[1] = v.VolFrac[2] = 0; }, 48,
     "MQAir", CalcFailureKind::InvalidOperation},
    {"no diffusion at all: zero divisors inside, stored value would be 0",
     [](SimulationValues& v) {
         v.DiffAir = 0;
         v.DiffWater = 0;
     },
     59, "DVolat", CalcFailureKind::DivisionByZero},
};

TEST(CalcModelFailures, StopAtTheStepWithTheRightKindAndLeaveTheStateUntouched) {
    for (const auto& r : kFailures) {
        SCOPED_TRACE(r.what);
        SimulationState st = makeState(chemicals()[0], soils()[0]);
        ASSERT_FALSE(CalcModel(st));  // the previous run's results must survive the failure
        r.change(st);
        const SimulationState before = st;

        const auto failure = CalcModel(st);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, r.step);
        EXPECT_EQ(failure->result, r.result);
        EXPECT_EQ(failure->kind, r.kind);
        EXPECT_TRUE(sameBits(st, before));
    }
}

TEST(CalcModelFailures, MessageNamesStepQuantityAndReason) {
    const struct {
        CalcFailure failure;
        const char* text;
    } rows[] = {
        {{15, "VolFrac(4)", CalcFailureKind::DivisionByZero},
         "The calculation stopped at step 15: the volume fraction of mineral matter (VolFrac(4)) needs a "
         "division by zero."},
        {{48, "MQAir", CalcFailureKind::InvalidOperation},
         "The calculation stopped at step 48: the tortuosity factor for air (MQAir) is undefined (an invalid "
         "operation such as zero divided by zero)."},
        {{18, "TotalVolume", CalcFailureKind::Overflow},
         "The calculation stopped at step 18: the volume of the soil layer (TotalVolume) is too large to be "
         "stored (beyond about 3.4E+38 in magnitude)."},
        {{22, "PhaseMass(2)", CalcFailureKind::Overflow},
         "The calculation stopped at step 22: the mass of pore water (PhaseMass(2)) is too large to be stored "
         "(beyond about 3.4E+38 in magnitude)."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.failure.message(), r.text);
}

TEST(CalcModelFailures, EveryFailureOfTheTableHasAHumanName) {
    for (const auto& r : kFailures) {
        const CalcFailure f{r.step, r.result, r.kind};
        EXPECT_EQ(f.message().find("the result ("), std::string::npos) << r.result;
    }
}

// ---------------------------------------------------------------------------------------------
// Nothing of an earlier run leaks into the next.

TEST(CalcModelRepeat, SameInputsGiveTheSameBitsWhateverTheStateHeldBefore) {
    for (const auto& c : chemicals()) {
        SimulationState first = makeState(c, soils()[2]);
        ASSERT_FALSE(CalcModel(first));
        SimulationState again = first;
        ASSERT_FALSE(CalcModel(again));
        EXPECT_TRUE(sameBits(again, first)) << c.name;

        // A state that held another simulation's results gets the same bits.
        SimulationState other = makeState(chemicals()[0], soils()[3]);
        ASSERT_FALSE(CalcModel(other));
        testing::setInputs(other, c, soils()[2]);
        ASSERT_FALSE(CalcModel(other));
        EXPECT_TRUE(sameBits(other, first)) << c.name;
    }
}

}  // namespace
}  // namespace zorv
