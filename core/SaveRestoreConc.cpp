// The dosage part of the input snapshot. The chemical and environment parts live in their own
// folders, each working on its own dialog and its own fields of SavedInputs.

#include <QLineEdit>

#include "core/Program.h"
#include "core/SaveRestore.h"
#include "core/SnapshotText.h"
#include "core/frmConc.h"

namespace zorv {

void SaveRestoreConc(Program& prog)
{
    SimulationState& st = prog.st;
    if (st.SnapshotFlag) {
        // Touching the dialog may build it; its load step then takes its own snapshot first.
        frmConc& dialog = prog.forms.frmConc.get();
        st.Saved.Dosage = SnapshotValue(dialog.Text4);
        st.SnapshotFlag = false;
    } else if (st.RestoreFlag) {
        frmConc& dialog = prog.forms.frmConc.get();
        RestoreValue(dialog.Text4, st.Saved.Dosage);
        st.RestoreFlag = false;
    }
}

}  // namespace zorv
