#include "core/model/CalcModel.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace zorv {
namespace {

static_assert(std::is_trivially_copyable_v<SimulationValues>,
              "the model commits its working copy of the numbers in one assignment");

// ---------------------------------------------------------------------------------------------
// Arithmetic inside a step.
//
// A Num is a double-precision intermediate of one formula together with the first fault met
// while forming it, in evaluation order (left operand's subtree, then right operand's, then the
// operation itself). Only Num values can be combined and only a Num can be stored, and a Num is
// made only from a stored 32-bit value (N) or a double constant (C), so no formula can slip
// into single-precision arithmetic or round in between by accident.
//
// Faults that need an explicit test:
//  - a division whose divisor is zero: 0/0 is an invalid operation, anything else / 0 is a
//    division by zero. This is recorded even when a later operation of the same formula turns
//    the infinite quotient back into a finite value (x / inf == 0).
//  - a power that divides by zero (0 raised to a negative exponent) or is undefined (a negative
//    base raised to a fractional exponent).
// Sums, differences and products of finite doubles need no test of their own: their operands
// are widened 32-bit values, so no product of the few factors a formula holds can leave the
// double range, and an infinity or NaN inside a formula can only come from a recorded fault
// (or from a non-finite stored operand, which the store check below then reports).
enum class Fault : unsigned char { None, DivisionByZero, Invalid };

struct Num {
    double x;
    Fault fault;
};

constexpr Num C(double constant) { return {constant, Fault::None}; }
inline Num N(float stored) { return {static_cast<double>(stored), Fault::None}; }

inline Fault firstOf(Fault a, Fault b) { return a != Fault::None ? a : b; }

inline Num operator+(Num a, Num b) { return {a.x + b.x, firstOf(a.fault, b.fault)}; }
inline Num operator-(Num a, Num b) { return {a.x - b.x, firstOf(a.fault, b.fault)}; }
inline Num operator*(Num a, Num b) { return {a.x * b.x, firstOf(a.fault, b.fault)}; }
inline Num operator/(Num a, Num b) {
    Fault own = Fault::None;
    if (b.x == 0.0) [[unlikely]]
        own = (a.x == 0.0 || std::isnan(a.x)) ? Fault::Invalid : Fault::DivisionByZero;
    return {a.x / b.x, firstOf(firstOf(a.fault, b.fault), own)};
}

inline Num Pow(Num base, Num exponent) {
    const double r = std::pow(base.x, exponent.x);
    Fault own = Fault::None;
    if (base.x == 0.0 && exponent.x < 0.0)
        own = Fault::DivisionByZero;
    else if (std::isnan(r) && !std::isnan(base.x) && !std::isnan(exponent.x))
        own = Fault::Invalid;
    return {r, firstOf(firstOf(base.fault, exponent.fault), own)};
}

// Constants of the formulas, as doubles.
constexpr Num kZeroCelsius = C(273.15);     // K
constexpr Num kGasConstant = C(8.314);      // Pa·m³/(mol·K)
constexpr Num kAirPressureMolarMass = C(2938.425);  // Pa·kg/mol: 101325 Pa × 0.029 kg/mol
constexpr Num kLn2 = C(0.6931471805599453);
constexpr Num kTortuosityExponent = C(10.0 / 3.0);

// ---------------------------------------------------------------------------------------------
// One run of the steps on a working copy of the numbers.

struct StepFailed {
    int step;
    const char* name;
    int index;  // element of a per-phase list, or -1 for a single value
    CalcFailureKind kind;
};

class ModelRun {
public:
    explicit ModelRun(SimulationValues& w) : w(w) {}

    void temperatureAndAirDensity();
    void all();

private:
    void chemicalProperties();
    void soilComposition();
    void volumesAndMasses();
    void zValuesAndFugacity();
    void perPhase();
    void bulkTotals();
    void dValues();
    void lossFluxes();
    void timesAndRates();

    void step(int n) { step_ = n; }

