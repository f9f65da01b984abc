#pragma once
// The one set of variables that holds a simulation for the whole run: texts, chemical and
// environment inputs, the dosage, every derived value and result of the model, the per-phase
// lists, and the flags, keys and paths through which the windows hand work to one another.
// Exactly one instance lives in the program; windows read and write its members by name.
// No Qt here: the model and its tests use this header on their own.

#include <array>
#include <cstdint>
#include <string>

#include "core/model/MessageTable.h"
#include "core/model/SavedInputs.h"

namespace zorv {

// Numbering of the phases in every per-phase list. Element 0 carries no phase.
namespace PhaseIndex {
inline constexpr int None = 0;
inline constexpr int PoreAir = 1;
inline constexpr int PoreWater = 2;
inline constexpr int OrganicMatter = 3;
inline constexpr int MineralMatter = 4;
inline constexpr int Roots = 5;
inline constexpr int FirstBulk = 1;   // bulk soil: phases 1 to 4
inline constexpr int LastBulk = 4;
inline constexpr int LastSystem = 5;  // system: phases 1 to 5
}  // namespace PhaseIndex

// A per-phase list declared with indices 0..Last (inclusive), like the model's arrays.
template <int Last>
using PhaseList = std::array<float, Last + 1>;

// Every number of the simulation: inputs, per-phase lists and results. Kept apart from the
// texts so that the model can compute into a copy and commit it in one assignment.
struct SimulationValues {
    // Chemical inputs
    float TempC = 0;
    float MolarMass = 0;
    float WaterSol = 0;
    float VapPress = 0;
    float LogKow = 0;
    float Koc = 0;
    float Kmw = 0;
    float HalfLife = 0;

    // Dosage (kg/ha)
    float Dosage = 0;

    // Environment inputs (VolFrac 1, 2 and PhaseDens 2..5 are in the lists below)
    float Area = 0;
    float Depth = 0;
    float DiffPath = 0;
    float LeachRate = 0;
    float DiffAir = 0;
    float DiffWater = 0;
    float BoundaryThick = 0;
    float FracOC = 0;
    float FracOCinOM = 0;
    float RootVolFrac = 0;
    float RootLipidFrac = 0;

    // Per-phase lists, indexed by PhaseIndex
    PhaseList<6> VolFrac{};
    PhaseList<7> PhaseDens{};
    PhaseList<5> PhaseVol{};
    PhaseList<5> PhaseMass{};
    PhaseList<5> ZVal{};
    PhaseList<5> ConcMol{};
    PhaseList<5> AmtMol{};
    PhaseList<5> AmtPct{};
    PhaseList<5> ConcG{};
    PhaseList<5> AmtG{};
    PhaseList<5> ConcUgG{};

    // Derived values
    float TempK = 0;
    float WaterSolMol = 0;
    float VapDensity = 0;
    float HalfLifeDays = 0;
    float HenryK = 0;
    float Kaw = 0;
    float Kow = 0;
    float Kom = 0;
    float Kmm = 0;
    float FracOM = 0;
    float FracMM = 0;
    float BulkVolFrac = 0;
    float TotalVolume = 0;
    float BulkVolume = 0;
    float BulkMass = 0;
    float BulkDensity = 0;
    float DryMass = 0;
    float OCMass = 0;
    float DiffAirCm2s = 0;
    float DiffWaterCm2s = 0;
    float ChemMassIn = 0;
    float ChemMoles = 0;
    float ChemMass = 0;
    float SumVZ = 0;
    float Fugacity = 0;
    float FugacityMicroPa = 0;
    float BulkAmtMol = 0;
    float BulkAmtG = 0;
    float BulkAmtPct = 0;
    float TotalAmtPct = 0;
    float BulkConcMol = 0;
    float BulkConcG = 0;
    float BulkConcUgG = 0;
    float DryConcUgG = 0;
    float kReact = 0;
    float kReactDay = 0;

    // Transport, loss and time results
    float DiffAirH = 0, DiffWaterH = 0;
    float MQAir = 0, MQWater = 0;
    float EffDiffAir = 0, EffDiffWater = 0;
    float DAirDiff = 0, DWaterDiff = 0;
    float MTCAir = 0;
    float DBoundary = 0;
    float DVolat = 0;
    float LeachFlow = 0;
    float DLeach = 0;
    float DReact = 0;
    float DTotal = 0;
    float NTotal = 0, NLeach = 0, NVolat = 0, NReact = 0;
    float GTotal = 0, GLeach = 0, GVolat = 0, GReact = 0;
    float GLeachDay = 0, GVolatDay = 0, GReactDay = 0;
    float UgTotalDay = 0, UgLeachDay = 0, UgVolatDay = 0, UgReactDay = 0;
    float LeachPct = 0, VolatPct = 0, ReactPct = 0;
    float TotalLossPct = 0;
    float kTotal = 0, kVolat = 0, kLeach = 0;
    float HLTotal = 0, HLVolat = 0, HLLeach = 0;
    float HLTotalDays = 0, HLVolatDays = 0, HLLeachDays = 0;
    float TauTotal = 0, TauVolat = 0, TauLeach = 0, TauReact = 0;
    float TauTotalDays = 0, TauVolatDays = 0, TauLeachDays = 0, TauReactDays = 0;

};

struct SimulationState : SimulationValues {
    // Texts
    std::string AppVersion;
    std::string NoticeText;
    std::string DegSign;
    std::string CubeSign;
    std::string SquareSign;
    std::string MicroSign;
    std::string SimID;
    std::string SimComments;
    std::string CurChemName;
    std::string CurEnvName;

    // Flags, keys, counters and paths
    bool ValidationFailed = false;
    bool SnapshotFlag = false;
    bool RestoreFlag = false;
    bool ChemFound = false;
    bool EnvFound = false;
    bool ValuesMatchDb = false;
    std::string MsgAnswer;
    std::string HelpKey;
    std::string DbOpMode;
    std::string NewChemName;
    std::string NewEnvName;
    std::int64_t SaveCount = 0;  // the number in the proposed CSV file name; wide enough never to stop counting
    std::string ChemDbPath;
    std::string EnvDbPath;

    // Titles, prompts and button styles of the message boxes
    MessageTable Msg;

    // Snapshot of the input dialogs
    SavedInputs Saved;
};

}  // namespace zorv
