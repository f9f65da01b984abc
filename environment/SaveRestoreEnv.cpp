// The environment part of the input snapshot: the name and the seventeen values of the
// environment properties dialog, in the snapshot's own order. The restore also moves the
// dialog's binding to the row of the saved name (exact comparison), without refreshing it.

#include "environment/SaveRestoreEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "core/Program.h"
#include "core/SnapshotText.h"
#include "environment/frmEnvProp.h"

namespace zorv {

namespace {
// The snapshot's fields and the record position of the box each one is taken from.
struct SavedField {
    float SavedInputs::*field;
    std::size_t column;
};
constexpr SavedField kFields[] = {
    {&SavedInputs::Area, EnvColumn::Area},
    {&SavedInputs::Depth, EnvColumn::Depth},
    {&SavedInputs::DiffPath, EnvColumn::DiffPath},
    {&SavedInputs::VolFracAir, EnvColumn::VolFracAir},
    {&SavedInputs::VolFracWater, EnvColumn::VolFracWater},
    {&SavedInputs::FracOC, EnvColumn::FracOC},
    {&SavedInputs::FracOCinOM, EnvColumn::FracOCinOM},
    {&SavedInputs::LeachRate, EnvColumn::LeachRate},
    {&SavedInputs::BoundaryThick, EnvColumn::BoundaryThick},
    {&SavedInputs::DiffAir, EnvColumn::DiffAir},
    {&SavedInputs::DiffWater, EnvColumn::DiffWater},
    {&SavedInputs::DensWater, EnvColumn::DensWater},
    {&SavedInputs::DensOM, EnvColumn::DensOM},
    {&SavedInputs::DensMM, EnvColumn::DensMM},
    {&SavedInputs::DensRoots, EnvColumn::DensRoots},
    {&SavedInputs::RootLipid, EnvColumn::RootLipid},
    {&SavedInputs::RootVol, EnvColumn::RootVol},
};
}  // namespace

void SaveRestoreEnv(Program& prog)
{
    SimulationState& st = prog.st;
    SavedInputs& saved = st.Saved;
    if (st.SnapshotFlag) {
        // Touching the dialog may build it; its load step then takes its own snapshot first.
        RecordDialogHost& dialog = prog.forms.frmEnvProp.get();
        saved.EnvName = dialog.recordNameBox()->currentText().toStdString();
        for (const SavedField& f : kFields)
            saved.*f.field = SnapshotValue(dialog.recordValueBoxes()[f.column]);
        st.SnapshotFlag = false;
    } else if (st.RestoreFlag) {
        frmEnvProp& dialog = prog.forms.frmEnvProp.get();
        std::vector<QWidget*> boxes;
        std::vector<float> values;
        for (const SavedField& f : kFields) {
            boxes.push_back(dialog.valueBoxes()[f.column]);
            values.push_back(saved.*f.field);
        }
        RestoreRecordDialog(prog, dialog, saved.EnvName, boxes, values);
        st.RestoreFlag = false;
    }
}

}  // namespace zorv
