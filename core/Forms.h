#pragma once
// Every window of the program, each in its slot. A window reaches another by name through
// the program's forms (prog.forms.frmConc->Text4); touching a window that does not exist
// builds it hidden with its load step. Only names are declared here: touching a slot takes the
// window's own header, so a window touches only the windows of its own folder and the folders
// below it (the windows below the main window reach it through prog.mainWindow()).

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

    // Program windows (app/): the splash and the main window
    Slot<::zorv::frmSplash> frmSplash;
    Slot<::zorv::frmMain> frmMain;
    // Core windows: identifier, dosage, help viewers, calculations viewer, About box
    Slot<::zorv::frmSimID> frmSimID;
    Slot<::zorv::frmConc> frmConc;
    Slot<::zorv::frmHelpLarge> frmHelpLarge;
    Slot<::zorv::frmHelpSmall> frmHelpSmall;
    Slot<::zorv::frmCalcs> frmCalcs;
    Slot<::zorv::frmAbout> frmAbout;
    // Chemical windows
    Slot<::zorv::frmChemProp> frmChemProp;
    Slot<::zorv::frmNewChem> frmNewChem;
    Slot<::zorv::frmDBMessage> frmDBMessage;
    Slot<::zorv::frmDatabaseOp> frmDatabaseOp;
    // Environment windows
    Slot<::zorv::frmEnvProp> frmEnvProp;
    Slot<::zorv::frmNewEnv> frmNewEnv;
    Slot<::zorv::frmEnvDBMessage> frmEnvDBMessage;
    Slot<::zorv::frmDbOpEnv> frmDbOpEnv;
    // Output windows
    Slot<::zorv::frmChemParm> frmChemParm;
    Slot<::zorv::frmEnvParm> frmEnvParm;
    Slot<::zorv::frmResults> frmResults;
    Slot<::zorv::frmDiagram> frmDiagram;
    Slot<::zorv::frmPrint> frmPrint;
};

}  // namespace zorv
