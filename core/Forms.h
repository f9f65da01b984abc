#pragma once
// Every window of the program, each in its slot. A window reaches another by name through
// the program's forms (prog.forms.frmMain->cmdEnvP); touching a window that does not exist
// builds it hidden with its load step.

#include "platform/WindowSlot.h"

namespace zorv {

class Program;
class frmSplash;
class frmMain;
class frmSimID;
class frmConc;
class frmHelpLarge;
class frmHelpSmall;
class frmCalcs;
class frmAbout;
class frmChemProp;
class frmNewChem;
class frmDBMessage;
class frmDatabaseOp;
class frmEnvProp;
class frmNewEnv;
class frmEnvDBMessage;
class frmDbOpEnv;
class frmChemParm;
class frmEnvParm;
class frmResults;
class frmDiagram;
class frmPrint;

template <class T>
using Slot = WindowSlot<Program, T>;

struct Forms {
    explicit Forms(Program& p)
        : frmSplash(p), frmMain(p), frmSimID(p), frmConc(p), frmHelpLarge(p), frmHelpSmall(p), frmCalcs(p),
          frmAbout(p), frmChemProp(p), frmNewChem(p), frmDBMessage(p), frmDatabaseOp(p), frmEnvProp(p),
          frmNewEnv(p), frmEnvDBMessage(p), frmDbOpEnv(p), frmChemParm(p), frmEnvParm(p), frmResults(p),
          frmDiagram(p), frmPrint(p)
    {
    }

    // Subsystem 1: core
    Slot<::zorv::frmSplash> frmSplash;
    Slot<::zorv::frmMain> frmMain;
    Slot<::zorv::frmSimID> frmSimID;
    Slot<::zorv::frmConc> frmConc;
    Slot<::zorv::frmHelpLarge> frmHelpLarge;
    Slot<::zorv::frmHelpSmall> frmHelpSmall;
    Slot<::zorv::frmCalcs> frmCalcs;
    Slot<::zorv::frmAbout> frmAbout;
    // Subsystem 2: chemical
    Slot<::zorv::frmChemProp> frmChemProp;
    Slot<::zorv::frmNewChem> frmNewChem;
    Slot<::zorv::frmDBMessage> frmDBMessage;
    Slot<::zorv::frmDatabaseOp> frmDatabaseOp;
    // Subsystem 3: environment
    Slot<::zorv::frmEnvProp> frmEnvProp;
    Slot<::zorv::frmNewEnv> frmNewEnv;
    Slot<::zorv::frmEnvDBMessage> frmEnvDBMessage;
    Slot<::zorv::frmDbOpEnv> frmDbOpEnv;
    // Subsystem 4: output
    Slot<::zorv::frmChemParm> frmChemParm;
    Slot<::zorv::frmEnvParm> frmEnvParm;
    Slot<::zorv::frmResults> frmResults;
    Slot<::zorv::frmDiagram> frmDiagram;
    Slot<::zorv::frmPrint> frmPrint;
};

}  // namespace zorv
