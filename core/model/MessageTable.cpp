/*
 * Writes the fixed English texts of the message table, one assignment per entry, so a second call
 * leaves the same values. Titles come first, then prompts, then the two button styles held as
 * decimal text. The four Name entries filled by the Rename steps are not touched. Lines inside a
 * prompt are broken with carriage return and line feed pairs, and the compiler joins adjacent
 * literals into one string.
 */
#include "core/model/MessageTable.h"

namespace zorv {

void FillMessageTable(MessageTable& t)
{
    t.MsgTitleIncomplete = "Incomplete Field";
    t.MsgTitleNonNumeric = "Non-Numeric Value";
    // MessageFor uses this one title for overflow, magnitude, Log Kow, fraction, both sums, the
    // organic carbon order and absolute zero, so changing it changes all of them.
    t.MsgTitleBounds = "Outside Reasonable Bounds";
    t.MsgTitleZero = "Zero not Permitted";
    t.MsgTitleNegative = "Negative Value";
    t.MsgTitleNoSaveChem = "Cannot Save Current Chemical";
    t.MsgTitleNoSaveEnv = "Cannot Save Current Environment";
    // The two database save titles carry the same text but stay separate entries.
    t.MsgTitleSaveChemDb = "Save to Database";
    t.MsgTitleSaveEnvDb = "Save to Database";
    t.MsgTitleChemNotInDb = "Chemical Not in Database";
    t.MsgTitleChemNotSaved = "Chemical Not Saved";
    t.MsgTitleEnvNotInDb = "Environment Not in Database";
    t.MsgTitleEnvNotSaved = "Environment Not Saved";

    t.MsgIncomplete = "The highlighted field has not\r\n"
                      "been completed.  Please enter a value.";
    t.MsgNonNumeric = "The highlighted field contains a non-numeric\r\n"
                      "character.  Please enter a numeric value.";
    // MessageFor shows this prompt for both ConversionOverflow and Magnitude, so it also answers a
    // value too small in magnitude, such as 1E-40. The leading blanks of its continuation lines
    // are part of the shown text.
    t.MsgExponent = "The absolute value of the exponent\r\n"
                    "  of the entered value is too large.\r\n"
                    " Please enter a reasonable value.";
    t.MsgZero = "The highlighted field may not hold\r\n"
                "a zero value.  Please re-enter.";
    t.MsgNegative = "The highlighted field contains a negative value.\r\n"
                    "Please enter a positive value.";
    t.MsgLogKow = "The value entered for the Log Kow is\r\n"
                  "outside reasonable bounds. This \r\n"
                  "value should fall between -3 and +12.\r\n"
                  "Note that this value is the logarithm\r\n"
                  "of \"Kow\". Please enter a valid number.";
    t.MsgFraction = "The value entered is outside of reasonable bounds.\r\n"
                    "Please enter a value between zero and one.";
    // AirWaterSum and PoreSpaceSum share this prompt, so it speaks of the highlighted values
    // without saying how many there are.
    t.MsgSumOne = "The highlighted values must sum to less than one.\r\n"
                  "Please enter appropriate values.";
    t.MsgOCinOM = "The value of organic carbon in organic matter must be\r\n"
                  "greater than the organic carbon content of dry soil.\r\n"
                  "Please re-enter values accordingly.";
    // The literal is split after the hex escape so that the following C is not read as one more
    // hex digit of that escape.
    t.MsgAbsoluteZero = "The temperature must be above absolute zero (-273.15 \xC2\xB0" "C).\r\n"
                        "Please enter a higher value.";
    t.MsgChemExists = "This chemical already exists\r\n"
                      " in the Chemical Database.";
    t.MsgEnvExists = "This environment already exists\r\n"
                     "in the Environment Database.";
    t.MsgAddChemHint = "If you wish to add this chemical permanently\r\n"
                       "to the Chemical Database, you must click on\n\r"
                       "the \"Save\" key under \"Database Operations\".";
    t.MsgAddEnvHint = "If you wish to add this environment permanently\r\n"
                      " to the Environment Database, you must click on\r\n"
                      "the \"Save\" key under \"Database Operation\".";
    t.MsgChemNotInDb = "The current chemical does not exist in the chemical database.";
    t.MsgChemDiffers =
        "The current chemical exists in the chemical database, however, one or more of the values differ.";
    t.MsgEnvNotInDb = "The current environment does not exist in the environmental database.";
    t.MsgEnvDiffers =
        "The current environment exists in the environmental database, however, one or more of the values "
        "differ.";
    // It ends with no punctuation or line break, so whatever is appended runs straight on.
    t.MsgSaveNotDone = "The simulation data were not saved to the file";
    t.MsgNotReplacedOwner = "The file was not replaced because it belongs to another user.\r\n"
                            "Please choose another name or folder.";
    t.MsgNotReplacedLinks = "The file was not replaced because it also has another name\r\n"
                            "(a hard link), which would keep the old content.\r\n"
                            "Please choose another name or folder.";

    t.MsgStyleWarn = "48";
    t.MsgStyleQuery = "33";
}

}  // namespace zorv
