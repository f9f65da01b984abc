#pragma once
// Titles, prompts and button styles of every validation and database message box, and the
// prompts of a failed Save To File.
// Start-up fills the table once (FillMessageTable); the Rename steps of the two database
// question dialogs rewrite the four Name* entries before each use.

#include <string>

namespace zorv {

struct MessageTable {
    // Titles
    std::string MsgTitleIncomplete;
    std::string MsgTitleNonNumeric;
    std::string MsgTitleBounds;
    std::string MsgTitleZero;
    std::string MsgTitleNegative;
    std::string MsgTitleNoSaveChem;
    std::string MsgTitleNoSaveEnv;
    std::string MsgTitleSaveChemDb;
    std::string MsgTitleSaveEnvDb;
    std::string MsgTitleChemNotInDb;
    std::string MsgTitleChemNotSaved;
    std::string MsgTitleEnvNotInDb;
    std::string MsgTitleEnvNotSaved;
    std::string MsgTitleNameIncomplete;  // written by a Rename step
    std::string MsgTitleNameDuplicate;   // written by a Rename step

    // Prompts
    std::string MsgIncomplete;
    std::string MsgNonNumeric;
    std::string MsgExponent;
    std::string MsgZero;
    std::string MsgNegative;
    std::string MsgLogKow;
    std::string MsgFraction;
    std::string MsgSumOne;
    std::string MsgOCinOM;
    std::string MsgAbsoluteZero;  // a temperature at or below absolute zero
    std::string MsgChemExists;
    std::string MsgEnvExists;
    std::string MsgAddChemHint;
    std::string MsgAddEnvHint;
    std::string MsgChemNotInDb;
    std::string MsgChemDiffers;
    std::string MsgEnvNotInDb;
    std::string MsgEnvDiffers;
    std::string MsgNameIncomplete;  // written by a Rename step
    std::string MsgNameDuplicate;   // written by a Rename step
    std::string MsgSaveNotDone;       // heads every failure of Save To File, before the file's name
    std::string MsgNotReplacedOwner;  // the picked file belongs to another user
    std::string MsgNotReplacedLinks;  // the picked file has a second hard link

    // Button styles, held as decimal text ("48": OK with exclamation; "33": OK/Cancel with question)
    std::string MsgStyleWarn;
    std::string MsgStyleQuery;
};

// Writes every title, prompt and style with a fixed text; leaves the four Rename entries as they are.
void FillMessageTable(MessageTable& table);

}  // namespace zorv
