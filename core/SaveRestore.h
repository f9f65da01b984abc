#pragma once
// Snapshot and restore of the input dialogs. A caller sets SnapshotFlag or RestoreFlag and calls
// the dialog's procedure at once; the procedure takes the snapshot when SnapshotFlag is set (and
// clears it), otherwise restores when RestoreFlag is set (and clears it), otherwise does nothing.

namespace zorv {

class Program;

void SaveRestoreConc(Program& prog);
void SaveRestoreChem(Program& prog);
void SaveRestoreEnv(Program& prog);

}  // namespace zorv
