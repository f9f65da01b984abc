#include "chemical/frmDBMessage.h"

#include "chemical/frmChemProp.h"
#include "core/Program.h"

namespace zorv {

namespace {
const DbQuestionTexts kTexts{
    "The chemical you have selected to save is in the\n\rChemical Database, however one or more of the "
    "chemical\r\nproperties differ from those in the Database.",
    "The chemical you have selected for deletion is in the\n\rChemical Database, however one or more of the "
    "chemical\r\nproperties differ from those in the Database.",
    "If you wish to change (or overwrite), the original values\n\rwith the current values, select \"Change\".",
    "If you wish to remove this chemical and its original values\n\rfrom the Chemical Database, select "
    "\"Database\".",
    "If you wish to save these values without altering the\n\roriginal values, you must rename the chemical (ex. "
    "Benzene2)\n\rAfter entering a name, select \"Rename\".",
    "If you wish to remove the current chemical and its values from\n\rthis simulation only, select "
    "\"Simulation\".",
    "If neither action is desired, select \"Cancel\" to return\n\r to the Chemical Properties form.",
    "New Chemical Name",
    "The New Chemical Name has not\r\nbeen completed.  Please enter.",
    "Chemical Name Incomplete",
    "This Chemical Name is already in use.\r\nPlease enter a different name.",
    "Duplicate Chemical Name",
    "DBMessS",
    "DBMessD",
};

const DbQuestionLayout kLayout{
    "frmDBMessage",
    7605,
    6285,
    "txtNewChemNm",
    {0, 0, 7605, 255},         // band
    {480, 420, 6645, 1095},    // Frame5
    {120, 300, 480, 480},      // Image1
    {720, 240, 5805, 735},     // Label2
    {480, 1620, 6645, 855},    // Frame1
    {120, 240, 6405, 495},     // Label3
    {480, 2580, 6645, 1695},   // Frame4
    {120, 200, 6405, 735},     // Label6
    {720, 1200, 1935, 255},    // Label7
    {2760, 1110, 3375, 375},   // txtNewChemNm
    {480, 2580, 6645, 1695},   // Frame2, in Frame4's place
    {120, 600, 6405, 495},     // Label5
    {480, 4380, 6645, 855},    // Frame3
    {120, 240, 6405, 495},     // Label4
    {1275, 5580, 1095, 375},   // cmdDBMess1
    {2595, 5580, 1095, 375},   // cmdDBMess2 / cmdDBMess3
    {3915, 5580, 1095, 375},   // cmdDBMessCanc
    {5235, 5580, 1095, 375},   // cmdDBOpHelp
};
}  // namespace

frmDBMessage::frmDBMessage(Program& prog_) : DbQuestionDialog(prog_, ChemicalWindows(), kLayout, kTexts)
{
    txtNewChemNm = newNameBox;
}

}  // namespace zorv
