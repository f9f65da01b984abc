#pragma once
// The environment database confirmation sheet: the environment's name and seventeen values, with
// the air density of the simulation, under a statement of the pending action (by DbOpMode); OK
// adds, changes or deletes the environment, refills the environment properties dialog and closes
// (the flow is the shared sheet's).

#include <array>

#include "core/DbConfirmSheet.h"
#include "environment/EnvironmentSchema.h"

namespace zorv {

class frmDbOpEnv : public DbConfirmSheet {
    Q_OBJECT
public:
    explicit frmDbOpEnv(Program& prog);

    void Form_Load() override;

    TitleBand* Label23;  // title band
    QLabel* Label1;      // statement
    QLabel* Label24;     // instruction
    QGroupBox* Frame5;
    QLabel* Label22;  // "Environment Name"
    QLabel* Label27;  // the name
    QGroupBox* Frame4;
    QGroupBox* Frame2;
    QGroupBox* Frame1;
    QLabel* Label18;  // "Air"
    QLabel* Label25;  // the air density
    // Caption labels and value labels of the seventeen rows, in record order.
    std::array<QLabel*, EnvironmentValueCount> captions{};
    std::span<QLabel* const> values() const { return valueLabels; }

protected:
    // The environment sheet has no cancel button: Escape presses nothing.
    void escapePressed() override {}
    void setUnitCaptions() override;
    void afterReload() override;
};

}  // namespace zorv
