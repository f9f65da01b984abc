#pragma once
// The soil fugacity model: from the chemical, environment and dosage inputs of the simulation
// state to every derived value, per-phase amount, D value, loss flux, rate constant, residence
// time and half-time, in one fixed sequence of 73 steps.
//
// Inside a step all arithmetic is double precision; each result is rounded once to a 32-bit
// float when it is stored, and later steps read only the stored values. A step fails when its
// formula divides by zero anywhere, performs an invalid operation (such as 0/0), or yields a
// value beyond the 32-bit float range. The model works on a copy of the numbers and commits
// it only when every step has succeeded, so a failed run leaves the state as it was.
// No Qt here.

#include <optional>
#include <string>

#include "core/model/SimulationState.h"

namespace zorv {

enum class CalcFailureKind { DivisionByZero, InvalidOperation, Overflow };

struct CalcFailure {
    int step = 0;          // 1..73, the step whose result could not be stored
    std::string result;    // the result being stored, e.g. "VolFrac(4)" or "TotalVolume"
    CalcFailureKind kind = CalcFailureKind::DivisionByZero;

    // One plain sentence for a message box: the step, the quantity and the reason.
    std::string message() const;
};

// Runs the whole model on st. On success every result is committed into st and nullopt is
// returned. On failure st is left exactly as it was and the failure names the step and result.
[[nodiscard]] std::optional<CalcFailure> CalcModel(SimulationState& st);

// Steps 1 and 2 alone: TempK and the air density PhaseDens(1) from TempC, with the same
// constants and order as the whole model. Same commit-on-success rule.
[[nodiscard]] std::optional<CalcFailure> CalcTempAndAirDensity(SimulationValues& v);

}  // namespace zorv