    // Stores a result rounded once to 32 bits, after checking the step's formula.
    void put(float& dst, Num r, const char* name, int index = -1) {
        const float f = static_cast<float>(r.x);
        if (r.fault != Fault::None || !std::isfinite(f)) [[unlikely]]
            fail(r, name, index);
        dst = f;
    }

    [[noreturn]] [[gnu::noinline]] void fail(Num r, const char* name, int index) const {
        CalcFailureKind kind;
        if (r.fault == Fault::DivisionByZero)
            kind = CalcFailureKind::DivisionByZero;
        else if (r.fault == Fault::Invalid || std::isnan(r.x))
            kind = CalcFailureKind::InvalidOperation;
        else
            kind = CalcFailureKind::Overflow;  // infinite, or rounds to an infinite float
        throw StepFailed{step_, name, index, kind};
    }

    SimulationValues& w;
    int step_ = 0;
};

constexpr int Air = PhaseIndex::PoreAir;
constexpr int Water = PhaseIndex::PoreWater;
constexpr int OM = PhaseIndex::OrganicMatter;
constexpr int MM = PhaseIndex::MineralMatter;
constexpr int Roots = PhaseIndex::Roots;

void ModelRun::temperatureAndAirDensity() {
    step(1);
    put(w.TempK, N(w.TempC) + kZeroCelsius, "TempK");
    step(2);
    put(w.PhaseDens[Air], kAirPressureMolarMass / kGasConstant / N(w.TempK), "PhaseDens", Air);
}

void ModelRun::chemicalProperties() {
    temperatureAndAirDensity();
    step(3);
    put(w.VapDensity, N(w.VapPress) * N(w.MolarMass) / kGasConstant / N(w.TempK), "VapDensity");
    step(4);
    put(w.WaterSolMol, N(w.WaterSol) / N(w.MolarMass), "WaterSolMol");
    step(5);
    put(w.HenryK, N(w.VapPress) / N(w.WaterSolMol), "HenryK");
    step(6);
    put(w.kReact, kLn2 / N(w.HalfLife), "kReact");
    step(7);
    put(w.kReactDay, N(w.kReact) * C(24), "kReactDay");
    step(8);
    put(w.HalfLifeDays, N(w.HalfLife) / C(24), "HalfLifeDays");
}

void ModelRun::soilComposition() {
    step(9);
    put(w.FracOM, N(w.FracOC) / N(w.FracOCinOM), "FracOM");
    step(10);
    put(w.FracMM, C(1) - N(w.FracOM), "FracMM");
    step(11);
    put(w.Kom, N(w.Koc) * N(w.FracOCinOM), "Kom");
    step(12);
    put(w.Kmm, N(w.Kmw) * N(w.PhaseDens[MM]) / C(1000), "Kmm");
    step(13);
    put(w.Kaw, N(w.HenryK) / kGasConstant / N(w.TempK), "Kaw");
    step(14);
    put(w.Kow, Pow(C(10), N(w.LogKow)), "Kow");
}

void ModelRun::volumesAndMasses() {
    // The solid volume left after air, water and roots is split so that organic matter makes up
    // the mass fraction FracOM of the dry soil; organic matter takes the rest of that volume.
    step(15);
    put(w.VolFrac[MM],
        (C(1) - N(w.VolFrac[Air]) - N(w.VolFrac[Water]) - N(w.RootVolFrac)) /
            (N(w.FracOM) * N(w.PhaseDens[MM]) / ((C(1) - N(w.FracOM)) * N(w.PhaseDens[OM])) + C(1)),
        "VolFrac", MM);
    step(16);
    put(w.VolFrac[OM],
        C(1) - N(w.VolFrac[Air]) - N(w.VolFrac[Water]) - N(w.VolFrac[MM]) - N(w.RootVolFrac),
        "VolFrac", OM);
    step(17);
    put(w.BulkVolFrac, N(w.VolFrac[Water]) + N(w.VolFrac[Air]) + N(w.VolFrac[OM]) + N(w.VolFrac[MM]),
        "BulkVolFrac");
    step(18);
    put(w.TotalVolume, N(w.Depth) * N(w.Area), "TotalVolume");
    step(19);
    put(w.BulkVolume, N(w.TotalVolume) * N(w.BulkVolFrac), "BulkVolume");
    step(20);
    for (int i = Air; i <= MM; ++i)
        put(w.PhaseVol[i], N(w.TotalVolume) * N(w.VolFrac[i]), "PhaseVol", i);
    step(21);
    put(w.PhaseVol[Roots], N(w.TotalVolume) * N(w.RootVolFrac), "PhaseVol", Roots);
    step(22);  // the running sum is stored, and so rounded, after every addition
    put(w.BulkMass, C(0), "BulkMass");
    for (int i = Air; i <= MM; ++i) {
        put(w.PhaseMass[i], N(w.PhaseVol[i]) * N(w.PhaseDens[i]), "PhaseMass", i);
        put(w.BulkMass, N(w.BulkMass) + N(w.PhaseMass[i]), "BulkMass");
    }
    step(23);
    put(w.PhaseMass[Roots], N(w.PhaseVol[Roots]) * N(w.PhaseDens[Roots]), "PhaseMass", Roots);
    step(24);
    put(w.BulkDensity, N(w.BulkMass) / N(w.BulkVolume), "BulkDensity");
    step(25);
    put(w.DryMass, N(w.PhaseMass[MM]) + N(w.PhaseMass[OM]), "DryMass");
    step(26);
    put(w.OCMass, N(w.DryMass) * N(w.FracOC), "OCMass");
}

void ModelRun::zValuesAndFugacity() {
    step(27);
    put(w.ZVal[Air], C(1) / kGasConstant / N(w.TempK), "ZVal", Air);
    step(28);
    put(w.ZVal[Water], C(1) / N(w.HenryK), "ZVal", Water);
    step(29);  // Kom carries no density factor here, unlike Kmm
    put(w.ZVal[OM], N(w.Kom) * N(w.ZVal[Water]), "ZVal", OM);
    step(30);
    put(w.ZVal[MM], N(w.Kmm) * N(w.ZVal[Water]), "ZVal", MM);
    step(31);
    put(w.ZVal[Roots], N(w.RootLipidFrac) * N(w.Kow) * N(w.ZVal[Water]), "ZVal", Roots);
    step(32);  // kg/ha times m² gives g after dividing by 10
    put(w.ChemMassIn, N(w.Dosage) * N(w.Area) / C(10), "ChemMassIn");
    step(33);
    put(w.ChemMoles, N(w.ChemMassIn) / N(w.MolarMass), "ChemMoles");
    step(34);
    put(w.SumVZ,
        N(w.ZVal[Water]) * N(w.PhaseVol[Water]) + N(w.ZVal[Air]) * N(w.PhaseVol[Air]) +
            N(w.ZVal[OM]) * N(w.PhaseVol[OM]) + N(w.ZVal[MM]) * N(w.PhaseVol[MM]) +
            N(w.ZVal[Roots]) * N(w.PhaseVol[Roots]),
        "SumVZ");
    step(35);
    put(w.Fugacity, N(w.ChemMoles) / N(w.SumVZ), "Fugacity");
    step(36);
    put(w.FugacityMicroPa, Pow(C(10), C(6)) * N(w.Fugacity), "FugacityMicroPa");
}

void ModelRun::perPhase() {
    step(37);
    for (int i = Air; i <= Roots; ++i) {
        put(w.ConcMol[i], N(w.Fugacity) * N(w.ZVal[i]), "ConcMol", i);
        put(w.ConcG[i], N(w.MolarMass) * N(w.ConcMol[i]), "ConcG", i);
        put(w.ConcUgG[i], N(w.ConcG[i]) * C(1000) / N(w.PhaseDens[i]), "ConcUgG", i);
        put(w.AmtMol[i], N(w.ConcMol[i]) * N(w.PhaseVol[i]), "AmtMol", i);
        put(w.AmtG[i], N(w.MolarMass) * N(w.AmtMol[i]), "AmtG", i);
        put(w.AmtPct[i], N(w.AmtMol[i]) * C(100) / N(w.ChemMoles), "AmtPct", i);
    }
}

void ModelRun::bulkTotals() {
    step(38);
    put(w.BulkAmtMol, N(w.AmtMol[Water]) + N(w.AmtMol[Air]) + N(w.AmtMol[OM]) + N(w.AmtMol[MM]),
        "BulkAmtMol");
    step(39);
    put(w.BulkConcMol, N(w.BulkAmtMol) / N(w.BulkVolume), "BulkConcMol");
    step(40);
    put(w.BulkConcG, N(w.BulkConcMol) * N(w.MolarMass), "BulkConcG");
    step(41);
    put(w.BulkConcUgG, N(w.BulkConcG) * C(1000) / N(w.BulkDensity), "BulkConcUgG");
    step(42);  // mineral matter before organic matter
    put(w.BulkAmtG, N(w.AmtG[Water]) + N(w.AmtG[Air]) + N(w.AmtG[MM]) + N(w.AmtG[OM]), "BulkAmtG");
    step(43);
    put(w.ChemMass, N(w.ChemMoles) * N(w.MolarMass), "ChemMass");
    step(44);
    put(w.BulkAmtPct, N(w.AmtPct[Water]) + N(w.AmtPct[Air]) + N(w.AmtPct[OM]) + N(w.AmtPct[MM]),
        "BulkAmtPct");
    step(45);
    put(w.TotalAmtPct, N(w.BulkAmtPct) + N(w.AmtPct[Roots]), "TotalAmtPct");
    step(46);
    put(w.DryConcUgG, N(w.BulkAmtG) * C(1000) / N(w.DryMass), "DryConcUgG");
}

void ModelRun::dValues() {
    step(47);
    put(w.DiffAirH, N(w.DiffAir) / C(24), "DiffAirH");
    step(48);  // the power is held as a double and the sum formed in double
    put(w.MQAir,
        Pow(N(w.VolFrac[Air]), kTortuosityExponent) / Pow(N(w.VolFrac[Water]) + N(w.VolFrac[Air]), C(2)),
        "MQAir");
    step(49);
    put(w.EffDiffAir, N(w.MQAir) * N(w.DiffAirH), "EffDiffAir");
    step(50);
    put(w.DAirDiff, N(w.EffDiffAir) * N(w.Area) * N(w.ZVal[Air]) / N(w.DiffPath), "DAirDiff");
    step(51);
    put(w.DiffWaterH, N(w.DiffWater) / C(24), "DiffWaterH");
    step(52);
    put(w.MQWater,
        Pow(N(w.VolFrac[Water]), kTortuosityExponent) /
            Pow(N(w.VolFrac[Water]) + N(w.VolFrac[Air]), C(2)),
        "MQWater");
    step(53);
    put(w.EffDiffWater, N(w.MQWater) * N(w.DiffWaterH), "EffDiffWater");
    step(54);
    put(w.DWaterDiff, N(w.EffDiffWater) * N(w.Area) * N(w.ZVal[Water]) / N(w.DiffPath), "DWaterDiff");
    step(55);
    put(w.DiffAirCm2s, N(w.DiffAir) * C(10000) / C(86400), "DiffAirCm2s");
    step(56);
    put(w.DiffWaterCm2s, N(w.DiffWater) * C(10000) / C(86400), "DiffWaterCm2s");
    step(57);
    put(w.MTCAir, N(w.DiffAirH) / N(w.BoundaryThick), "MTCAir");
    step(58);
    put(w.DBoundary, N(w.MTCAir) * N(w.Area) * N(w.ZVal[Air]), "DBoundary");
    step(59);  // air and water paths in parallel, in series with the boundary layer
    put(w.DVolat, C(1) / (C(1) / (N(w.DWaterDiff) + N(w.DAirDiff)) + C(1) / N(w.DBoundary)), "DVolat");
    step(60);
    put(w.LeachFlow, N(w.LeachRate) * N(w.Area) / C(1000) / C(24), "LeachFlow");
    step(61);
    put(w.DLeach, N(w.LeachFlow) * N(w.ZVal[Water]), "DLeach");
    step(62);
    put(w.DReact, N(w.SumVZ) * N(w.kReact), "DReact");
    step(63);
    put(w.DTotal, N(w.DReact) + N(w.DVolat) + N(w.DLeach), "DTotal");
}

void ModelRun::lossFluxes() {
    step(64);
    put(w.NTotal, N(w.DTotal) * N(w.Fugacity), "NTotal");
    put(w.NLeach, N(w.DLeach) * N(w.Fugacity), "NLeach");
    put(w.NVolat, N(w.DVolat) * N(w.Fugacity), "NVolat");
    put(w.NReact, N(w.DReact) * N(w.Fugacity), "NReact");
    step(65);
    put(w.GTotal, N(w.NTotal) * N(w.MolarMass), "GTotal");
    put(w.GLeach, N(w.NLeach) * N(w.MolarMass), "GLeach");
    put(w.GVolat, N(w.NVolat) * N(w.MolarMass), "GVolat");
    put(w.GReact, N(w.NReact) * N(w.MolarMass), "GReact");
    step(66);
    put(w.GLeachDay, N(w.GLeach) * C(24), "GLeachDay");
    put(w.GVolatDay, N(w.GVolat) * C(24), "GVolatDay");
    put(w.GReactDay, N(w.GReact) * C(24), "GReactDay");
    step(67);  // from the hourly value: the product with 24 is formed again, not read back rounded
    put(w.UgTotalDay, N(w.GTotal) * C(24) * C(1000000), "UgTotalDay");
    put(w.UgLeachDay, N(w.GLeach) * C(24) * C(1000000), "UgLeachDay");
    put(w.UgVolatDay, N(w.GVolat) * C(24) * C(1000000), "UgVolatDay");
    put(w.UgReactDay, N(w.GReact) * C(24) * C(1000000), "UgReactDay");
    step(68);
    put(w.LeachPct, N(w.NLeach) * C(100) / N(w.NTotal), "LeachPct");
    put(w.VolatPct, N(w.NVolat) * C(100) / N(w.NTotal), "VolatPct");
    put(w.ReactPct, N(w.NReact) * C(100) / N(w.NTotal), "ReactPct");
    step(69);
    put(w.TotalLossPct, N(w.VolatPct) + N(w.LeachPct) + N(w.ReactPct), "TotalLossPct");
}

void ModelRun::timesAndRates() {
    step(70);
    put(w.kTotal, N(w.DTotal) / N(w.SumVZ), "kTotal");
    put(w.kVolat, N(w.DVolat) / N(w.SumVZ), "kVolat");
    put(w.kLeach, N(w.DLeach) / N(w.SumVZ), "kLeach");
    step(71);
    put(w.TauTotal, C(1) / N(w.kTotal), "TauTotal");
    put(w.TauVolat, C(1) / N(w.kVolat), "TauVolat");
    put(w.TauLeach, C(1) / N(w.kLeach), "TauLeach");
    put(w.TauReact, C(1) / N(w.kReact), "TauReact");
    step(72);
    put(w.TauTotalDays, N(w.TauTotal) / C(24), "TauTotalDays");
    put(w.TauVolatDays, N(w.TauVolat) / C(24), "TauVolatDays");
    put(w.TauLeachDays, N(w.TauLeach) / C(24), "TauLeachDays");
    put(w.TauReactDays, N(w.TauReact) / C(24), "TauReactDays");
    step(73);
    put(w.HLTotal, kLn2 / N(w.kTotal), "HLTotal");
    put(w.HLTotalDays, N(w.HLTotal) / C(24), "HLTotalDays");
    put(w.HLVolat, kLn2 / N(w.kVolat), "HLVolat");
    put(w.HLVolatDays, N(w.HLVolat) / C(24), "HLVolatDays");
    put(w.HLLeach, kLn2 / N(w.kLeach), "HLLeach");
    put(w.HLLeachDays, N(w.HLLeach) / C(24), "HLLeachDays");
}

void ModelRun::all() {
    chemicalProperties();
    soilComposition();
    volumesAndMasses();
    zValuesAndFugacity();
    perPhase();
    bulkTotals();
    dValues();
    lossFluxes();
    timesAndRates();
}

CalcFailure toFailure(const StepFailed& f) {
    std::string result = f.name;
    if (f.index >= 0)
        result += "(" + std::to_string(f.index) + ")";
    return CalcFailure{f.step, std::move(result), f.kind};
}

// Runs steps on a working copy and commits it only when every step has been stored.
template <typename Steps>
std::optional<CalcFailure> runAndCommit(SimulationValues& target, Steps steps) {
    SimulationValues work = target;
    try {
        ModelRun run(work);
        steps(run);
    } catch (const StepFailed& f) {
        return toFailure(f);
    }
    target = work;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Plain-language names of the results, for the failure message.

struct Described {
    const char* name;
    const char* text;
};

constexpr Described kSingleResults[] = {
    {"TempK", "the absolute temperature"},
    {"VapDensity", "the vapour density"},
    {"WaterSolMol", "the molar water solubility"},
    {"HenryK", "the Henry's law constant"},
    {"kReact", "the degradation rate constant"},
    {"kReactDay", "the degradation rate constant per day"},
    {"HalfLifeDays", "the degradation half-life in days"},
    {"FracOM", "the mass fraction of organic matter in dry soil"},
    {"FracMM", "the mass fraction of mineral matter in dry soil"},
    {"Kom", "the organic matter-water partition coefficient"},
    {"Kmm", "the mineral matter-water partition coefficient"},
    {"Kaw", "the air-water partition coefficient"},
    {"Kow", "the octanol-water partition coefficient"},
    {"BulkVolFrac", "the volume fraction of bulk soil"},
    {"TotalVolume", "the volume of the soil layer"},
    {"BulkVolume", "the volume of bulk soil"},
    {"BulkMass", "the mass of bulk soil"},
    {"BulkDensity", "the density of bulk soil"},
    {"DryMass", "the mass of dry soil"},
    {"OCMass", "the mass of organic carbon"},
    {"ChemMassIn", "the mass of chemical applied"},
    {"ChemMoles", "the amount of chemical in the system"},
    {"SumVZ", "the sum of Z value times volume over all phases"},
    {"Fugacity", "the fugacity"},
    {"FugacityMicroPa", "the fugacity in micropascal"},
    {"BulkAmtMol", "the amount of chemical in bulk soil"},
    {"BulkConcMol", "the molar concentration in bulk soil"},
    {"BulkConcG", "the mass concentration in bulk soil"},
    {"BulkConcUgG", "the concentration per mass of bulk soil"},
    {"BulkAmtG", "the mass of chemical in bulk soil"},
    {"ChemMass", "the mass of chemical in the system"},
    {"BulkAmtPct", "the share of the chemical in bulk soil"},
    {"TotalAmtPct", "the share of the chemical in the whole system"},
    {"DryConcUgG", "the concentration per mass of dry soil"},
    {"DiffAirH", "the molecular diffusivity in air per hour"},
    {"MQAir", "the tortuosity factor for air"},
    {"EffDiffAir", "the effective diffusivity in air"},
    {"DAirDiff", "the air diffusion D value"},
    {"DiffWaterH", "the molecular diffusivity in water per hour"},
    {"MQWater", "the tortuosity factor for water"},
    {"EffDiffWater", "the effective diffusivity in water"},
    {"DWaterDiff", "the water diffusion D value"},
    {"DiffAirCm2s", "the molecular diffusivity in air in cm2/s"},
    {"DiffWaterCm2s", "the molecular diffusivity in water in cm2/s"},
    {"MTCAir", "the air-side mass transfer coefficient"},
    {"DBoundary", "the air boundary layer D value"},
    {"DVolat", "the volatilization D value"},
    {"LeachFlow", "the leaching water flow"},
    {"DLeach", "the leaching D value"},
    {"DReact", "the reaction D value"},
    {"DTotal", "the total D value"},
    {"NTotal", "the total loss flux"},
    {"NLeach", "the leaching flux"},
    {"NVolat", "the volatilization flux"},
    {"NReact", "the reaction flux"},
    {"GTotal", "the total loss flux in grams"},
    {"GLeach", "the leaching flux in grams"},
    {"GVolat", "the volatilization flux in grams"},
    {"GReact", "the reaction flux in grams"},
    {"GLeachDay", "the leaching flux in grams per day"},
    {"GVolatDay", "the volatilization flux in grams per day"},
    {"GReactDay", "the reaction flux in grams per day"},
    {"UgTotalDay", "the total loss flux in micrograms per day"},
    {"UgLeachDay", "the leaching flux in micrograms per day"},
    {"UgVolatDay", "the volatilization flux in micrograms per day"},
    {"UgReactDay", "the reaction flux in micrograms per day"},
    {"LeachPct", "the leaching share of the total loss"},
    {"VolatPct", "the volatilization share of the total loss"},
    {"ReactPct", "the reaction share of the total loss"},
    {"TotalLossPct", "the sum of the loss shares"},
    {"kTotal", "the overall loss rate constant"},
    {"kVolat", "the volatilization rate constant"},
    {"kLeach", "the leaching rate constant"},
    {"TauTotal", "the overall residence time"},
    {"TauVolat", "the volatilization residence time"},
    {"TauLeach", "the leaching residence time"},
    {"TauReact", "the reaction residence time"},
    {"TauTotalDays", "the overall residence time in days"},
    {"TauVolatDays", "the volatilization residence time in days"},
    {"TauLeachDays", "the leaching residence time in days"},
    {"TauReactDays", "the reaction residence time in days"},
    {"HLTotal", "the overall half-time"},
    {"HLTotalDays", "the overall half-time in days"},
    {"HLVolat", "the volatilization half-time"},
    {"HLVolatDays", "the volatilization half-time in days"},
    {"HLLeach", "the leaching half-time"},
    {"HLLeachDays", "the leaching half-time in days"},
};

// Per-phase lists: the text is followed by the phase name.
constexpr Described kListResults[] = {
    {"VolFrac", "the volume fraction of "},
    {"PhaseDens", "the density of "},
    {"PhaseVol", "the volume of "},
    {"PhaseMass", "the mass of "},
    {"ZVal", "the fugacity capacity (Z value) of "},
    {"ConcMol", "the molar concentration in "},
    {"ConcG", "the mass concentration in "},
    {"ConcUgG", "the concentration per mass of "},
    {"AmtMol", "the amount of chemical in "},
    {"AmtG", "the mass of chemical in "},
    {"AmtPct", "the share of the chemical in "},
};

constexpr const char* kPhaseNames[] = {"", "pore air", "pore water", "organic matter",
                                       "mineral matter", "roots"};

std::string describe(const std::string& result) {
    const auto open = result.find('(');
    if (open == std::string::npos) {
        for (const auto& d : kSingleResults)
            if (result == d.name)
                return d.text;
        return "the result";
    }
    const std::string list = result.substr(0, open);
    const int index = std::atoi(result.c_str() + open + 1);
    for (const auto& d : kListResults)
        if (list == d.name && index >= 1 && index <= PhaseIndex::LastSystem)
            return std::string(d.text) + kPhaseNames[index];
    return "the result";
}

}  // namespace

std::string CalcFailure::message() const {
    std::string reason;
    switch (kind) {
    case CalcFailureKind::DivisionByZero:
        reason = "needs a division by zero.";
        break;
    case CalcFailureKind::InvalidOperation:
        reason = "is undefined (an invalid operation such as zero divided by zero).";
        break;
    case CalcFailureKind::Overflow:
        reason = "is too large to be stored (beyond about 3.4E+38 in magnitude).";
        break;
    }
    return "The calculation stopped at step " + std::to_string(step) + ": " + describe(result) + " (" +
           result + ") " + reason;
}

std::optional<CalcFailure> CalcModel(SimulationState& st) {
    return runAndCommit(static_cast<SimulationValues&>(st), [](ModelRun& run) { run.all(); });
}

std::optional<CalcFailure> CalcTempAndAirDensity(SimulationValues& v) {
    return runAndCommit(v, [](ModelRun& run) { run.temperatureAndAirDensity(); });
}

}  // namespace zorv
