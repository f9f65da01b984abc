// The chemical part of the input snapshot: the name and the eight values of the chemical
// properties dialog. The restore also moves the dialog's binding to the row of the saved name
// (exact comparison), without refreshing it.

#include "chemical/SaveRestoreChem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "chemical/frmChemProp.h"
#include "core/Program.h"
#include "core/SnapshotText.h"

namespace zorv {

void SaveRestoreChem(Program& prog)
{
    SimulationState& st = prog.st;
    SavedInputs& saved = st.Saved;
    if (st.SnapshotFlag) {
        // Touching the dialog may build it; its load step then takes its own snapshot first.
        frmChemProp& dialog = prog.forms.frmChemProp.get();
        const std::span<QLineEdit* const> boxes = dialog.valueBoxes();
        saved.ChemName = dialog.cboChemName->currentText().toStdString();
        saved.MolarMass = SnapshotValue(boxes[0]);
        saved.TempC = SnapshotValue(boxes[1]);
        saved.WaterSol = SnapshotValue(boxes[2]);
        saved.VapPress = SnapshotValue(boxes[3]);
        saved.LogKow = SnapshotValue(boxes[4]);
        saved.Koc = SnapshotValue(boxes[5]);
        saved.Kmw = SnapshotValue(boxes[6]);
        saved.HalfLife = SnapshotValue(boxes[7]);
        st.SnapshotFlag = false;
    } else if (st.RestoreFlag) {
        frmChemProp& dialog = prog.forms.frmChemProp.get();
        const std::span<QLineEdit* const> boxes = dialog.valueBoxes();
        const std::vector<QWidget*> widgets(boxes.begin(), boxes.end());
        const float values[] = {saved.MolarMass, saved.TempC, saved.WaterSol, saved.VapPress,
                                saved.LogKow,    saved.Koc,   saved.Kmw,      saved.HalfLife};
        RestoreRecordDialog(prog, dialog, saved.ChemName, widgets, values);
        st.RestoreFlag = false;
    }
}

}  // namespace zorv
