#pragma once
// Snapshot and restore of the input dialogs. A caller sets SnapshotFlag or RestoreFlag and calls
// the dialog's procedure at once; the procedure takes the snapshot when SnapshotFlag is set (and
// clears it), otherwise restores when RestoreFlag is set (and clears it), otherwise does nothing.
// The dosage dialog's procedure is here; each database's lives in its own folder
// (chemical/SaveRestoreChem.h, environment/SaveRestoreEnv.h).

namespace zorv {

class Program;

void SaveRestoreConc(Program& prog);

}  // namespace zorv
