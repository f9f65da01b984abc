/*
 * Builds the environment's database question dialog from the shared question dialog, handing it
 * the environment windows, a fixed layout and the prompt texts. Its one override answers whether a
 * chosen mode stops before it is handed on. That happens for Change or Database while the
 * properties dialog's name is the stock environment in any letter case.
 */
#include "environment/frmEnvDBMessage.h"

#include <QComboBox>
#include <cstring>

#include "core/Program.h"
#include "environment/frmEnvProp.h"

namespace zorv {

namespace {
// The save and delete statements come first, then one instruction per button, the new-name caption
// and the title and text pairs for an incomplete or a duplicate name. The last two strings are
// passed on and not read here.
const DbQuestionTexts kTexts{
    "The environment you have selected to save is in the\n\rEnvironment Database, however one or more of the "
    "environment\n\rproperties differ from those in the Database.",
    "The environment you have selected for deletion is in the\n\rEnvironment Database, however one or more of the "
    "environment\n\rproperties differ from those in the database.",
    "If you wish to change (or overwrite) the original values\n\rwith the current values, select \"Change\".",
    "If you wish to remove this environment and its original values\n\rfrom the Environment Database, select "
    "\"Database\".",
    "If you wish to save these values without altering the\n\roriginal values, you must rename the environment."
    "\n\rAfter entering a new name, select \"Rename\".",
    "If you wish to remove the current environment and its values from\n\rthis simulation only, select "
    "\"Simulation\".",
    "If neither action is desired, select \"Cancel\" to return\n\rto the Environment Properties form.",
    "New Environment Name",
    "The new environment name has not\r\nbeen completed.  Please enter.",
    "Environment Name Incomplete",
    "This environment name is already in use.\r\nPlease enter a different name.",
    "Duplicate Environment Name",
    "ENVDBMessS",
    "ENVDBMessD",
};

// The rectangle marked for cmdDBMess2 and cmdDBMess3 is shared, so whichever of the two a variant
// uses sits in the same place.
const DbQuestionLayout kLayout{
    "frmEnvDBMessage",
    7890,
    6570,
    "Text1",
    {0, 0, 7935, 255},         // band
    {600, 480, 6615, 975},     // Frame5
    {120, 240, 480, 480},      // Image1
    {720, 240, 5175, 615},     // Label2
    {600, 1680, 6615, 975},    // Frame1
    {120, 240, 6375, 495},     // Label3
    {600, 2760, 6615, 1695},   // Frame4
    {120, 240, 6375, 615},     // Label6
    {840, 1200, 1935, 255},    // Label7
    {2880, 1080, 2895, 375},   // Text1
    {600, 3120, 6615, 1095},   // Frame2
    {240, 360, 5895, 495},     // Label5
    {600, 4560, 6615, 975},    // Frame3
    {120, 240, 6375, 495},     // Label4
    {2160, 5880, 1095, 375},   // cmdDBMess1
    {3480, 5880, 1095, 375},   // cmdDBMess2 / cmdDBMess3
    {4800, 5880, 1095, 375},   // cmdDBMessCanc
    {6120, 5880, 1095, 375},   // cmdDBOpHelp
    true,                      // Tab: Text1, Help, Cancel, Simulation, first button, Rename
};
}  // namespace

frmEnvDBMessage::frmEnvDBMessage(Program& prog_) : DbQuestionDialog(prog_, EnvironmentWindows(), kLayout, kTexts)
{
    // Text1 is another name for the shared dialog's new-name box, not a second control.
    Text1 = newNameBox;
}

// Returns true to stop the chosen mode. Every mode other than CHANGE and DELETE_DB, Rename for
// one, passes without a check.
bool frmEnvDBMessage::refuseHandOver(const char* mode)
{
    // Change overwrites and Database deletes the stored row of the dialog's name.
    if (std::strcmp(mode, "CHANGE") != 0 && std::strcmp(mode, "DELETE_DB") != 0)
        return false;
    // The name that counts is the one in the properties dialog's name box, not this dialog's
    // Text1. refuseStockChange shows the warning itself, so only its result is passed back.
    frmEnvProp& env = prog.forms.frmEnvProp.get();
    return env.refuseStockChange(env.cboEnvName->currentText());
}

}  // namespace zorv
