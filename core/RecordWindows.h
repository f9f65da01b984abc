#pragma once
// How a record database describes its windows, flags and messages, once, for the flow that its
// dialogs share (core/RecordFlow.h): its properties dialog, question dialog, confirmation sheet
// and new-record dialog reach one another through it.

#include <string>

namespace zorv {

class DbConfirmSheet;
class Program;
class RecordDialogHost;
class Window;
struct MessageTable;
struct SimulationState;

struct RecordWindows {
    bool SimulationState::*found;           // the result of the last lookup: ChemFound, EnvFound
    std::string SimulationState::*newName;  // the new name of a Rename: NewChemName, NewEnvName
    RecordDialogHost& (*host)(Program&);    // the properties dialog (built if it does not exist)
    Window& (*question)(Program&);          // the question dialog, built with its load step
    DbConfirmSheet& (*sheet)(Program&);     // the confirmation sheet
    Window& (*newRecord)(Program&);         // the new-record dialog
    void (*destroyQuestion)(Program&);
    void (*destroySheet)(Program&);
    void (*destroyNewRecord)(Program&);
    // The database's own messages.
    std::string MessageTable::*exists;
    std::string MessageTable::*titleExists;
    std::string MessageTable::*notInDb;
    std::string MessageTable::*titleNotInDb;
    std::string MessageTable::*differs;
    std::string MessageTable::*titleDiffers;
    std::string MessageTable::*addHint;
    std::string MessageTable::*titleAddHint;
    const char* simulationDeletion;  // the mode of Delete for a name that is not stored
};

// The functions of a RecordWindows for the windows in the slots given (members of Forms), for a
// database's .cpp file, where the windows' classes are complete.
template <auto Slot, class P = Program>
Window& BuildSlot(P& p)
{
    return (p.forms.*Slot).get();
}
template <auto Slot, class P = Program>
void DestroySlot(P& p)
{
    (p.forms.*Slot).destroy();
}
template <auto Slot, class P = Program>
DbConfirmSheet& SheetSlot(P& p)
{
    return (p.forms.*Slot).get();
}
template <auto Slot, class P = Program>
RecordDialogHost& HostSlot(P& p)
{
    return (p.forms.*Slot).get();
}

}  // namespace zorv
